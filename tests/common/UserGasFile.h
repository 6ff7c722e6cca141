// A user ideal-gas file as window tests put it into USERLIB: its first line
// names the gas and describes it.
#pragma once

inline constexpr char kUserGasFile[] =
    "MyN2|Nitrogen once more\r\n28.013 kg/kmol\r\n100 Ts\r\n250\r\n3500\r\n"
    "39.06 0\r\n-512.79 -1.5\r\n1072.7 -2 third\r\n-820.4 -3\r\n"
    "0 0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\n"
    "298.15\r\n100\r\n0\r\n191.502 absolute\r\n7\r\n8\r\n250\r\n1050\r\n"
    "2.5465E-8\r\n7.5336535E-8\r\n-6.51566245E-11\r\n4.34945E-14\r\n-1.5622457E-17\r\n2.249666E-21\r\n"
    "250\r\n1050\r\n-1.5231785E-3\r\n1.18879965E-4\r\n-1.2092845E-7\r\n1.15567802E-10\r\n"
    "-6.36537349E-14\r\n1.47167023E-17\r\n";
