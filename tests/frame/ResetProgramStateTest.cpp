// The one reset of the program's state: every record goes back to what a
// program just started holds, so that no test finds what another left
// behind, and only what start-up reads once (the units table) stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "documents/MacroState.h"
#include "frame/ChildWindows.h"
#include "frame/MainWindowState.h"
#include "frame/ProgramState.h"
#include "language/Comments.h"
#include "language/CompileState.h"
#include "language/ExternalRoutines.h"
#include "language/LanguageHooks.h"
#include "language/LetterDefaults.h"
#include "language/UnitsTable.h"
#include "results/VarInfoModel.h"
#include "solver/SolverState.h"
#include "tables/ArrayEntry.h"
#include "tables/TableState.h"

namespace {

class StandInWindow : public ChildWindowBase {
 public:
  void Show() override {}
  void Hide() override {}
};

struct StateRow {
  const char* record;
  // Leaves the record as a run would: not as the program starts.
  std::function<void()> use;
  // The record holds what a program just started holds.
  std::function<bool()> asStarted;
};

TEST(ResetProgramStateTest, EveryRecordGoesBackToItsStartAndTheUnitsTableStays) {
  StandInWindow window;
  const std::vector<StateRow> rows = {
      {"ExternalRoutines",
       [] {
         auto routine = std::make_unique<ExternalFuncRec>();
         routine->Name = "TWICE";
         AddExternalFunction(std::move(routine));
       },
       [] {
         // A routine registered after the reset takes the first number
         // again, the place compiled code looks for it.
         auto routine = std::make_unique<ExternalFuncRec>();
         routine->Name = "HALF";
         const ExternalFuncRec* added = AddExternalFunction(std::move(routine));
         const bool first = ExternalRoutines.ExternalFuncList.size() == 1 && added && added->Index == 1;
         ClearExternalRoutines();
         return first;
       }},
      {"UnitsTable",
       [] {
         UnitsTable.SearchFromTail = true;
         UnitsTable.SelectedDimension = 3;
       },
       [] { return !UnitsTable.SearchFromTail && UnitsTable.SelectedDimension == 0; }},
      {"Letters",
       [] {
         Letters.LetterDefaults[0].Units = "kJ";
         Letters.DefaultLetterDefaults[25].Guess = 7;
       },
       [] {
         return Letters.LetterDefaults == LetterDefaultsArray{} &&
                Letters.DefaultLetterDefaults == LetterDefaultsArray{};
       }},
      {"CommentOffsets",
       [] {
         CommentOffsets.FormattedOffsets.resize(2);
         CommentOffsets.OldFormattedOffsets.resize(1);
       },
       [] { return CommentOffsets.FormattedOffsets.empty() && CommentOffsets.OldFormattedOffsets.empty(); }},
      {"CompileState",
       [] {
         CompileState.LineStarts = {0, 12, 30};
         CompileState.CompilingBoxShown = true;
         CompileState.SuppressFileDialogs = true;
         CompileState.DisposeLibraryRoutines = true;
         CompileState.RelationBytesAllowed = true;
       },
       [] {
         return CompileState.LineStarts.empty() && !CompileState.CompilingBoxShown &&
                !CompileState.SuppressFileDialogs && !CompileState.DisposeLibraryRoutines &&
                !CompileState.RelationBytesAllowed && CompileState.DebugProblem == nullptr;
       }},
      {"LanguageHooks",
       [] {
         LanguageHooks.ReCaseInEquations = [](int32_t, const std::string&, const std::string&) {};
         LanguageHooks.DiagramInputFieldCount = [] { return 4; };
       },
       [] { return !LanguageHooks.ReCaseInEquations && !LanguageHooks.DiagramInputFieldCount; }},
      {"Children",
       [&] {
         Children.ChildWindows[kPlotSlot] = &window;
         Children.ActiveChild = &window;
       },
       [] {
         return Children.ActiveChild == nullptr &&
                std::all_of(Children.ChildWindows.begin(), Children.ChildWindows.end(),
                            [](const ChildWindowBase* slot) { return slot == nullptr; });
       }},
      {"MainWindowState",
       [] {
         MainWindowState.TextbookFile = "BOOK.TXB";
         MainWindowState.AddTextBookMenuHook = [] {};
       },
       [] { return MainWindowState.TextbookFile.empty() && MainWindowState.AddTextBookMenuHook == nullptr; }},
      {"FrameDialogs",
       [] {
         FrameDialogs.LastTolerancePage = 1;
         FrameDialogs.ConstantDlgShownBefore = true;
         FrameDialogs.ConstantDlgWidth = 900;
         FrameDialogs.ConstantColumnWidths[0] = 150;
       },
       [] {
         return FrameDialogs.LastTolerancePage == 0 && !FrameDialogs.ConstantDlgShownBefore &&
                FrameDialogs.ConstantDlgWidth == 0 &&
                FrameDialogs.ConstantColumnWidths == std::array<int32_t, 3>{100, 280, 95};
       }},
      {"VarInfoOptions",
       [] {
         VarInfoOptions.VarInfoHeight = 400;
         VarInfoOptions.VarInfoWidth = 600;
         VarInfoOptions.LastDviFile = "letters.dvi";
       },
       [] {
         return VarInfoOptions.VarInfoHeight == 0 && VarInfoOptions.VarInfoWidth == 0 &&
                VarInfoOptions.LastDviFile.empty();
       }},
      {"ArrayDialog and the Solve Table loop",
       [] {
         ArrayDialog.LastArrayName = "P";
         ArrayDialog.ArrayDlgLeft = 40;
         TableState.CompileFailed = true;
       },
       [] { return ArrayDialog.LastArrayName.empty() && ArrayDialog.ArrayDlgLeft == 0 && !TableState.CompileFailed; }},
      {"SolverWindows",
       [] { SolverWindows = {10, 20, 560, 360}; },
       [] { return SolverWindows.DebugWidth == 0 && SolverWindows.DebugHeight == 0; }},
      {"MacroState",
       [] {
         MacroState.MacroQuitting = true;
         MacroState.MacroFileName = "job.zmf";
       },
       [] { return !MacroState.MacroQuitting && MacroState.MacroFileName.empty() && !MacroState.WordApp; }},
  };
  for (const StateRow& row : rows) row.use();
  // Start-up reads the units once; a reset keeps them.
  const size_t units = UnitsTable.UnitConvList.size();
  UnitsTable.UnitConvList.push_back(UnitConvRec{"furlong", 201.168L, {1}, "Length"});
  ResetProgramState();
  for (const StateRow& row : rows) EXPECT_TRUE(row.asStarted()) << row.record << " outlived the reset";
  ASSERT_EQ(UnitsTable.UnitConvList.size(), units + 1);
  EXPECT_EQ(UnitsTable.UnitConvList.back().UnitName, "furlong");
  UnitsTable.UnitConvList.pop_back();
}

}  // namespace
