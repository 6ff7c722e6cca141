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
    // Each instance of a module keeps what its call solved, in one called
    // inside another too: the module's own variables hold none of it.
    {"SOLVE of a module called twice, calling another",
     "MODULE Inner(a : b)\r\n  b = a + 1\r\nEND\r\nMODULE Outer(u : v)\r\n  CALL Inner(u : w)\r\n  v = w*2\r\nEND\r\n"
     "CALL Outer(x : y)\r\nCALL Outer(y : z)\r\nx = 1.5\r\n",
     "SOLVE\r\n",
     "Outer\\1: u=1.5\r\nOuter\\1: v=5\r\nOuter\\1: w=2.5\r\nOuter\\2: u=5\r\nOuter\\2: v=12\r\nOuter\\2: w=6\r\n"
     "x=1.5\r\ny=5\r\nz=12\r\n\r\n"},
    {"Solve Table of a module called twice, with a FUNCTION and a PROCEDURE",
     "FUNCTION F(a)\r\n  F := a^2 + 1\r\nEND\r\nPROCEDURE P(a : b)\r\n  b := a*2\r\nEND\r\n"
     "MODULE M(u : v)\r\n  v = F(u)*3\r\nEND\r\nCALL M(x : m1)\r\nCALL M(m1 : m2)\r\nCALL P(m2 : q)\r\n",
     "NEWTABLE 'Runs' RUNS=2 x m2 q\r\nALTERVAL 'Runs' x ROWS 1..2 FIRST 1 INC 1\r\nSOLVETABLE 'Runs' 1..2\r\n",
     "M\\1: u=2\r\nM\\1: v=15\r\nM\\2: u=15\r\nM\\2: v=678\r\nm1=15\r\nm2=678\r\nq=1356\r\nx=2\r\n\r\n"},
    // A property result shows the property's units however it was solved;
    // the file keeps no such units, so opening must give them again. Steam
    // at 1 MPa: 2827.9 kJ/kg at 200 C, 3051.2 kJ/kg at 300 C.
    {"SOLVE of a property result", "h = Enthalpy(Water, T=T, P=1000)\r\nT = 200\r\n", "SOLVE\r\n",
     "h=2827 [kJ/kg]\r\nT=200\r\n\r\n"},
    {"Solve Table of a property result", "h = Enthalpy(Water, T=T, P=1000)\r\n",
     "NEWTABLE 'Runs' RUNS=3 T h\r\nALTERVAL 'Runs' T ROWS 1..3 FIRST 200 INC 50\r\nSOLVETABLE 'Runs' 1..3\r\n",
     "h=3051 [kJ/kg]\r\nT=300\r\n\r\n"},
    {"MINIMIZE with a property result",
     "f = (Enthalpy(Water, T=T, P=1000) - 2900)^2\r\nh = Enthalpy(Water, T=T, P=1000)\r\n",
     "VARINFO T GUESS=200 LOWER=190 UPPER=400\r\nVARINFO F DISPLAY=F3\r\nMINIMIZE F T\r\n",
     "f=0.000\r\nh=2900 [kJ/kg]\r\nT=230.9\r\n\r\n"},
};
