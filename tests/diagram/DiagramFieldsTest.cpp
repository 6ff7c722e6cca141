#include <gtest/gtest.h>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramFields.h"
#include "foundation/StringValues.h"
#include "language/DriverWindows.h"
#include "tests/diagram/DiagramFixture.h"

namespace {

class FieldsTest : public DiagramTest {
 protected:
  FieldsTest() {
    VariableRec& d = AddVariable("D", 0.1L, 3, "m");
    d.Lower = 0.01L;
    d.Upper = 2;
    AddVariable("V", 2.546479L, 3, "m/s");
    VariableRec& w = AddVariable("W", 5, 2);
    w.Column = kColumnUnused;
    AddVariable("A", 0.00785398L, 5);
  }
};

TEST_F(FieldsTest, ItemsComposeNameValueAndUnits) {
  // No equation has given it a value yet.
  AddVariable("Q", BlankValue, 3, "kW");
  struct Case {
    const char* name;
    uint8_t kind;
    int16_t variable;
    bool solved;
    const char* text;
  };
  const Case cases[] = {
      {"input with its boxed value", kInputField, 1, true, "D= 0.100  [m]"},
      {"solved output", kOutputField, 2, true, "V=2.546 [m/s]"},
      {"output without units", kOutputField, 4, true, "A=0.00785"},
      {"stale output is grey", kOutputField, 2, false, "V=\x01" "2.546\x01 [m/s]"},
      {"solved but in no equation", kOutputField, 3, true, "W=????"},
      {"stale and in no equation", kOutputField, 3, false, "W=\x01" "5.00\x01"},
      {"beyond the variables", kOutputField, 9, true, "????"},
      {"no value yet shows none", kOutputField, 5, false, "Q=\x01\x01 [kW]"},
  };
  for (const Case& c : cases) {
    DiagramText item;
    item.Kind = c.kind;
    item.Variable = c.variable;
    item.Text = "0.100";
    RunState.SolutionAvailable = c.solved;
    EXPECT_EQ(ComposeItemText(item).Text, c.text) << c.name;
  }
}

TEST_F(FieldsTest, AnInputFieldSplitsIntoLabelValueAndUnits) {
  DiagramText item;
  item.Kind = kInputField;
  item.Variable = 1;
  item.Text = "0.100";
  const ComposedTextRec composed = ComposeItemText(item);
  EXPECT_EQ(composed.Label, "D= ");
  EXPECT_EQ(composed.Value, "0.100");
  EXPECT_EQ(composed.Units, "  [m]");
  item.ShowName = 0;
  item.ShowUnits = 0;
  EXPECT_EQ(ComposeItemText(item).Text, "0.100");
}

TEST_F(FieldsTest, ArrayElementsBeforeTheEqualsSignGetSubscripts) {
  const std::pair<const char*, const char*> cases[] = {
      {"X[3]=2.000", "X_3=2.000"},
      {"Y[1,2]= 4  [m]", "Y_1,2= 4  [m]"},
      {"a=b[2]", "a=b[2]"},
      {"plain", "plain"},
  };
  for (const auto& [text, drawn] : cases) EXPECT_EQ(ArrayElementAsSubscript(text), drawn) << text;
  Preferences.ShowSubscripts = 0;
  EXPECT_EQ(ArrayElementAsSubscript("X[3]=2"), "X[3]=2");
}

TEST_F(FieldsTest, RefusedInputsSpeakAtMostOncePerSecond) {
  FieldEditState state;
  DiagramText& item = AddField(kInputField, 1);
  state.Edited = &item;
  CommitOutcome outcome{};
  struct Step {
    uint32_t after;  // milliseconds since the step before
    const char* typed;
    bool accepted;
    const char* box;  // nullptr: silent
  };
  const Step steps[] = {
      {0, "3", false, "The value of D must be between 0.010 and 2.000."},
      {400, "3", false, nullptr},
      {700, "3", false, "The value of D must be between 0.010 and 2.000."},
      {100, "0,1x", false, nullptr},
      {1001, "0,1x", false, "Illegal input for D."},
      {10, "0.25", true, nullptr},
      {10, "", true, nullptr},  // nothing is being edited any more
  };
  for (const Step& s : steps) {
    platform.AdvanceClock(s.after);
    const size_t boxes = platform.boxes.size();
    EXPECT_EQ(CommitEditedField(state, s.typed, true, outcome), s.accepted) << s.typed;
    if (s.box != nullptr) {
      ASSERT_EQ(platform.boxes.size(), boxes + 1) << s.typed;
      EXPECT_EQ(platform.boxes.back().text, s.box);
    } else {
      EXPECT_EQ(platform.boxes.size(), boxes) << s.typed;
    }
  }
  EXPECT_EQ(problem.Variables[1]->Value, 0.25L);
  // A typed number becomes the guess as well, which documents and saved
  // inputs keep and reading them puts back into the field.
  EXPECT_EQ(problem.Variables[1]->Guess, 0.25L);
  EXPECT_EQ(item.Text, "0.250");
  EXPECT_EQ(state.Edited, nullptr);
  EXPECT_EQ(state.LastEdited, &item);
  EXPECT_FALSE(state.InputRejected);
}

TEST_F(FieldsTest, CommitsOfStringsInfinityAndLostVariables) {
  VariableRec& name = AddVariable("Fluid$", 0);
  name.IsString = 1;
  FieldEditState state;
  CommitOutcome outcome{};
  DiagramText& text = AddField(kInputField, 5);
  state.Edited = &text;
  EXPECT_TRUE(CommitEditedField(state, "water", true, outcome));
  EXPECT_EQ(outcome, CommitOutcome::Accepted);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(name.Value)), "water");
  EXPECT_EQ(name.Guess, name.Value);
  EXPECT_EQ(text.Text, "water");

  DiagramText& open = AddField(kInputField, 2);  // V has no limits
  state.Edited = &open;
  EXPECT_TRUE(CommitEditedField(state, "INF", true, outcome));
  EXPECT_EQ(problem.Variables[2]->Value, InfinityValue);

  DiagramText& lost = AddField(kInputField, 40);
  state.Edited = &lost;
  RunState.SolutionAvailable = true;
  EXPECT_TRUE(CommitEditedField(state, "1", true, outcome));
  EXPECT_EQ(outcome, CommitOutcome::Skipped);
  EXPECT_EQ(state.Edited, nullptr);
  EXPECT_FALSE(RunState.SolutionAvailable);
}

