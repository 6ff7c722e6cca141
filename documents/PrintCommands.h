// The PRINT and PRINTSETUP macro commands, and where a print that nobody
// watches puts its pages.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

// PRINT: the windows the items name, one after another in one job. Errors
// (367 for a window, table or plot that does not exist, 359 for an item
// that names none, or a failed output) are left in ErrCode.
void RunPrintCommand(const std::string& upper);
// PRINTSETUP: printer, orientation, copies and the PDF file; Line keeps the
// file name's case.
void RunPrintSetupCommand(const std::string& line);

// The PDF file of a print to "PDF file" without a dialog: the one Print Setup
// chose, else the document's name with .pdf, else ZOLPrint.pdf beside the
// macro that runs.
std::filesystem::path PdfFileForSilentPrint();

// The installed printers by name; the windows install the print system's,
// the stand-in knows none.
using PrinterNamesFn = std::vector<std::string> (*)();
void InstallPrinterNames(PrinterNamesFn names);
std::vector<std::string> InstalledPrinterNames();
