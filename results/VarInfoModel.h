// The Variable Information grid without its window: the rows of a problem's
// variables, their cell texts, the edits of guesses, limits, formats,
// highlights and units, and OK (renames, arrays, macro lines) and Cancel
// (every record back as it was at opening).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "language/ProblemData.h"

// Grid columns.
enum VarInfoColumn : int32_t {
  kVarInfoName = 0,
  kVarInfoGuess = 1,
  kVarInfoLower = 2,
  kVarInfoUpper = 3,
  kVarInfoStyle = 4,
  kVarInfoDigits = 5,
  kVarInfoHighlight = 6,
  kVarInfoUnits = 7,
};

// What the Variable Information dialogs are opened with and what they keep
// from one showing to the next.
struct VarInfoOptionsRec {
  // Set by the caller before the dialog opens.
  bool VarInfoMainOnly = false;
  bool VarInfoFromEquations = false;
  // The dialog's client size at its last OK; 0 until then.
  int32_t VarInfoHeight = 0;
  int32_t VarInfoWidth = 0;
  // The .DVI file of the default information last read or written (at most
  // 128 characters).
  std::string LastDviFile;
};
inline VarInfoOptionsRec VarInfoOptions;

// Installed by the main window: after OK the windows showing variables are
// brought up to date (Renamed: some variable has a new name).
inline std::function<void(bool renamed)> RefreshAfterVarInfo;

class VarInfoModel {
 public:
  enum class OkResult { Closed, BadCell, Refused };

  // Takes the copies of every problem shown (the main program and the
  // modules of the text or a library) and lists CurrentProblem's rows.
  void Open();
  // The problems offered by the module selector, in order, and the one shown.
  const std::vector<ProblemRec*>& Problems() const { return problems_; }
  int32_t ShownProblem() const { return shown_; }
  bool ModuleSelectorShown() const { return problems_.size() > 1 && !VarInfoOptions.VarInfoMainOnly; }
  void SelectProblem(int32_t entry);
  // The row the caret's variable puts on top, -1 for none.
  int32_t InitialRow() const { return initialRow_; }

  bool showArrayElements = true;
  bool showStringVariables = false;
  bool ArrayElementsEnabled() const { return !arrayNames_.empty() && !arrayBoxLocked_; }
  bool StringVariablesEnabled() const { return hasStrings_; }
  void ListRows();

  int32_t ShownCount() const { return static_cast<int32_t>(rows_.size()); }
  VariableRec* RowVariable(int32_t row) const;
  int32_t RowOfVariable(int32_t v) const;
  std::string CellText(int32_t row, int32_t column) const;
  std::string EditText(int32_t row, int32_t column) const;
  bool CanSelect(int32_t row, int32_t column) const;
  // Typing into a cell; ShiftCtrl: Shift and Ctrl were both held.
  void SetEditText(int32_t row, int32_t column, const std::string& text, bool shiftCtrl);
  void ApplyLimitText(int32_t row, int32_t column, const std::string& text, bool shiftCtrl);
  // The cell whose name matched no row; -1 for none.
  int32_t badRow = -1, badCol = -1;

  // The menus of the style, digits and highlight cells.
  void SetStyle(int32_t row, uint8_t style, bool shiftCtrl);
  void SetDigits(int32_t row, int16_t digits, bool shiftCtrl);
  void SetHighlight(int32_t row, int32_t highlight);

  bool UpdateEnabled() const;
  void Update();

  OkResult Ok();
  void Cancel();
  // Releases the copies and makes the caller's problem current again.
  void Close();

  // The VARINFO lines of every field changed since opening.
  std::vector<std::string> VarInfoLines() const;

 private:
  struct ProblemCopiesRec {
    ProblemRec* problem;
    std::vector<VariableRec> copies;  // in UsedList order
  };
  void Show(int32_t entry);
  void ComputeArrayGroups(const ProblemRec& problem);
  bool RenameVariable(ProblemCopiesRec& entry, int32_t i, bool& all, bool& renamed);
  void FixAllArrayElmts(ProblemCopiesRec& entry, int32_t i, const std::string& oldBase, bool rename,
                        const std::string& newBase);
  std::string LinkOrLimit(const VariableRec& var, int32_t column) const;

  std::vector<ProblemRec*> problems_;
  std::vector<ProblemCopiesRec> saved_;
  int32_t shown_ = 0;
  ProblemRec* callerProblem_ = nullptr;
  std::vector<int16_t> rows_;
  std::vector<std::string> arrayNames_;
  std::vector<int32_t> arrayGroup_;  // per variable number of the problem shown
  bool hasStrings_ = false;
  bool arrayBoxLocked_ = false;
  bool guessesUpdated_ = false;
  int32_t initialRow_ = -1;
};