TEST_F(FieldsTest, ActivationShowsTheValuesTheNextSolveTakes) {
  problem.Variables[1]->Value = 0.5L;  // D, solved
  DiagramText& solved = AddField(kInputField, 1);
  solved.Value = 0.25L;
  // A compile leaves a variable without a value until it is solved; the
  // solve then takes the field's own value.
  AddVariable("Q", BlankValue, 3, "kW");
  DiagramText& unsolved = AddField(kInputField, 5);
  unsolved.Value = 2;
  DiagramText& elsewhere = AddField(kInputField, 5, 1);
  elsewhere.Text = "7.000";
  RefreshWindowInputs(content, 0, nullptr);
  EXPECT_EQ(solved.Text, "0.500");
  EXPECT_EQ(solved.Value, 0.5L);
  EXPECT_EQ(unsolved.Text, "2.000");
  EXPECT_EQ(unsolved.Value, 2);
  EXPECT_EQ(elsewhere.Text, "7.000");
}

// After a table run the fields take what the last run solved with; a
// variable without a value leaves its field as it was.
TEST_F(FieldsTest, AfterATableRunTheFieldsShowTheLastRunsInputs) {
  DiagramText& run = AddField(kInputField, 1);  // D, set by the table's last run to 0.1
  run.Value = 0.25L;
  run.Text = "0.250";
  DiagramText& same = AddField(kInputField, 2);
  same.Value = problem.Variables[2]->Value;
  same.Text = "kept";
  AddVariable("Q", BlankValue, 3, "kW");
  DiagramText& unsolved = AddField(kInputField, 5);
  unsolved.Value = 2;
  unsolved.Text = "2.000";
  EXPECT_TRUE(TakeSolvedInputs(content));
  EXPECT_EQ(run.Value, 0.1L);
  EXPECT_EQ(run.Text, "0.100");
  EXPECT_EQ(problem.Variables[1]->Guess, 0.1L) << "a saved document brings the field back as shown";
  EXPECT_EQ(same.Text, "kept");
  EXPECT_EQ(unsolved.Value, 2);
  EXPECT_EQ(unsolved.Text, "2.000");
  EXPECT_FALSE(TakeSolvedInputs(content)) << "nothing left to take";
}

class DropDownTest : public DiagramTest {
 protected:
  DropDownTest() {
    VariableRec& gas = AddVariable("Gas$", 0);
    gas.IsString = 1;
    AddVariable("k", 1.6666L, 4);
    AddVariable("cp", 5.193L, 4);
    AddFields();
  }
  // The drop-down of Gas$ with Helium selected, and the output field of k.
  void AddFields() {
    list = &AddField(kInputField, 1);
    list->DropDown = std::make_unique<TDropDownRec>();
    list->DropDown->Strings = {"Air//cp=1.005; R=0.287", "Helium//cp=5.193; R=2.077", "Measured//R=0.287; k = ?"};
    list->DropDown->Selected = 1;
    list->Text = list->DropDown->Strings[1];
    k = &AddField(kOutputField, 2);
  }
  DiagramText* list = nullptr;
  DiagramText* k = nullptr;
};

