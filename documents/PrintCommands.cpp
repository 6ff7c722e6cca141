#include "documents/PrintCommands.h"

#include <algorithm>
#include <cctype>

#include "documents/MacroInterpreter.h"
#include "documents/MacroRecorder.h"
#include "documents/PrintEngine.h"
#include "documents/PrinterSetup.h"
#include "documents/WindowPrinters.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/MacroLog.h"
#include "foundation/MacroServices.h"
#include "foundation/MessageIds.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "results/SolutionOutput.h"

namespace {

constexpr int32_t kMsgPrintTarget = 367;

std::vector<std::string> NoPrinters() { return {}; }
PrinterNamesFn printerNames = NoPrinters;

bool AllDigits(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

void ReportMissing(const std::string& what) {
  ErrParam[1] = what;
  ErrCode = kMsgPrintTarget;
}

struct TableItemRec {
  const char* word;
  PrintTableKind kind;
  const char* windowName;
  const char* logged;
  const char* tableName;  // of one numbered table
};

constexpr TableItemRec kNumberedTables[] = {
    {"PAR", PrintTableKind::Parametric, "Parametric Table Window", " PAR", "Parametric Table "},
    {"LOOK", PrintTableKind::Lookup, "Lookup Table Window", " LOOK", "Lookup Table "},
};
constexpr TableItemRec kSingleTables[] = {
    {"ARR", PrintTableKind::Arrays, "Arrays Table Window", " ARR", ""},
    {"INT", PrintTableKind::Integral, "Integral Table Window", " INT", ""},
};

// N, the number Digits written directly after an item's word, from 1 to
// Count; false after the report of Line when Digits are no number, or of
// Missing (followed by Digits) when nothing has that number.
bool ItemNumber(const std::string& digits, int32_t count, const std::string& line, const std::string& missing,
                int32_t& n) {
  if (!AllDigits(digits) || digits.size() > 4 || !TryStrToInt(digits, n)) {
    ReportUnreadableLine(line);
    return false;
  }
  if (n < 1 || n > count) {
    ReportMissing(missing + digits);
    return false;
  }
  return true;
}

int32_t TableCountOf(PrintTableKind kind) {
  return WindowPrinters.TableCount ? WindowPrinters.TableCount(kind) : -1;
}

// Prints one item of Line; false when printing ends here at an error. An
// item that names nothing to print is an error too: a job must not pass for
// one that printed what it asked for.
bool PrintItem(const std::string& item, const std::string& line, bool& printed) {
  const WindowPrintersRec& w = WindowPrinters;
  auto printWindow = [&printed](const std::function<void()>& print, const char* logged) {
    if (print) {
      print();
      printed = true;
    }
    MacroLogWrite(logged);
  };
  if (item.starts_with("DIAG")) {
    // The macro command prints the main diagram window only.
    printWindow(w.Diagram ? [&] { w.Diagram(0); } : std::function<void()>{}, " DIAG");
  } else if (item.starts_with("EQU")) {
    printWindow(w.Equations, " EQU");
  } else if (item.starts_with("FOR")) {
    printWindow(w.Formatted, " FOR");
  } else if (item.starts_with("SOL") || item.starts_with("RES")) {
    const bool solution = item.starts_with("SOL");
    // A solution without a variable would print its header alone.
    if (!RunState.SolutionAvailable || !SolutionHoldsVariables() || !(solution ? w.Solution : w.Residuals)) {
      ReportMissing(solution ? "Solution" : "Residuals");
      return false;
    }
    printWindow(solution ? w.Solution : w.Residuals, solution ? " SOL" : " RES");
  } else if (item.starts_with("PLOT")) {
    // Every digit counts: PLOT12 is plot 12.
    const std::string digits = item.substr(4);
    const int32_t count = w.PlotCount ? w.PlotCount() : 0;
    int32_t n = 0;
    if (!ItemNumber(digits, w.Plot ? count : 0, line, "Plot Window ", n)) return false;
    w.Plot(n);
    printed = true;
    MacroLogWrite(" PLOT" + digits);
  } else {
    for (const TableItemRec& table : kNumberedTables) {
      if (!item.starts_with(table.word)) continue;
      const int32_t count = TableCountOf(table.kind);
      if (count < 0) {
        ReportMissing(table.windowName);
        return false;
      }
      const std::string digits = item.substr(std::string_view(table.word).size());
      int32_t n = 0;
      if (!ItemNumber(digits, count, line, table.tableName, n)) return false;
      if (w.Table) {
        w.Table(table.kind, n);
        printed = true;
      }
      MacroLogWrite(table.logged + digits);
      LeaveLines(1);
      return true;
    }
    for (const TableItemRec& table : kSingleTables) {
      if (!item.starts_with(table.word)) continue;
      if (TableCountOf(table.kind) < 0) {
        ReportMissing(table.windowName);
        return false;
      }
      if (w.Table) {
        w.Table(table.kind, 0);
        printed = true;
      }
      MacroLogWrite(table.logged);
      LeaveLines(1);
      return true;
    }
    ReportUnreadableLine(line);
    return false;
  }
  if (ErrCode != 0) return false;
  LeaveLines(1);
  return true;
}

// The text inside the quotes that open Text, or Text itself.
std::string Unquoted(std::string text) {
  if (text.size() >= 2 && text.front() == '\'' && text.back() == '\'') return text.substr(1, text.size() - 2);
  return text;
}

}  // namespace

void InstallPrinterNames(PrinterNamesFn names) { printerNames = names != nullptr ? names : NoPrinters; }

std::vector<std::string> InstalledPrinterNames() {
  std::vector<std::string> names = printerNames();
  names.emplace_back(kPdfPrinterName);
  return names;
}

std::filesystem::path PdfFileForSilentPrint() {
  if (!PrinterSetup.pdfFile.empty()) return MacroOutputPath(PrinterSetup.pdfFile);
  if (!MainDocument.DocumentName.empty()) {
    std::filesystem::path file = MainDocument.DocumentName;
    return file.replace_extension(".pdf");
  }
  const std::filesystem::path log = MacroLogPath();
  return log.empty() ? std::filesystem::path("ZOLPrint.pdf") : log.parent_path() / "ZOLPrint.pdf";
}

void RunPrintCommand(const std::string& upper) {
  const std::string line = upper.substr(std::min(upper.size(), upper.find_first_not_of(' ')));
  MacroLogWrite("Printing ");
  const std::string document =
      MainDocument.DocumentName.empty() ? "(Untitled)" : ZolTextFromPath(MainDocument.DocumentName.filename());
  const std::string title = document + " from " + ZolTextFromPath(MacroState.MacroFileName.filename());
  int32_t pending = 0;
  std::string param;
  RunPrintJob(title, PrinterSetup.copies, [&] {
    MuteMacroLog(PrintJob.CopyNumber > 1);
    std::string rest = upper;
    SplitFirstToken(rest);
    // A PRINT that names no window has nothing to print.
    if (rest.empty()) ReportUnreadableLine(line);
    bool printed = false;
    bool failed = false;
    while (!rest.empty()) {
      if (!PrintItem(SplitFirstToken(rest), line, printed)) {
        failed = true;
        break;
      }
    }
    // A page holding only its header, or only the windows before the one
    // that failed, would replace the file an earlier PRINT wrote.
    PrintJob.Abandoned = !printed || failed;
    MuteMacroLog(false);
    pending = ErrCode;
    param = ErrParam[1];
  });
  // An error while printing comes before a failure to write the output.
  if (pending != 0) {
    ErrCode = pending;
    ErrParam[1] = param;
  }
  MacroLogWriteLine("");
  PrintState.Printing = false;
}

namespace {

// Where the next PRINTSETUP keyword of Rest begins (its size when none
// does): a file name without quotes runs up to it.
size_t NextPrintSetupKeyword(const std::string& rest) {
  for (size_t at = 0; at < rest.size(); ++at) {
    if (at > 0 && !IsBlankChar(rest[at - 1])) continue;
    size_t end = at;
    while (end < rest.size() && !IsBlankChar(rest[end]) && rest[end] != '=') ++end;
    const std::string word = UpperCaseText(rest.substr(at, end - at));
    if (word == "PRINTER" || word == "ORIENTATION" || word == "COPIES" || word == "FILE") return at;
  }
  return rest.size();
}

}  // namespace

// The settings change only when the whole line reads: a printer that is
// not there, an orientation or a count of copies that cannot be had, or a
// word the command does not know would print other than the line asks.
void RunPrintSetupCommand(const std::string& line) {
  std::string rest = line;
  SplitFirstToken(rest);
  PrinterSetupRec setup = PrinterSetup;
  MacroSettingsGiven given(line);
  while (!rest.empty()) {
    const std::string written = SplitFirstToken(rest);
    const std::string item = UpperCaseText(written);
    if (item.empty()) continue;
    const bool known = item == "PRINTER" || item == "ORIENTATION" || item == "COPIES" || item == "FILE";
    if (known && !given.Give(written)) return;
    if (item == "PRINTER") {
      const std::string asked = Unquoted(SplitFirstToken(rest));
      std::string name = UpperCaseText(asked);
      if (const size_t on = name.find(" ON "); on != std::string::npos) name.resize(on);
      setup.printer.clear();
      for (const std::string& printer : InstalledPrinterNames()) {
        if (UpperCaseText(printer) == name) setup.printer = printer;
      }
      if (setup.printer.empty()) return StopMacroCommand("The printer '" + asked + "' is not installed.");
    } else if (item == "ORIENTATION") {
      const std::string word = UpperCaseText(SplitFirstToken(rest));
      if (word.empty()) return RefuseMissingValue(item, line);
      if (word != "PORTRAIT" && word != "LANDSCAPE") return RefuseMacroItem(word, line);
      setup.landscape = word == "LANDSCAPE";
    } else if (item == "COPIES") {
      int32_t copies = 0;
      const std::string value = SplitFirstToken(rest);
      if (value.empty()) return RefuseMissingValue(item, line);
      if (!TryStrToInt(value, copies) || copies < 1 || copies > 999) return RefuseMacroItem(value, line);
      setup.copies = static_cast<int16_t>(copies);
    } else if (item == "FILE") {
      std::string name;
      if (rest.starts_with("'")) {
        if (!TakeFileName(rest, name)) return;
      } else {
        std::string written = rest.substr(0, NextPrintSetupKeyword(rest));
        rest.erase(0, written.size());
        TakeFileName(written, name);
      }
      if (name.empty()) return RefuseMissingValue(item, line);
      setup.pdfFile = name;
    } else {
      return RefuseMacroItem(written, line);
    }
  }
  PrinterSetup = setup;
}
