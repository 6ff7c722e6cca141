#include "results/ui/FormattedForm.h"

#include <QClipboard>
#include <filesystem>
#include <fstream>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMimeData>
#include <QScrollBar>
#include <QTest>

#include "WindowTestSupport.h"
#include "foundation/MessageIds.h"
#include "language/NamedConstants.h"
#include "substances/SubstanceTable.h"
#include "language/Tokens.h"
#include "tests/common/TestSubstances.h"
#include "tests/common/ScratchFolder.h"
#include "tests/results/FormatFixture.h"

namespace {

class FormattedFormTest : public FormatTest {
 protected:
  void SetUp() override {
    FormatTest::SetUp();
    area = std::make_unique<QMdiArea>();
    area->resize(700, 500);
    form = new TFormattedForm;
    area->addSubWindow(form);
    area->show();
    form->Show();
  }
  void TearDown() override {
    area.reset();
    FormatTest::TearDown();
  }

  FormattedView& View() { return *form->View(); }
  QImage Paint() { return GrabView(View()); }

  const FormatDrawOp* TextOp(const std::string& text) {
    for (const FormatDrawOp& op : View().Page().Ops)
      if (op.Kind == FormatOpKind::Text && op.Text == text) return &op;
    return nullptr;
  }
  bool Inverted() {
    for (const FormatDrawOp& op : View().Page().Ops)
      if (op.Kind == FormatOpKind::Invert) return true;
    return false;
  }
  // The selection record of the equation whose text is Text.
  const SelectionRec* Record(const std::string& text) {
    for (const SelectionRec& record : View().Page().Selections)
      if (record.Equation != nullptr && record.Equation->Text == text) return &record;
    return nullptr;
  }
  static QPoint Centre(const SelectionRec& record) {
    const RectRec offset = ItemRect(record);
    return {(record.Bounds.Left + record.Bounds.Right) / 2 + offset.Left,
            (record.Bounds.Top + record.Bounds.Bottom) / 2 + offset.Top};
  }

  std::unique_ptr<QMdiArea> area;
  TFormattedForm* form = nullptr;
};

const char* const kText = "x = 3 \"start\"\n{not shown}\ny = x^2";

TEST_F(FormattedFormTest, CommentsStandBesideTheirEquation) {
  ASSERT_EQ(Compile(kText), 0);
  Paint();
  const FormatDrawOp* three = TextOp("3");
  const FormatDrawOp* comment = TextOp("start");
  ASSERT_TRUE(three && comment);
  EXPECT_GT(comment->X, three->X + 10);
  EXPECT_LT(std::abs(comment->Y - three->Y), 8);
  for (const FormatDrawOp& op : View().Page().Ops) EXPECT_EQ(op.Text.find("shown"), std::string::npos);
  EXPECT_EQ(form->Tag, kFormattedTag);
  EXPECT_EQ(form->windowTitle(), "Formatted Equations");
}

TEST_F(FormattedFormTest, ClickSelectsDragMovesRightClickJumps) {
  ASSERT_EQ(Compile(kText), 0);
  Paint();
  const SelectionRec* record = Record("y=x^2");
  ASSERT_NE(record, nullptr);
  EquationNode* node = record->Equation;
  QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, Centre(*record));
  EXPECT_EQ(node->Selected, 1);
  EXPECT_TRUE(form->HasSelection());
  Paint();
  EXPECT_TRUE(Inverted());

  const QPoint from = Centre(*Record("y=x^2"));
  QTest::mousePress(View().viewport(), Qt::LeftButton, {}, from);
  QTest::mouseMove(View().viewport(), from + QPoint(40, 15));
  QTest::mouseRelease(View().viewport(), Qt::LeftButton, {}, from + QPoint(40, 15));
  EXPECT_EQ(node->FormatLine, 40);
  EXPECT_EQ(node->FormatColumn, 15);
  EXPECT_EQ(node->Selected, 1) << "a drag does not toggle the selection";

  // A compile of the unchanged text keeps the move.
  ASSERT_EQ(Compile(kText), 0);
  Paint();
  record = Record("y=x^2");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Equation->FormatLine, 40);
  EXPECT_EQ(record->Equation->FormatColumn, 15);

  QTest::mouseClick(View().viewport(), Qt::RightButton, {}, Centre(*record));
  ASSERT_FALSE(editor.selections.empty());
  const auto [start, finish] = editor.selections.back();
  EXPECT_EQ(Lines(kText).substr(start, finish - start), "y = x^2");

  QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, QPoint(690, 480));
  EXPECT_FALSE(form->HasSelection()) << "a press on empty space unselects";
}