TEST_F(DropDownTest, AQuestionStatementTurnsTheOutputIntoAnInputOfItsShownValue) {
  RunState.SolutionAvailable = true;
  EXPECT_TRUE(ChangeDropDown(content, *list, 2));
  EXPECT_EQ(k->Kind, kInputField);
  EXPECT_EQ(k->Text, "1.6666");
  EXPECT_EQ(k->Value, 1.6666L);  // a solve without typing uses what the field shows
  EXPECT_EQ(list->Text, list->DropDown->Strings[2]);
  EXPECT_EQ(GetStringConst(static_cast<int32_t>(list->Value)), list->DropDown->Strings[2]);
  EXPECT_FALSE(RunState.SolutionAvailable);

  EXPECT_TRUE(ChangeDropDown(content, *list, 0));
  EXPECT_EQ(k->Kind, kOutputField);
  EXPECT_EQ(list->DropDown->Selected, 0);
}

TEST_F(DropDownTest, TheCompilerGetsEveryValidInputWithTheSelectedString) {
  DiagramText& d = AddField(kInputField, 3);
  d.Value = 7;
  AddField(kInputField, 0);
  AddField(kInputField, 99);
  const std::vector<DiagramInputRec*> inputs = CollectDiagramInputs(content);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0]->Variable, 1);
  EXPECT_TRUE(inputs[0]->HasList);
  EXPECT_EQ(inputs[0]->Selected, "Helium//cp=5.193; R=2.077");
  EXPECT_EQ(inputs[1]->Variable, 3);
  EXPECT_EQ(inputs[1]->Value, 7);
  EXPECT_FALSE(inputs[1]->HasList);
}

TEST_F(DropDownTest, UpdateInputsReselectsFromTheVariablesAndKeepsTheResultsOfOutputs) {
  // Loaded inputs arrive as guesses; a document just read shows its values.
  struct CaseRec {
    InputSource source;
    const char* shown;
    Extended value;
  };
  for (const CaseRec& c : {CaseRec{InputSource::Guesses, "1.2000", 1.2L}, CaseRec{InputSource::Values, "9.0000", 9}}) {
    SCOPED_TRACE(c.shown);
    content = DiagramContent{};
    problem.Variables[1]->Value = AddStringConstExact("Measured//R=0.287; k = ?");
    problem.Variables[3]->Guess = 1.2L;
    problem.Variables[3]->Value = 9;
    VariableRec& eta = AddVariable("eta", 0.4L, 4);
    eta.Guess = 1;
    AddFields();
    DiagramText& cp = AddField(kInputField, 3);
    DiagramText& result = AddField(kOutputField, problem.VariableCount);
    std::vector<std::pair<std::string, int32_t>> reselected;
    UpdateInputsFromVariables(content, c.source, [&](DiagramText& item, int32_t index) {
      reselected.emplace_back(item.Text, index);
      EXPECT_TRUE(DiagramState.DropDownReloading);
      ChangeDropDown(content, item, index);
    });
    ASSERT_EQ(reselected.size(), 1u);
    EXPECT_EQ(reselected[0].first, "Helium//cp=5.193; R=2.077");  // the old statements can be undone
    EXPECT_EQ(reselected[0].second, 2);
    EXPECT_EQ(k->Kind, kInputField);
    EXPECT_EQ(cp.Text, c.shown);
    EXPECT_EQ(problem.Variables[3]->Value, c.value);
    // A result is what the window showed before, never the guess.
    EXPECT_EQ(eta.Value, 0.4L);
    EXPECT_EQ(result.Value, 0.4L);
    EXPECT_FALSE(DiagramState.DropDownReloading);
  }
}

TEST_F(DropDownTest, RenamingAVariableRewritesTheStatementsOfAllowedStrings) {
  RenameInDropDownLists(content, "cp", "c_p");
  EXPECT_EQ(list->DropDown->Strings[0], "Air//c_p=1.005; R=0.287");
  EXPECT_EQ(list->DropDown->Strings[2], "Measured//R=0.287; k = ?");
  EXPECT_EQ(list->Text, "Helium//c_p=5.193; R=2.077");
}

TEST_F(DropDownTest, LoadingTakesTheStringIndexesOfTheText) {
  DiagramText item;
  item.Kind = kInputField;
  item.DropDown = std::make_unique<TDropDownRec>();
  const int32_t a = AddStringConstExact("first");
  const int32_t b = AddStringConstExact("second");
  item.Text = std::to_string(a) + " " + std::to_string(b) + " 77";  // the last index has no blank after it
  item.DropDownIndex = 1;
  LoadDropDownStrings(item);
  EXPECT_EQ(item.DropDown->Strings, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(item.Text, "second");
  EXPECT_EQ(item.Value, b);
}

}  // namespace
