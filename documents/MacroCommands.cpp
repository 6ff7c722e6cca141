// The macro commands, the words they are written with and the order in which
// a line is offered to them; the first command whose word the line begins
// with, whole, takes the line.
// Being whole, a word names one command: SOLVE takes no SOLVETABLE line,
// SAVE no SAVESOL line, whatever the order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "documents/DocumentCommandHooks.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentWindowServices.h"
#include "documents/EmbeddedDocuments.h"
#include "documents/MacroCommandServices.h"
#include "documents/MacroInterpreter.h"
#include "documents/MacroMinMax.h"
#include "documents/MacroVarInfo.h"
#include "documents/MacroWindowCommands.h"
#include "documents/MacroWord.h"
#include "documents/PrintCommands.h"
#include "foundation/FileLookup.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/MacroLog.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/SolverSettings.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "language/ProblemStatistics.h"
#include "language/UnitSystemChange.h"
#include "language/UnitWords.h"
#include "plots/PlotMacroCommands.h"
#include "plots/PlotModifyCommands.h"
#include "plots/PlotSetupCommands.h"
#include "plots/PropPlotCommand.h"
#include "tables/TableMacroCommands.h"

namespace {

// One macro line as the commands see it: U, the whole line in upper case with
// any leading blanks, and L, the line without leading blanks in its own case.
struct MacroLineRec {
  std::string upper;
  std::string line;
};

std::string FirstItem(std::string text) { return UpperCaseText(SplitFirstToken(text)); }
std::string FirstItemOfL(const MacroLineRec& m) { return FirstItem(m.line); }

// A distributable program opens only the documents it carries, by title.
void OpenEmbeddedByTitle(const std::string& name) {
  const int32_t k = FindEmbeddedDocument(name);
  if (k == 0) {
    ErrParam[1] = name;
    ErrCode = kMsgFileNotFound;
    return;
  }
  MacroLogWriteLine("Opening " + name);
  if (DocumentCommandHooks.OpenEmbeddedDocument) DocumentCommandHooks.OpenEmbeddedDocument(k);
  else OpenEmbeddedDocument(k);
}

// Whether U begins with Word followed by a blank (a TAB or a no-break space
// counts as one).
bool BeginsWithWord(const std::string& upper, std::string_view word) {
  return upper.size() > word.size() && upper.starts_with(word) && IsBlankChar(upper[word.size()]);
}

// The text after the command word, from which a command takes its file name.
std::string AfterCommandWord(const MacroLineRec& m) {
  std::string rest = m.line;
  SplitTokenBeforeName(rest);
  return rest;
}

void RunOpen(const MacroLineRec& m) {
  std::string rest = m.line.substr(4), name;
  if (!TakeFileName(rest, name)) return;
  if (RunState.DistributableMode) return OpenEmbeddedByTitle(name);
  std::filesystem::path found;
  if (FindFileOnPath(MacroInputPath(name), &found)) {
    MacroLogWriteLine("Opening " + name);
    std::error_code error;
    if (DocumentCommandHooks.ReadDocument) {
      DocumentCommandHooks.ReadDocument(std::filesystem::absolute(found, error));
    }
  } else {
    ErrParam[1] = name;
    ErrCode = kMsgFileNotFound;
  }
}

void RunLoadLib(const MacroLineRec& m) {
  std::string rest = AfterCommandWord(m), name;
  if (!TakeFileName(rest, name)) return;
  std::filesystem::path found;
  if (!FindFileOnPath(MacroInputPath(name), &found)) {
    ErrParam[1] = name;
    ErrCode = kMsgLibraryNotLoaded;
    return;
  }
  MacroLogWriteLine("Loading library file " + name);
  std::error_code error;
  if (DocumentCommandHooks.LoadLibrary) DocumentCommandHooks.LoadLibrary(std::filesystem::absolute(found, error));
}

void RunMerge(const MacroLineRec& m) {
  std::string rest = AfterCommandWord(m), name;
  // The position is the line's last item: one that begins with "/", or a
  // whole number; a "/" item that holds no number is refused below.
  bool positionTaken = false;
  const auto isPosition = [&positionTaken](std::string_view item) {
    int32_t number = 0;
    const bool position = !positionTaken && (item.starts_with("/") || TryStrToInt(item, number));
    positionTaken = true;
    return position;
  };
  if (!TakeFileName(rest, name, isPosition)) return;
  if (rest.starts_with("/")) rest.erase(0, 1);
  int32_t position = 0;
  if (!rest.empty() && !TryStrToInt(rest, position)) return ReportUnreadableLine(m.line);
  // A position outside the equations would put the merged text at their
  // start, where the line did not ask for it.
  const auto length = static_cast<int64_t>(TheDocumentWindow().EquationsText().size());
  if (position < 0 || position > length) {
    return StopMacroCommand("MERGE position " + std::to_string(position) + " lies outside the equations, which hold " +
                            std::to_string(length) + " characters.");
  }
  MacroLogWriteLine("Merging " + name + "  /" + std::to_string(position));
  // A merge that inserted nothing fails, whatever stopped it (a newer
  // version's document declined in the macro window too): the lines after
  // it were written for the merged equations.
  if (DocumentCommandHooks.MergeDocument && !DocumentCommandHooks.MergeDocument(MacroInputPath(name), position) &&
      ErrCode <= 0)
    ErrCode = kMsgCancelled;
}

void RunUnits(const MacroLineRec& m) {
  std::string shown = m.line.substr(5);
  TrimShortStr(shown, std::string::npos);
  MacroLogWriteLine("Setting the Unit Sytem to " + shown);
  // A word that is not read would leave the job computing in units it did
  // not ask for: the line is refused whole before any unit changes.
  UnitSettingsRec units = UnitSettings;
  if (!ReadUnitWords(std::string_view(m.line).substr(5), m.line.substr(0, 5), units)) return;
  UnitSettings = units;
  // Equations compiled in the old units must not be taken over by the next
  // compile, as after the Unit System dialog.
  ApplyUnitSystemChange(false);
}

// Commands that take no item: the line holds the command word (one of
// Words) and nothing else, or it is refused, for a word after SOLVE or QUIT
// would be dropped in silence.
bool OnlyTheCommandWord(const MacroLineRec& m, std::initializer_list<std::string_view> words) {
  std::string rest = m.upper;
  const std::string word = SplitFirstToken(rest);
  if (std::find(words.begin(), words.end(), word) == words.end()) {
    ReportUnreadableLine(m.line);
    return false;
  }
  return NoItemsLeft(rest, m.line);
}

void RunQuit(const MacroLineRec& m) {
  if (!OnlyTheCommandWord(m, {"QUIT"})) return;
  MacroLogWriteLine("Quitting");
  // The macro window's own lines never end the program.
  if (!RunState.MacroRunning && DocumentCommandHooks.ExitProgram && DocumentCommandHooks.ExitProgram()) {
    MacroState.MacroQuitting = true;
  }
}

void RunSolve(const MacroLineRec& m) {
  if (!OnlyTheCommandWord(m, {"SOLVE"})) return;
  MacroLogWriteLine("Solving " + ZolTextFromPath(MainDocument.DocumentName));
  SolveCommanded();
}

// Set by a command that declines its line: the line then ends as one that
// no command recognises.
bool LineDeclined = false;

// SAVESOL and the table save commands, by their command word.
void ParseSaveArgs(const MacroLineRec& m, const std::string& word) {
  if (word != "SAVESOL") {
    LineDeclined = !RunSaveTableCommand(word, m.line);
    return;
  }
  std::string rest = AfterCommandWord(m), file;
  if (!TakeSaveFileName(rest, file)) return;
  // After a name in quotes only the append option may follow.
  if (!OnlyAppendOption(rest)) return ReportUnreadableLine(m.line);
  if (!FileNameLongEnough(file)) return;
  // Without a solution the file would hold an empty line and pass for one.
  if (!RunState.SolutionAvailable) {
    ErrParam[1] = "save";
    ErrCode = kMsgNoSolutionFor;
    return;
  }
  const bool append = TextContains(UpperCaseText(rest), "APPEND");
  MacroLogWriteLine("Saving Solution Window to file " + file);
  TheMacroCommands().SaveSolution(MacroOutputPath(file), append);
}

void RunSaveSolution(const MacroLineRec& m) { ParseSaveArgs(m, "SAVESOL"); }
void RunSaveTable(const MacroLineRec& m) { ParseSaveArgs(m, "SAVETABLE"); }
void RunSaveLookup(const MacroLineRec& m) { ParseSaveArgs(m, "SAVELOOK"); }
void RunSaveArrays(const MacroLineRec& m) { ParseSaveArgs(m, "SAVEARR"); }
void RunNewLook(const MacroLineRec& m) { LineDeclined = !RunNewLookup(m.upper, m.line); }
void RunPaste(const MacroLineRec& m) { LineDeclined = !RunPasteCommand(m.upper, m.line); }
void RunCellLine(const MacroLineRec& m) { LineDeclined = !RunCellAssignment(m.upper, m.line); }
void RunDeletePlot(const MacroLineRec& m) { LineDeclined = !RunDeletePlotCommand(m.line); }
void RunSolveTableLine(const MacroLineRec& m) { LineDeclined = !RunSolveTableCommand(m.upper, m.line); }
void RunNewTableLine(const MacroLineRec& m) { LineDeclined = !RunNewTableCommand(m.upper, m.line); }
void RunAlterValLine(const MacroLineRec& m) { LineDeclined = !RunAlterValCommand(m.upper, m.line); }

// The name keeps the case it was written in: file names may differ by case.
void RunSave(const MacroLineRec& m) {
  std::string rest = AfterCommandWord(m), file;
  if (!TakeFileName(rest, file)) return;
  // SAVE alone saves the document where it came from, as the Save command
  // does; an untitled one has no file to save to.
  if (file.empty() && !MainDocument.DocumentName.empty()) {
    const std::filesystem::path document = MainDocument.DocumentName;
    MacroLogWriteLine("Saving " + ZolTextFromPath(document));
    if (DocumentCommandHooks.SaveDocumentAs) DocumentCommandHooks.SaveDocumentAs(document);
    else SaveDocument(document, false, false, false);
    return;
  }
  if (file.empty()) {
    ErrParam[1] = "''";
    ErrCode = kMsgFileNameTooShort;
    return;
  }
  MacroLogWriteLine("Saving " + file);
  // A recorded Save As plays back as this line, so it names the document as
  // Save As does.
  const std::filesystem::path target = MacroOutputPath(file);
  if (DocumentCommandHooks.SaveDocumentAs) DocumentCommandHooks.SaveDocumentAs(target);
  else SaveDocument(target, false, false, false);
}

void RunNew(const MacroLineRec&) {
  MacroLogWriteLine("NEW");
  if (DocumentCommandHooks.NewDocument) DocumentCommandHooks.NewDocument();
}

void RunUpdateGuess(const MacroLineRec& m) {
  if (!OnlyTheCommandWord(m, {"UPDATEGUESS", "UPDATEGUESSES"})) return;
  MacroLogWriteLine("Updating guess values");
  UpdateGuesses(-1);
}

void RunResetGuess(const MacroLineRec& m) {
  if (!OnlyTheCommandWord(m, {"RESETGUESS", "RESETGUESSES"})) return;
  MacroLogWriteLine("Reseting guess values");
  TheMacroCommands().ResetGuesses();
}

// The limits change only when the whole line reads: a misspelt word would
// leave the solve stopping where the job did not ask it to.
void RunStopCrit(const MacroLineRec& m) {
  std::string rest = m.upper;
  SplitFirstToken(rest);
  StopCriteriaRec criteria = StopCriteria;
  MacroSettingsGiven given(m.line);
  bool any = false;
  while (!rest.empty()) {
    const std::string item = SplitFirstToken(rest);
    if (item.empty()) continue;
    const bool known = item == "IT" || item == "TIME" || item == "RES" || item == "VAR";
    if (known && !given.Give(item)) return;
    if (item == "IT" || item == "TIME") {
      int32_t value = 0;
      if (!TryStrToInt(SplitFirstToken(rest), value)) return ReportUnreadableLine(m.line);
      (item == "IT" ? criteria.Iters : criteria.Elapsed) = value;
    } else if (item == "RES" || item == "VAR") {
      Extended value = 0;
      if (!TryStrToExtended(SplitFirstToken(rest), value)) return ReportUnreadableLine(m.line);
      (item == "RES" ? criteria.RelResid : criteria.ChgVars) = value;
    } else {
      return ReportUnreadableLine(m.line);
    }
    any = true;
  }
  if (!any) return ReportUnreadableLine(m.line);
  StopCriteria = criteria;
}

// Where a command word must stand besides being the line's first item.
enum class WordPlace {
  kAnywhere,         // after any leading blanks
  kColumnOne,        // at the start of the line: an indented line is no such command
  kColumnOneBlank,   // at the start, followed by a blank (OPEN, COPY)
  kWholeLine,        // the whole line, unindented (NEW)
};

struct MacroCommandRec {
  const char* name;
  // The words the command is written with, in upper case: its name and the
  // longer spelling that the recorder writes (SaveSolution, ModifyAxis) or
  // that names the same command (NEWXYPLOT, MAXIMIZE).
  std::array<std::string_view, 3> words;
  WordPlace place;
  // None: the command cannot be carried out in this program yet, and the line
  // is reported like one that no command recognises.
  void (*run)(const MacroLineRec&);
};

// The command word of a line: its first item in upper case, which must be
// one of a command's words whole. A word that only begins or contains a
// command's word (XLOADLIB, VARX, SOLVEIT) names no command: taken for one,
// the line would run a command the user did not write. A cell line's word
// ends with its bracket (PARAMETRIC[...]=...), and WORD takes its
// sub-command after a point (WORD.NEW).
std::string CommandWord(const MacroLineRec& m) {
  std::string word = FirstItemOfL(m);
  if (const size_t bracket = word.find('['); bracket != std::string::npos) word.resize(bracket + 1);
  if (word.starts_with("WORD.")) word.resize(4);
  return word;
}

bool Recognises(const MacroCommandRec& command, const MacroLineRec& m, const std::string& word) {
  if (word.empty() || std::find(command.words.begin(), command.words.end(), word) == command.words.end()) return false;
  const bool columnOne = m.upper.starts_with(word);
  switch (command.place) {
    case WordPlace::kAnywhere: return true;
    case WordPlace::kColumnOne: return columnOne;
    case WordPlace::kColumnOneBlank: return columnOne && BeginsWithWord(m.upper, word);
    case WordPlace::kWholeLine: return m.upper == word;
  }
  return false;
}

// The commands in the order they are tried. Those placed in column one
// take no indented line: indented, such a line is an unknown command.
const std::array<MacroCommandRec, 35> kMacroCommands = {{
    {"OPEN", {"OPEN"}, WordPlace::kColumnOneBlank, RunOpen},
    {"UNITS", {"UNITS"}, WordPlace::kColumnOne, RunUnits},
    {"QUIT", {"QUIT"}, WordPlace::kColumnOne, RunQuit},
    {"SOLVETABLE", {"SOLVETABLE"}, WordPlace::kAnywhere, RunSolveTableLine},
    {"SOLVE", {"SOLVE"}, WordPlace::kColumnOne, RunSolve},
    {"SAVESOL", {"SAVESOL", "SAVESOLUTION"}, WordPlace::kAnywhere, RunSaveSolution},
    {"SAVETABLE", {"SAVETABLE"}, WordPlace::kAnywhere, RunSaveTable},
    {"SAVELOOK", {"SAVELOOK", "SAVELOOKUP"}, WordPlace::kAnywhere, RunSaveLookup},
    {"SAVEARR", {"SAVEARR", "SAVEARRAYS"}, WordPlace::kAnywhere, RunSaveArrays},
    {"NEWTABLE", {"NEWTABLE"}, WordPlace::kAnywhere, RunNewTableLine},
    {"ALTERVAL", {"ALTERVAL", "ALTERVALUES"}, WordPlace::kAnywhere, RunAlterValLine},
    {"VARINFO", {"VARINFO"}, WordPlace::kAnywhere, [](const MacroLineRec& m) { RunVarInfoCommand(m.line); }},
    {"DEFVARINFO", {"DEFVARINFO"}, WordPlace::kAnywhere,
     [](const MacroLineRec& m) { RunDefVarInfoCommand(m.line); }},
    {"LOADLIB", {"LOADLIB"}, WordPlace::kAnywhere, RunLoadLib},
    {"PRINT", {"PRINT"}, WordPlace::kAnywhere, [](const MacroLineRec& m) { RunPrintCommand(m.upper); }},
    {"SAVE", {"SAVE"}, WordPlace::kAnywhere, RunSave},
    {"MERGE", {"MERGE"}, WordPlace::kAnywhere, RunMerge},
    {"PASTE", {"PASTE"}, WordPlace::kAnywhere, RunPaste},
    {"NEW", {"NEW"}, WordPlace::kWholeLine, RunNew},
    {"UPDATEGUESS", {"UPDATEGUESS", "UPDATEGUESSES"}, WordPlace::kColumnOne, RunUpdateGuess},
    {"RESETGUESS", {"RESETGUESS", "RESETGUESSES"}, WordPlace::kColumnOne, RunResetGuess},
    {"PRINTSETUP", {"PRINTSETUP"}, WordPlace::kAnywhere,
     [](const MacroLineRec& m) { RunPrintSetupCommand(m.line); }},
    {"STOPCRIT", {"STOPCRIT"}, WordPlace::kAnywhere, RunStopCrit},
    {"NEWLOOK", {"NEWLOOK", "NEWLOOKUP"}, WordPlace::kAnywhere, RunNewLook},
    {"OPENLOOK", {"OPENLOOK", "OPENLOOKUP"}, WordPlace::kAnywhere,
     [](const MacroLineRec& m) { LineDeclined = !RunOpenLookCommand(m.line); }},
    {"NEWPLOT", {"NEWPLOT", "NEWXYPLOT", "OVERLAYPLOT"}, WordPlace::kAnywhere,
     [](const MacroLineRec& m) { RunNewPlotCommand(m.upper.substr(m.upper.find_first_not_of(' ')), m.line); }},
    {"MODIFYAX", {"MODIFYAX", "MODIFYAXIS"}, WordPlace::kAnywhere,
     [](const MacroLineRec& m) { RunModifyAxisCommand(m.upper, m.line); }},
    {"MODIFYPLOT", {"MODIFYPLOT"}, WordPlace::kAnywhere,
     [](const MacroLineRec& m) { RunModifyPlotCommand(m.upper, m.line); }},
    {"PROPPLOT", {"PROPPLOT"}, WordPlace::kColumnOne, [](const MacroLineRec& m) { RunPropPlotCommand(m.line); }},
    // By its first item: a table named DeletePlot may stand in a later line.
    {"DELETEPLOT", {"DELETEPLOT"}, WordPlace::kAnywhere, RunDeletePlot},
    {"PARAMETRIC[", {"PARAMETRIC[", "LOOKUP["}, WordPlace::kAnywhere, RunCellLine},
    {"COPY", {"COPY"}, WordPlace::kColumnOneBlank,
     [](const MacroLineRec& m) { LineDeclined = !RunCopyCommand(m.upper, m.line); }},
    {"SHOW", {"SHOW"}, WordPlace::kAnywhere,
     [](const MacroLineRec& m) { LineDeclined = !RunShowCommand(m.upper, m.line); }},
    {"WORD", {"WORD"}, WordPlace::kAnywhere, [](const MacroLineRec& m) { RunWordCommand(UpperCaseText(m.line)); }},
    {"MINIMIZE", {"MINIMIZE", "MAXIMIZE"}, WordPlace::kAnywhere, [](const MacroLineRec& m) { RunMinMaxCommand(m.line); }},
}};

// A distributable program neither writes documents nor takes in others.
bool BarredInDistributable(std::string_view name) {
  return name == "SAVE" || name == "MERGE" || name == "NEW" || name == "LOADLIB";
}

// The commands that change what a document holds (its equations, settings,
// variable information, tables or plots): like the same commands from the
// menus they leave the document changed, whichever way the line came, so
// that leaving ZOL offers to save what they did.
bool ChangesTheDocument(std::string_view name) {
  static constexpr std::array<std::string_view, 20> kChanging = {
      "UNITS",    "SOLVETABLE",  "NEWTABLE",   "ALTERVAL", "VARINFO", "DEFVARINFO", "MERGE",
      "PASTE",    "UPDATEGUESS", "RESETGUESS", "STOPCRIT", "NEWLOOK", "OPENLOOK",   "NEWPLOT",
      "MODIFYAX", "MODIFYPLOT",  "PROPPLOT",   "DELETEPLOT", "PARAMETRIC[", "MINIMIZE"};
  return std::find(kChanging.begin(), kChanging.end(), name) != kChanging.end();
}

// The commands whose solve compiles the equations of the main program.
bool SolvesTheEquations(std::string_view name) {
  return name == "SOLVE" || name == "SOLVETABLE" || name == "MINIMIZE";
}

}  // namespace

