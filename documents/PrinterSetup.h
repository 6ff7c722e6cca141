// What the program knows of the printer: whether one is installed and how its
// pages are turned. Documents note a landscape printer in their header.
#pragma once

#include <cstdint>
#include <string>

struct PrinterSetupRec {
  bool installed = false;
  bool landscape = false;
  // The chosen printer by name; empty for the default one. "PDF file" is
  // always there, so a print never needs a print system.
  std::string printer;
  int16_t copies = 1;
  // The file a "PDF file" print writes; empty: the caller decides.
  std::string pdfFile;
};
inline PrinterSetupRec PrinterSetup;

// The name under which the PDF printer is listed.
inline constexpr const char* kPdfPrinterName = "PDF file";
