// Equations solved by each command that solves, with the macro lines that
// solve them and the solution SAVESOL then writes: a document saved after
// any of them must open with that solution.
#pragma once

struct SolvedDocumentCase {
  const char* name;
  const char* equations;
  const char* solving;   // macro lines, after the equations were opened
  const char* solution;  // as SAVESOL writes it, array variables left out
};

inline constexpr SolvedDocumentCase kSolvedDocuments[] = {
    {"Solve Table", "W = P2*2\r\nz[1] = P2\r\nz[2] = W\r\n",
     "NEWTABLE 'Runs' RUNS=4 P2 W\r\nALTERVAL 'Runs' P2 ROWS 1..4 FIRST 1 INC 1\r\nSOLVETABLE 'Runs' 1..4\r\n",
     "P2=4\r\nW=8\r\n\r\n"},
    {"MINIMIZE", "duplicate i=1,3\r\n  a[i] = i*x\r\nend\r\nf = (x - 2)^2 + 1\r\n",
     "VARINFO X GUESS=0 LOWER=-10 UPPER=10\r\nVARINFO X DISPLAY=F4\r\nMINIMIZE F X\r\n", "f=1\r\nx=2.0000\r\n\r\n"},
    {"SOLVE with arrays", "x[1] = 1\r\nx[2] = 2\r\ny = x[1] + x[2]\r\n", "SOLVE\r\n", "y=3\r\n\r\n"},
};