std::vector<std::string_view> MacroCommandNames() {
  std::vector<std::string_view> names;
  for (const MacroCommandRec& command : kMacroCommands) names.emplace_back(command.name);
  return names;
}

void DoMacroCommand(const std::string& line, bool& handled) {
  MacroLineRec m;
  // Blanks that end a line (a TAB an editor left) end no item: U keeps the
  // leading ones, which tell an indented line, L loses both.
  std::string_view ended = line;
  while (!ended.empty() && IsBlankChar(ended.back())) ended.remove_suffix(1);
  m.upper = UpperCaseText(ended);
  m.line = std::string(TrimmedItemBlanks(ended));
  handled = false;
  const std::string word = CommandWord(m);
  for (const MacroCommandRec& command : kMacroCommands) {
    if (!Recognises(command, m, word)) continue;
    if (command.run != nullptr && !(RunState.DistributableMode && BarredInDistributable(command.name))) {
      LineDeclined = false;
      command.run(m);
      handled = !LineDeclined;
      if (handled && SolvesTheEquations(command.name)) CheckVarInfoNamesUsed();
      if (handled && ErrCode <= 0 && ChangesTheDocument(command.name)) RunState.DocumentSaved = false;
    }
    break;
  }
  if (handled || m.line.empty()) return;
  ReportUnreadableLine(m.line);
  ReportMacroError(GetMessageText(kMsgUnrecognizedCommand));
}