TEST_F(FormattedFormTest, CopyPutsTheSelectedEquationAsPictures) {
  ASSERT_EQ(Compile(kText), 0);
  Paint();
  const SelectionRec* record = Record("y=x^2");
  ASSERT_NE(record, nullptr);
  EquationNode* node = record->Equation;
  const int32_t right = record->Bounds.Right - 3;
  node->Selected = 1;
  const QImage picture = View().SelectionImage();
  EXPECT_NEAR(picture.width(), right + 20, 1);
  EXPECT_TRUE(AnyPixel(picture, picture.rect(), IsDark));
  ASSERT_TRUE(form->DoEditCommand(EditCommand::Copy));
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  ASSERT_TRUE(mime->hasFormat("image/png"));
  ASSERT_TRUE(mime->hasFormat("image/svg+xml"));
  QImage png;
  EXPECT_TRUE(png.loadFromData(mime->data("image/png"), "PNG"));
  const QByteArray viewBox = QString("viewBox=\"0 0 %1 %2\"").arg(picture.width()).arg(picture.height()).toUtf8();
  EXPECT_TRUE(mime->data("image/svg+xml").contains(viewBox));
  EXPECT_EQ(node->Selected, 0) << "the copied items lose their selection";

  ASSERT_TRUE(form->DoEditCommand(EditCommand::SelectAll));
  EXPECT_EQ(node->Selected, 1);
  EXPECT_FALSE(form->DoEditCommand(EditCommand::Paste));
}

TEST_F(FormattedFormTest, TypesettingErrorIsShownAndClosesTheWindow) {
  ASSERT_EQ(Compile("a = 1\nb = 2"), 0);
  EquationNode* node = Nodes()[0];
  node->Code = {kTokenVariable, VariableNumber("a"), kTokenVariable, VariableNumber("b")};
  Paint();
  EXPECT_EQ(ErrCode, kMsgMissingOperator);
  EXPECT_FALSE(form->shown);
  ASSERT_FALSE(editor.selections.empty());
  EXPECT_EQ(editor.selections.back().first, node->TextStart);
}

// Documents that use property calls, named constants, integrals and module
// calls open the window.
TEST_F(FormattedFormTest, CallsOfEveryKindOpenTheWindow) {
  BuildSubstanceList();
  TestSubstanceFactory factory;
  ReadConstantsText("g#\tgravity\t9.80665\tm/s^2\t32.174\tft/s^2\r\n");
  ASSERT_EQ(Compile("PROCEDURE Pump(a : b, c)\nb := a\nc := a\nEND\nMODULE M(a : b)\nb = 2*a\nEND\nh = enthalpy(Air, T=300)\nw = g#\n"
                    "u = UNITSYSTEM('SI')\ny = INTEGRAL(t, t, 0, 1)\nCALL M(3 : z)\nCALL Pump(2 : q, r)"),
            0);
  Paint();
  EXPECT_EQ(ErrCode, 0);
  EXPECT_TRUE(form->shown);
  for (const char* text : {"Air", "9.80665", "UnitSystem('SI')", "Call  ", "M", "Pump", " : ", "q", "r", "d"}) EXPECT_NE(TextOp(text), nullptr) << text;
  // The generated equations of the module call stay hidden.
  for (const FormatDrawOp& op : View().Page().Ops) EXPECT_EQ(op.Text.find('@'), std::string::npos) << op.Text;
  ConstantList.clear();
}

// An included file shows as its green $Include line, not as its equations.
TEST_F(FormattedFormTest, IncludedFileShowsAsItsIncludeLine) {
  const ScratchFolder scratch("format-include");
  const std::filesystem::path file = scratch.path() / "include.txt";
  std::ofstream(file) << "inside = 7\n";
  ASSERT_EQ(Compile("$INCLUDE " + file.string() + "\ny = inside + 1"), 0);
  Paint();
  EXPECT_EQ(ErrCode, 0);
  const FormatDrawOp* include = TextOp("$Include " + file.string());
  ASSERT_NE(include, nullptr);
  EXPECT_EQ(include->Color, 0x008000u);
  EXPECT_EQ(TextOp("7"), nullptr);
  ASSERT_NE(TextOp("y"), nullptr);
  EXPECT_GT(TextOp("y")->Y, include->Y);
}

// A window made larger (maximised) after its first paint still ends at the
// last equation, not in the empty space below it.
TEST_F(FormattedFormTest, AGrownWindowScrolledToTheEndShowsTheLastEquation) {
  std::string text;
  for (int32_t i = 1; i <= 120; ++i) text += "x_" + std::to_string(i) + " = " + std::to_string(i) + "\n";
  ASSERT_EQ(Compile(text), 0);
  form->resize(260, 200);
  Paint();
  form->resize(680, 480);
  QScrollBar* vertical = View().verticalScrollBar();
  for (int round = 0; round < 2; ++round) {
    vertical->setValue(vertical->maximum());
    Paint();
  }
  const FormatDrawOp* last = TextOp("120");
  ASSERT_NE(last, nullptr);
  const int shownAt = last->Y - vertical->value();
  EXPECT_GT(shownAt, 0);
  EXPECT_LT(shownAt, View().viewport()->height());
}

// Comment markup: a lowered and a raised part in the smaller size, "_star" as "*".
TEST_F(FormattedFormTest, CommentMarkupLowersAndRaises) {
  ASSERT_EQ(Compile("x = 3 \"T[in] = x^2] and a_star\""), 0);
  Paint();
  const FormatDrawOp* base = TextOp("T");
  const FormatDrawOp* lowered = TextOp("in");
  const FormatDrawOp* raised = TextOp("2");
  ASSERT_TRUE(base && lowered && raised);
  EXPECT_GT(lowered->Y, base->Y);
  EXPECT_LT(raised->Y, base->Y);
  EXPECT_LT(lowered->Size, base->Size);
  EXPECT_NE(TextOp("] and a*"), nullptr);
}

}  // namespace
