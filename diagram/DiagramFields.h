// Input and output fields at work: the texts they show, the commit of a typed
// value into its variable, the refresh from the variables, and the drop-down
// lists of allowed strings whose "//" statements turn outputs into inputs.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "diagram/DiagramContent.h"

struct ProblemRec;
struct VariableRec;
struct DiagramInputRec;

// The main problem's variable V (1-based), or nullptr when V names none.
VariableRec* DiagramVariable(int32_t v);

// Leaves the variable lookup on the main problem, whose variables the
// diagram shows, and puts the previous one back.
class MainProblemScope {
 public:
  MainProblemScope();
  ~MainProblemScope();
  MainProblemScope(const MainProblemScope&) = delete;
  MainProblemScope& operator=(const MainProblemScope&) = delete;

 private:
  ProblemRec* saved_;
};
// Value shown by Var's display format: the string it stands for when Var is
// a string variable.
std::string VariableValueText(const VariableRec& var, Extended value);

// The grey mark around values that belong to no current solution.
constexpr char kGreyMark = '\x01';

// What an item shows, composed from its variable. Text is the whole line;
// Label the part with the name and "=" (input fields), Value the boxed value
// of an input field, Units the units part.
struct ComposedTextRec {
  std::string Text;
  std::string Label;
  std::string Value;
  std::string Units;
  bool StringVariable = false;
};
ComposedTextRec ComposeItemText(const DiagramText& item);

// An array element before the first "=" is drawn with its index as a
// subscript: "X[3]=" becomes "X_3=" while subscripts are shown.
std::string ArrayElementAsSubscript(std::string text);

// The text takes the formatted path (subscripts, Greek letters, grey marks).
bool NeedsFormattedPath(const DiagramText& item, const std::string& text);

// The editing state of one diagram window.
struct FieldEditState {
  DiagramText* Edited = nullptr;
  DiagramText* LastEdited = nullptr;
  DiagramText* Focused = nullptr;
  bool InputRejected = false;
  std::optional<uint32_t> LastMessageTime;  // none before the first message
};

enum class CommitOutcome {
  Nothing,   // nothing was being edited
  DropDown,  // a drop-down took its selected string
  Accepted,  // the value went to the variable: re-measure, close the editor
  Rejected,  // a message may have been shown: keep the editor open, focused
  Skipped,   // the item names no variable: close the editor, or beep while rejected
};

// Commits Typed (the edit field's text, shown or not) into the edited item's
// variable. False when the text was refused; messages 437 and 438 come at
// most once per 1000 ms of the platform's tick count.
bool CommitEditedField(FieldEditState& state, const std::string& typed, bool editorShown, CommitOutcome& outcome);

// After a table run: an input field whose variable the last run gave another
// value takes that value, as a commit would (value, guess and text), so that
// the outputs beside it are the results of the inputs it shows. Drop-down
// fields keep their selection. True when a field changed.
bool TakeSolvedInputs(DiagramContent& content);

// On activation of window Number: input fields whose variable is gone are
// removed (Removed gets them before they are freed); the others take their
// variables' values, or keep their own while a variable has none.
void RefreshWindowInputs(DiagramContent& content, int32_t number,
                         const std::function<void(DiagramText&)>& removed);

// Where the input fields find their values: loaded inputs and a document
// just read bring them as their variables' guesses (KeepInputsAsGuesses).
enum class InputSource { Guesses, Values };

// The variables of the main program as a document stores them (Variables[v
// - 1] is variable v): the variable of each numeric input field takes its
// value, when it has one, as its guess, so that the document read again
// shows, and solves with, what the field held, solved or not.
void KeepInputsAsGuesses(const DiagramContent& content, std::vector<VariableRec>& variables);

// Every input field takes its variable's guess or value by Source (string
// variables always their value), and its numeric variable takes the same as
// value; output fields keep their variables' values. A drop-down whose variable
// names another allowed string is reselected through Reselect (the item's
// text then holds the string that was selected, so that its statements can
// be undone).
void UpdateInputsFromVariables(DiagramContent& content, InputSource source,
                               const std::function<void(DiagramText&, int32_t index)>& reselect);

// Applies (TurnOn) or undoes the name=? statements of an allowed string: the
// output field of the named variable becomes an input showing, and set to,
// the variable's value; undone, the input becomes an output again.
void ApplyDropDownStatements(DiagramContent& content, const std::string& allowed, bool turnOn);

// String Index of Item's drop-down was selected: undoes the old string's
// statements, applies the new one's, commits the string. True when either
// string carries statements (the diagram must be updated).
bool ChangeDropDown(DiagramContent& content, DiagramText& item, int32_t index);

// Fills the drop-down of Item from its text (string-constant indexes each
// followed by a blank) and selects DropDownIndex.
void LoadDropDownStrings(DiagramText& item);

// The input fields as the compiler takes them. The records live until the
// next call.
std::vector<DiagramInputRec*> CollectDiagramInputs(const DiagramContent& content);

// Renames OldText to NewText in the statements of every allowed string.
void RenameInDropDownLists(DiagramContent& content, const std::string& oldText, const std::string& newText);

// The drop-down list changed: compiles with relaxed checks and computes what
// the equations of one unknown give, so that outputs show values at once.
void DoDiagramUpdate();
