// What the program knows of the printer: whether one is installed and how its
// pages are turned. Documents note a landscape printer in their header.
#pragma once

struct PrinterSetupRec {
  bool installed = false;
  bool landscape = false;
};
inline PrinterSetupRec PrinterSetup;
