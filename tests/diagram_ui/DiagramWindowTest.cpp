#include <gtest/gtest.h>

#include <fstream>

#include <QAbstractItemView>
#include <QBuffer>
#include <QCheckBox>
#include <QPushButton>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QImage>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QTest>
#include <QWheelEvent>

#include "diagram/DiagramButtons.h"
#include "diagram/DiagramContent.h"
#include "documents/DocumentFiles.h"
#include "frame/DocumentCommands.h"
#include "foundation/Numbers.h"
#include "diagram/DiagramFields.h"
#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/DiagTextDlg.h"
#include "diagram/ui/DiagramPainter.h"
#include "diagram/HotAreaDeletion.h"
#include "diagram/ui/DropDown.h"
#include "diagram/ui/HotAreaForm.h"
#include "foundation/Messages.h"
#include "foundation/StringValues.h"
#include "language/CompileDriver.h"
#include "language/ProblemData.h"
#include "plots/ui/PlotEditLayer.h"
#include "results/ui/ResidualsView.h"
#include "results/ui/SolutionForm.h"
#include "tests/diagram_ui/DiagramWindowFixture.h"

namespace {

TEST_F(DiagramWindowTest, TypedInputsSolveIntoTheOutputFields) {
  MakePipe();
  ClickOn(*d);
  ASSERT_TRUE(diagram->theEdit->isVisible());
  QTest::keyClicks(diagram->theEdit, QStringLiteral("0.1"));
  QTest::keyClick(diagram->theEdit, Qt::Key_Tab);
  EXPECT_EQ(diagram->Editing.Focused, q);
  QTest::keyClicks(diagram->theEdit, QStringLiteral("0.02"));
  QTest::keyClick(diagram->theEdit, Qt::Key_F2);
  QApplication::processEvents();
  ASSERT_TRUE(RunState.SolutionAvailable);
  EXPECT_EQ(Shown(*d), "D= 0.100  [m]");
  EXPECT_EQ(Shown(*v), "V=2.546 [m/s]");
  EXPECT_EQ(Shown(*a), "A=0.00785");

  // The Residuals window lists the typed inputs as "D" lines.
  TResidualForm* residuals = ResidualForm();
  residuals->Show();
  residuals->View()->Activate();
  residuals->View()->grab();
  const std::vector<std::string>& lines = residuals->View()->State().LineTexts;
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\x01" "D\x01=0.100"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "\x01" "Q\x01=0.0200"), lines.end());

  platform.boxes.clear();
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("CheckFormat1")));
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_NE(platform.boxes.back().text.find("There are 2 equations and 4 variables with 2 set in the Diagram."),
            std::string::npos)
      << platform.boxes.back().text;
}

// What was typed into the fields is what a saved document and a saved inputs
// file give back, to the last digit, even where the display rounds it.
TEST_F(DiagramWindowTest, TypedInputsComeBackFromTheDocumentAndFromSavedInputs) {
  MakePipe();
  Type(*d, "0.1234567");
  Type(*q, "0.02");
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1")));
  QApplication::processEvents();
  ASSERT_TRUE(RunState.SolutionAvailable);
  const std::string velocity = Shown(*v);
  bool ok = false;
  const Extended typed = ParseNumber("0.1234567", ok);
  // The fields are made anew when the document is read.
  auto fieldOf = [](int16_t variable) -> DiagramText& {
    for (const auto& item : TheDiagram().Texts)
      if (item->Kind == kInputField && item->Variable == variable) return *item;
    ADD_FAILURE() << "no field of variable " << variable;
    return *TheDiagram().Texts.front();
  };

  const std::filesystem::path file = folder / "pipe.zol";
  ASSERT_TRUE(SaveDocument(file, false, false, false));
  ReadaFile(file);
  QApplication::processEvents();
  DiagramText& opened = fieldOf(Index("D"));
  EXPECT_EQ(opened.Value, typed);
  EXPECT_EQ(Var("D").Value, typed);
  EXPECT_EQ(Shown(opened), "D= 0.123  [m]");
  EXPECT_EQ(fieldOf(Index("Q")).Value, 0.02L);
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("Solve1")));
  QApplication::processEvents();
  for (const auto& item : TheDiagram().Texts)
    if (item->Kind == kOutputField && item->Variable == Index("V")) {
      EXPECT_EQ(Shown(*item), velocity);
    }

  const std::filesystem::path inputs = folder / "pipe.VAR";
  TDiagramForm::InputsFileHook = [&](const std::string&, bool) { return inputs.string(); };
  diagram->SaveInputsRun();
  Type(fieldOf(Index("D")), "0.5");
  ASSERT_EQ(Var("D").Value, 0.5L);
  diagram->LoadInputsRun();
  TDiagramForm::InputsFileHook = nullptr;
  EXPECT_EQ(fieldOf(Index("D")).Value, typed);
  EXPECT_EQ(Var("D").Value, typed);
}

TEST_F(DiagramWindowTest, RefusedInputsKeepTheEditorAndCalculateNothing) {
  MakePipe();
  ClickOn(*d);
  QTest::keyClicks(diagram->theEdit, QStringLiteral("3"));
  platform.boxes.clear();
  QTest::keyClick(diagram->theEdit, Qt::Key_F2);
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, "The value of D must be between 0.010 and 2.000.");
  EXPECT_TRUE(diagram->theEdit->isVisible());
  EXPECT_FALSE(RunState.SolutionAvailable);
  EXPECT_EQ(diagram->Editing.Edited, d);

  platform.AdvanceClock(400);
  QTest::keyClick(diagram->theEdit, Qt::Key_Tab);
  EXPECT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(diagram->Editing.Focused, d);

  platform.AdvanceClock(700);
  diagram->theEdit->setText(QStringLiteral("0,1x"));
  QTest::keyClick(diagram->theEdit, Qt::Key_F2);
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[1].text, "Illegal input for D.");
  EXPECT_FALSE(RunState.SolutionAvailable);
  EXPECT_FALSE(RunState.CompiledOK && RunState.SolutionAvailable);
}

TEST_F(DiagramWindowTest, ATypedChangeGreysTheValuesButNotTheNames) {
  MakePipe();
  ClickOn(*d);
  QTest::keyClicks(diagram->theEdit, QStringLiteral("0.1"));
  QTest::keyClick(diagram->theEdit, Qt::Key_Tab);
  QTest::keyClicks(diagram->theEdit, QStringLiteral("0.02"));
  QTest::keyClick(diagram->theEdit, Qt::Key_F2);
  ASSERT_TRUE(RunState.SolutionAvailable);
  ClickOn(*q);
  QTest::keyClicks(diagram->theEdit, QStringLiteral("5"));
  EXPECT_FALSE(RunState.SolutionAvailable);
  diagram->Canvas->repaint();
  const QImage image = diagram->Canvas->grab().toImage();
  // The name V is black and its value grey, with no black in it.
  bool blackName = false, greyValue = false, blackValue = false;
  const int32_t valueStart = v->Rect.Left + QFontMetrics(QtDiagramMeasure(v->FontNumber, v->Style).Font(v->Size, false)).horizontalAdvance(QStringLiteral("V="));
  for (int32_t y = v->Rect.Top; y < v->Rect.Bottom; ++y) {
    for (int32_t x = v->Rect.Left; x < v->Rect.Right; ++x) {
      const QRgb pixel = image.pixel(x, y) & 0xFFFFFF;
      const bool dark = qRed(pixel) < 0x40 && qGreen(pixel) < 0x40 && qBlue(pixel) < 0x40;
      if (x < valueStart - 1 && dark) blackName = true;
      if (x >= valueStart && x < valueStart + 30 && pixel == 0x808080) greyValue = true;
      if (x >= valueStart && x < valueStart + 30 && dark) blackValue = true;
    }
  }
  EXPECT_TRUE(blackName);
  EXPECT_TRUE(greyValue);
  EXPECT_FALSE(blackValue);
}

TEST_F(DiagramWindowTest, OutputsOfUnsolvedOrMissingVariablesReadQuestionMarks) {
  TypeLines({QStringLiteral("x = 2"), QStringLiteral("y = x + W*0")});
  Compile();
  DiagramText& w = Field(kOutputField, "W");
  DiagramText& beyond = Field(kOutputField, "x");
  beyond.Variable = 400;
  ShowDiagram();
  Var("W").Column = kColumnUnused;
  RunState.SolutionAvailable = true;
  EXPECT_EQ(Shown(w), "W=????");
  EXPECT_EQ(Shown(beyond), "????");
}

TEST_F(DiagramWindowTest, AnEmptyDiagramShowsTheHintAndAFarItemScrolls) {
  ShowDiagram();
  diagram->Canvas->repaint();
  EXPECT_TRUE(DiagramState.ShowDiagramHint);
  const QImage empty = diagram->Canvas->grab().toImage();
  auto inkInRows = [&](const QImage& image, int from, int to) {
    for (int y = from; y < to; ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    return false;
  };
  EXPECT_TRUE(inkInRows(empty, 0, 18));
  EXPECT_TRUE(inkInRows(empty, 20, 38));
  EXPECT_TRUE(inkInRows(empty, 40, 58));
  EXPECT_FALSE(inkInRows(empty, 62, empty.height()));

  TypeLines({QStringLiteral("D = Q")});
  Compile();
  DiagramText& far = Field(kOutputField, "D");
  far.Rect.Left = 900;
  far.Rect.Top = 700;
  diagram->resize(400, 200);
  diagram->Scroller->viewport()->resize(400, 200);
  diagram->Canvas->repaint();
  QApplication::processEvents();
  EXPECT_FALSE(DiagramState.ShowDiagramHint);
  EXPECT_GT(diagram->ContentExtent.right(), 900);
  EXPECT_EQ(diagram->Scroller->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(diagram->Scroller->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  QScrollBar* bar = diagram->Scroller->verticalScrollBar();
  bar->setValue(300);
  QWheelEvent notch(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(diagram->Canvas, &notch);
  EXPECT_EQ(bar->value(), 180);
}

TEST_F(DiagramWindowTest, AVerticalTextRunsUpwardsFromItsLowerLeftCorner) {
  DiagramText& label = NewDiagramText(TheDiagram(), kPlainText, "Flow rate", 0, 0);
  label.Hidden = 0;
  label.Vertical = 1;
  label.Rect.Left = 50;
  label.Rect.Top = 100;
  ShowDiagram();
  const DiagramRectRec& r = label.Rect;
  const int32_t length = r.Bottom - r.Top;
  EXPECT_GT(length, 2 * (r.Right - r.Left));  // taller than wide
  EXPECT_EQ(r.Bottom, 100 + length + 2);
  const QImage image = diagram->Canvas->grab().toImage();
  int32_t inkTop = image.height(), inkRight = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        inkTop = std::min(inkTop, y);
        inkRight = std::max(inkRight, x);
      }
  EXPECT_GE(inkTop, r.Top - 1);
  EXPECT_LE(inkRight, r.Right + 1);
}

TEST_F(DiagramWindowTest, EnterCommitsWithoutMoving) {
  MakePipe();
  ClickOn(*d);
  QTest::keyClicks(diagram->theEdit, QStringLiteral("0.5"));
  QTest::keyClick(diagram->theEdit, Qt::Key_Return);
  EXPECT_EQ(Var("D").Value, 0.5L);
  EXPECT_EQ(diagram->Editing.Focused, d);
  EXPECT_TRUE(diagram->theEdit->isVisible());
  EXPECT_EQ(diagram->theEdit->text(), QStringLiteral("0.500"));
}

TEST_F(DiagramWindowTest, TheCommandShowsTheWindowAndThenTogglesItsToolBar) {
  EXPECT_FALSE(diagram->shown);
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("DiagramWindow1")));
  QApplication::processEvents();
  EXPECT_TRUE(diagram->shown);
  EXPECT_FALSE(diagram->ToolBarShown());
  Children.ActiveChild = diagram;
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("DiagramWindow1")));
  EXPECT_TRUE(diagram->ToolBarShown());
  UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("DiagramWindow1")));
  EXPECT_FALSE(diagram->ToolBarShown());
}

TEST_F(DiagramWindowTest, ObjectsAreDrawnInTheirColoursAndWidenTheContent) {
  auto box = std::make_unique<DrawObject>();
  box->Kind = kObjectRectangle;
  box->X1 = 20, box->Y1 = 30, box->X2 = 120, box->Y2 = 80;
  box->LineColor = 0x0000FF;  // red
  box->FillColor = 0xFF0000;  // blue
  box->FillStyle = 1;
  TheDiagram().Objects.push_back(std::move(box));
  auto line = std::make_unique<DrawObject>();
  line->X1 = 200, line->Y1 = 150, line->X2 = 500, line->Y2 = 150;
  line->LineColor = 0x00FF00;
  TheDiagram().Objects.push_back(std::move(line));
  ShowDiagram();
  const QImage image = diagram->Canvas->grab().toImage();
  EXPECT_EQ(image.pixel(70, 55) & 0xFFFFFF, 0x0000FFu);  // blue inside
  EXPECT_EQ(image.pixel(20, 55) & 0xFFFFFF, 0xFF0000u);  // red outline
  EXPECT_EQ(image.pixel(350, 150) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(image.pixel(350, 152) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_GE(diagram->ContentExtent.right(), 500);
  EXPECT_FALSE(DiagramState.ShowDiagramHint);
}

TEST_F(DiagramWindowTest, PicturesDrawAtTheirOriginAndOldMetafilesAsAFrame) {
  QImage red(10, 10, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");
  DiagramWindowRec& main = TheDiagram().Window(0);
  main.Picture = std::make_shared<ObjectPictureRec>(ObjectPictureRec{"png", png.toStdString()});
  main.OriginX = 30;
  main.OriginY = 40;
  auto old = std::make_unique<DrawObject>();
  old->Kind = kObjectPicture;
  old->X1 = 100, old->Y1 = 100, old->X2 = 150, old->Y2 = 150;
  old->Picture = std::make_shared<ObjectPictureRec>(ObjectPictureRec{"wmf", std::string("\x01\x02", 2)});
  TheDiagram().Objects.push_back(std::move(old));
  ShowDiagram();
  const QImage image = diagram->Canvas->grab().toImage();
  EXPECT_EQ(image.pixel(35, 45) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(29, 45) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(41, 45) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_NE(image.pixel(100, 125) & 0xFFFFFF, 0xFFFFFFu);  // the placeholder's frame
  EXPECT_EQ(image.pixel(125, 125) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_TRUE(diagram->ContentExtent.contains(QRect(30, 40, 10, 10)));
}

TEST_F(DiagramWindowTest, ResetEmptiesTheDiagramAndDropsItsLists) {
  TypeLines({QStringLiteral("G$ = Gas$")});
  Compile();
  DiagramText& gas = Field(kInputField, "Gas$");
  gas.DropDown = std::make_unique<TDropDownRec>(TDropDownRec{{"Air", "Helium"}, 0});
  ShowDiagram();
  ASSERT_NE(diagram->DropDownOf(&gas), nullptr);
  diagram->Canvas->repaint();
  EXPECT_FALSE(DiagramState.ShowDiagramHint);
  diagram->ResetDiagramWindow();
  EXPECT_TRUE(TheDiagram().Texts.empty());
  EXPECT_TRUE(diagram->Canvas->findChildren<TDropDown*>().isEmpty());
  EXPECT_TRUE(DiagramState.ShowDiagramHint);
}

TEST_F(DiagramWindowTest, OwnerDrawnListsShowTheirStringsWithoutStatements) {
  TypeLines({QStringLiteral("G$ = Gas$")});
  Compile();
  DiagramText& gas = Field(kInputField, "Gas$");
  gas.DropDown = std::make_unique<TDropDownRec>(TDropDownRec{{"Air//cp=1.005", "T_alpha"}, 0});
  gas.FormatDisplay = 1;
  gas.FillColor = 0x00FFFF;  // yellow
  ShowDiagram();
  TDropDown* box = diagram->DropDownOf(&gas);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->itemText(0), QStringLiteral("Air"));
  QImage image(200, 30, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  QStyleOptionViewItem option;
  option.rect = QRect(0, 0, 200, 30);
  option.palette = box->palette();
  box->itemDelegate()->paint(&painter, option, box->model()->index(1, 0));
  painter.end();
  // The item's fill colour behind the string, and the string in black on it.
  EXPECT_EQ(image.pixel(190, 25) & 0xFFFFFF, 0xFFFF00u);
  bool ink = false;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 60; ++x) ink = ink || (image.pixel(x, y) & 0xFFFFFF) == 0x000000;
  EXPECT_TRUE(ink);
}

// The text dialog switches a drop-down between the plain list and the
// owner-drawn strings (without their statements) both ways, and clearing
// Background whitens the field's fill at once.
TEST_F(DiagramWindowTest, TheTextDialogSwitchesADropDownsStyleAndClearsItsColour) {
  TypeLines({QStringLiteral("G$ = Gas$")});
  Compile();
  DiagramText& gas = Field(kInputField, "Gas$");
  gas.DropDown = std::make_unique<TDropDownRec>(TDropDownRec{{"Air//cp=1.005", "Helium"}, 0});
  gas.ShowUnits = 1;  // "Use string list"
  gas.Opaque = 1;
  gas.FillColor = 0x00FFFF;  // yellow
  gas.ShowName = 1;
  ShowDiagram();
  ASSERT_NE(diagram->DropDownOf(&gas), nullptr);
  EXPECT_EQ(diagram->DropDownOf(&gas)->itemText(0), QStringLiteral("Air//cp=1.005"));
  diagram->HideorShowToolBar();  // edit mode: a double click opens the text dialog
  uint32_t fillWhileOpen = 0;
  int opened = 0;
  for (const bool formatted : {true, false}) {
    RunPlotEditDialog = [&](QDialog& dialog) {
      auto* text = dynamic_cast<TDiagTextDlg*>(&dialog);
      if (text == nullptr) return int(QDialog::Rejected);
      ++opened;
      text->show();
      EXPECT_TRUE(text->DrawSubsB->isVisible());
      UserSetChecked(text->DrawSubsB, formatted);
      if (!formatted) {
        UserClick(text->OpaqueBox);
        fillWhileOpen = gas.FillColor;
      }
      UserClick(text->OKBtn);
      return text->result();
    };
    QTest::mouseDClick(diagram->Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(gas.Rect.Left + 2, gas.Rect.Top + 2));
    RunPlotEditDialog = nullptr;
    TDropDown* box = diagram->DropDownOf(&gas);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(gas.FormatDisplay, formatted ? 1 : 0);
    EXPECT_EQ(box->itemText(0), formatted ? QStringLiteral("Air") : QStringLiteral("Air//cp=1.005"));
  }
  EXPECT_EQ(opened, 2);
  EXPECT_EQ(fillWhileOpen, 0xFFFFFFu);
  EXPECT_EQ(gas.Opaque, 0);
  EXPECT_EQ(diagram->DropDownOf(&gas)->palette().color(QPalette::Base), QColor(Qt::white));
}

// A child window as the hot-area work will make it.
class StandInChildWindow : public ChildWindowBase {
 public:
  void Show() override { shown = true; }
  void Hide() override { shown = false; }
};

TEST_F(DiagramWindowTest, PressesReachFieldsOnBoxesAndOpenHotAreas) {
  MakePipe();
  Var("D").Value = 0.5L;
  diagram->FormActivate();
  auto box = std::make_unique<DrawObject>();
  box->Kind = kObjectRectangle;
  box->X1 = 0, box->Y1 = 0, box->X2 = 300, box->Y2 = 150;
  MakeObjectHandles(*box);
  TheDiagram().Objects.push_back(std::move(box));
  diagram->Canvas->repaint();
  ClickOn(*d);
  EXPECT_TRUE(diagram->theEdit->isVisible());
  EXPECT_EQ(diagram->Editing.Edited, d);

  StandInChildWindow child;
  TheDiagram().HotAreas.push_back({"pump", 320, 10, 380, 60, &child, 1, 0});
  TheDiagram().Window(1).ParentWindow = 7;
  QTest::mouseClick(diagram->Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(350, 30));
  EXPECT_TRUE(child.shown);
  EXPECT_EQ(TheDiagram().Window(1).ParentWindow, 0);
  EXPECT_FALSE(diagram->theEdit->isVisible());  // the field was committed
}

TEST_F(DiagramWindowTest, TabCyclesTheInputFields) {
  MakePipe();
  Var("D").Value = 0.5L;
  Var("Q").Value = 0.02L;
  diagram->FormActivate();
  ClickOn(*d);
  const DiagramText* visited[3] = {};
  for (const DiagramText*& step : visited) {
    step = diagram->Editing.Focused;
    QTest::keyClick(diagram->theEdit, Qt::Key_Tab);
  }
  EXPECT_EQ(visited[0], d);
  EXPECT_EQ(visited[1], q);
  EXPECT_EQ(visited[2], d);
}

TEST_F(DiagramWindowTest, AllowedStringsSetAndFreeVariables) {
  TypeLines({QStringLiteral("k = cp/(cp - R)"), QStringLiteral("G$ = Gas$")});
  Compile();
  Format("k", 4);
  Format("cp", 4);
  DiagramText& gas = Field(kInputField, "Gas$");
  gas.DropDown = std::make_unique<TDropDownRec>();
  gas.DropDown->Strings = {"Air//cp=1.005; R=0.287", "Helium//cp=5.193; R=2.077", "Measured//R=0.287; k=?"};
  gas.DropDown->Selected = 0;
  gas.Text = gas.DropDown->Strings[0];
  gas.Value = AddStringConstExact(gas.Text);
  DiagramText& k = Field(kOutputField, "k");
  DiagramText& cp = Field(kOutputField, "cp");
  ShowDiagram();
  TDropDown* box = diagram->DropDownOf(&gas);
  ASSERT_NE(box, nullptr);

  box->setCurrentIndex(1);
  EXPECT_EQ(Shown(k), "k=\x01" "1.6666\x01");
  box->setCurrentIndex(2);
  EXPECT_EQ(k.Kind, kInputField);
  EXPECT_EQ(k.Text, "1.6666");
  // The field is measured as an input field by the paint a person would see
  // before clicking it.
  diagram->Canvas->repaint();
  ClickOn(k);
  diagram->theEdit->setText(QStringLiteral("1.4"));
  QTest::keyClick(diagram->theEdit, Qt::Key_F2);
  ASSERT_TRUE(RunState.SolutionAvailable);
  EXPECT_EQ(Shown(cp), "cp=1.0045");
  box->setCurrentIndex(0);
  EXPECT_EQ(k.Kind, kOutputField);
  EXPECT_EQ(Shown(k), "k=\x01" "1.3997\x01");
}

}  // namespace

namespace {

class DiagramButtonsTest : public DiagramWindowTest {
 protected:
  void TearDown() override {
    TDiagramForm::InputsFileHook = nullptr;
    DiagramWindowTest::TearDown();
  }
};

TEST_F(DiagramButtonsTest, TheCalculateButtonSolvesQuietlyAndSavedInputsLoadBack) {
  MakePipe();
  DiagramWindowRec& main = TheDiagram().Window(0);
  EXPECT_TRUE(main.Calculate.ShowPicture);
  main.SkipConfirmations = true;
  diagram->MakeCalcButtonClick();
  ASSERT_TRUE(diagram->CalcButton->isVisible());
  EXPECT_FALSE(RunState.DocumentSaved);
  Type(*d, "0.1");
  Type(*q, "0.02");
  platform.boxes.clear();
  QTest::mouseClick(diagram->CalcButton, Qt::LeftButton);
  QApplication::processEvents();
  ASSERT_TRUE(RunState.SolutionAvailable);
  EXPECT_EQ(Shown(*v), "V=2.546 [m/s]");
  EXPECT_TRUE(platform.boxes.empty());
  // Enter on the focused button is its click.
  RunState.SolutionAvailable = false;
  diagram->CalcButton->setFocus();
  EXPECT_EQ(diagram->FocusedDiagramButton(), static_cast<QAbstractButton*>(diagram->CalcButton));
  QTest::keyClick(diagram->CalcButton, Qt::Key_Return);
  EXPECT_TRUE(RunState.SolutionAvailable);

  MainDocument.DocumentName = folder / "pipe.txt";
  std::string proposed;
  const std::filesystem::path saved = folder / "pipe.VAR";
  TDiagramForm::InputsFileHook = [&](const std::string& name, bool save) {
    if (save) proposed = name;
    return saved.string();
  };
  diagram->SaveInputsRun();
  EXPECT_EQ(proposed, saved.string());
  std::ifstream in(saved, std::ios::binary);
  std::string line, keys;
  while (std::getline(in, line)) {
    keys += line.substr(0, line.find('\t'));
    // An input field's value goes with the digits it needs, not as displayed.
    if (line.starts_with("D\t")) { EXPECT_TRUE(line.starts_with("D\t0.1\t")) << line; }
    if (line.starts_with("V\t")) { EXPECT_TRUE(line.starts_with("V\t2.546\t")) << line; }
  }
  EXPECT_EQ(keys, "ADQV");

  // A file with D's guess changed to 0.2 sets the input; the outputs are old.
  std::string text;
  {
    std::ifstream again(saved, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(again), {});
  }
  text.replace(text.find("D\t0.1\t"), 6, "D\t0.2\t");
  std::ofstream(saved, std::ios::binary) << text;
  diagram->LoadInputsRun();
  EXPECT_EQ(Shown(*d), "D= 0.200  [m]");
  QTest::mouseClick(diagram->CalcButton, Qt::LeftButton);
  EXPECT_EQ(Shown(*v), "V=0.637 [m/s]");
}

TEST_F(DiagramButtonsTest, APlotButtonOfADeletedPlotAndAMissingLinkDoNothing) {
  MakePipe();
  DiagramButtonRec plot;
  plot.Type = kPlotButton;
  plot.Tag = 3;
  plot.Caption = "Plot";
  TheDiagram().Buttons.push_back(plot);
  DiagramButtonRec link;
  link.Type = kLinkButton;
  link.LinkKind = kLinkDocument;
  link.Target = "nowhere.zol";
  link.Caption = "Open";
  link.Left = 100;
  TheDiagram().Buttons.push_back(link);
  link.LinkKind = kLinkEmbedded;
  link.Target = "2";
  TheDiagram().Buttons.push_back(link);
  diagram->SyncButtons();
  ASSERT_EQ(diagram->PlotButtons.size(), 3u);
  EXPECT_EQ(diagram->PlotButtons[1]->text(), QStringLiteral("Open"));
  platform.boxes.clear();
  QTest::mousePress(diagram->PlotButtons[0], Qt::LeftButton);
  EXPECT_TRUE(platform.boxes.empty());
  QTest::mousePress(diagram->PlotButtons[1], Qt::LeftButton);
  QTest::mousePress(diagram->PlotButtons[2], Qt::LeftButton);
  ASSERT_EQ(platform.boxes.size(), 2u);
  EXPECT_EQ(platform.boxes[0].text, "File nowhere.zol was not found.");
  EXPECT_EQ(platform.boxes[1].text, "Clicking this button will start file 2 in the Distributable version.");
  EXPECT_EQ(platform.boxes[1].kind, kKindWarning);
}

}  // namespace

namespace {

class HotAreaWindowsTest : public DiagramWindowTest {
 protected:
  void TearDown() override {
    HotAreaNameHook = nullptr;
    DiagramWindowTest::TearDown();
  }
  // Drags a frame with Ctrl and Shift held in edit mode of Form.
  void Frame(TDiagramForm& form, QPoint from, QPoint to) {
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    form.EditPress(from, Qt::LeftButton, both);
    form.EditMove(to, both);
    form.EditRelease(to, both);
  }
  void Area(const std::string& name, int32_t sitsOn, int x) {
    HotAreaNameHook = [name] { return name; };
    TDiagramForm& on = sitsOn == 0 ? *diagram : *HotAreaWindow(sitsOn);
    Frame(on, QPoint(x, 10), QPoint(x + 40, 40));
  }
};

TEST_F(HotAreaWindowsTest, FramesMakeChildWindowsThatNavigateAndDeleteWithTheirSubtree) {
  ShowDiagram();
  diagram->HideorShowToolBar();
  ASSERT_TRUE(diagram->ToolBarShown());
  int asked = 0;
  HotAreaNameHook = [&asked] {
    ++asked;
    return std::string();
  };
  Frame(*diagram, QPoint(10, 10), QPoint(17, 17));
  EXPECT_EQ(asked, 0);
  Frame(*diagram, QPoint(10, 10), QPoint(20, 15));
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(TheDiagram().HotAreas.empty());

  Area("Pump", 0, 10);
  Area("Valve", 0, 60);
  Area("Motor", 0, 110);
  ASSERT_NE(HotAreaWindow(1), nullptr);
  Area("Seal", 1, 10);
  ASSERT_EQ(TheDiagram().HotAreas.size(), 4u);
  THotAreaForm* seal = HotAreaWindow(4);
  ASSERT_NE(seal, nullptr);
  EXPECT_EQ(seal->windowTitle(), QStringLiteral("Seal"));
  NewDiagramText(TheDiagram(), kPlainText, "on motor", 3, 3).Hidden = 0;
  DiagramButtonRec link;
  link.Type = kLinkButton;
  link.LinkKind = kLinkChildWindow;
  link.Target = "3";
  TheDiagram().Buttons.push_back(link);

  window->BuildDiagramWindowList();
  QMenu* list = window->Command(QStringLiteral("DiagramWindow1"))->menu();
  ASSERT_NE(list, nullptr);
  QStringList captions;
  for (QAction* item : list->actions()) captions << item->text();
  EXPECT_EQ(captions, (QStringList{"Main Diagram Window", "    Pump", "        Seal", "    Valve", "    Motor"}));

  // Up a Level from Seal's window shows Pump's; Home the main one.
  seal->Show();
  seal->UpaLevelBtnClick();
  EXPECT_TRUE(HotAreaWindow(1)->shown);
  EXPECT_FALSE(seal->shown);
  HotAreaWindow(1)->GotoDBtnClick();
  EXPECT_TRUE(diagram->shown);
  EXPECT_FALSE(HotAreaWindow(1)->shown);

  // Deleting Pump removes Seal; Valve and Motor become windows 1 and 2.
  DeleteHotArea(TheDiagram(), 1, [](ChildWindowBase* w) { delete dynamic_cast<THotAreaForm*>(w); });
  SyncHotAreaWindows();
  ASSERT_EQ(TheDiagram().HotAreas.size(), 2u);
  EXPECT_EQ(HotAreaWindow(2)->windowTitle(), QStringLiteral("Motor"));
  EXPECT_EQ(HotAreaWindow(3), nullptr);
  EXPECT_EQ(TheDiagram().Texts.back()->OwnerWindow, 2);
  EXPECT_EQ(TheDiagram().Buttons.back().Target, "2");
}

}  // namespace

namespace {

TEST_F(HotAreaWindowsTest, ARenamedAreaRenamesItsWindowAndItsMenuEntry) {
  ShowDiagram();
  diagram->HideorShowToolBar();
  Area("Pump", 0, 10);
  window->BuildDiagramWindowList();
  TheDiagram().HotAreas[0].Name = "Fan";
  SyncHotAreaWindows();
  EXPECT_EQ(HotAreaWindow(1)->windowTitle(), QStringLiteral("Fan"));
  window->BuildDiagramWindowList();
  EXPECT_EQ(window->Command(QStringLiteral("DiagramWindow1"))->menu()->actions().at(1)->text(),
            QStringLiteral("    Fan"));
}

}  // namespace

namespace {

TEST_F(HotAreaWindowsTest, NavigationButtonsKeepTheCornerUntilTheAuthorPlacesThem) {
  ShowDiagram();
  diagram->HideorShowToolBar();
  Area("Pump", 0, 10);
  THotAreaForm* pump = HotAreaWindow(1);
  pump->Show();
  pump->resize(400, 300);
  QApplication::processEvents();
  const QSize client = pump->Scroller->viewport()->size();
  EXPECT_EQ(pump->GotoDBtn->geometry().bottomRight(), QPoint(client.width() - 1, client.height() - 1));
  // A window the author just made opens in edit mode.
  ASSERT_TRUE(pump->ToolBarShown());
  RunState.DocumentSaved = true;
  QTest::mousePress(pump->GotoDBtn, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), pump->GotoDBtn->mapToGlobal(QPointF(-45, -35)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(pump->GotoDBtn, &move);
  QTest::mouseRelease(pump->GotoDBtn, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
  const ButtonPlaceRec& home = TheDiagram().Window(1).Home;
  EXPECT_GT(home.Left, 0);
  EXPECT_FALSE(RunState.DocumentSaved);
  EXPECT_TRUE(pump->shown);  // a drag is no click
  pump->resize(500, 400);
  QApplication::processEvents();
  EXPECT_EQ(pump->GotoDBtn->pos(), QPoint(home.Left, home.Top));
}

}  // namespace

// Within each tool bar, the main window's and the diagram's, every button
// shows a picture of its own; the windows carry the program's icon.
TEST_F(DiagramWindowTest, ToolButtonsShowDistinctPicturesAndWindowsTheProgramIcon) {
  using Pictures = std::vector<std::pair<QString, QImage>>;
  Pictures diagramBar, mainBar;
  for (QToolButton* button : diagram->ToolBar->findChildren<QToolButton*>())
    diagramBar.emplace_back(button->objectName(), button->icon().pixmap(16, 16).toImage());
  for (QAction* action : window->Speedbar()->actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    mainBar.emplace_back(action->objectName(), action->icon().pixmap(16, 16).toImage());
  }
  EXPECT_EQ(diagramBar.size(), 13u);
  for (const Pictures* bar : {&diagramBar, &mainBar}) {
    for (size_t i = 0; i < bar->size(); ++i) {
      EXPECT_FALSE((*bar)[i].second.isNull()) << (*bar)[i].first.toStdString();
      for (size_t j = i + 1; j < bar->size(); ++j)
        EXPECT_TRUE((*bar)[i].second != (*bar)[j].second)
            << (*bar)[i].first.toStdString() << " and " << (*bar)[j].first.toStdString() << " look alike";
    }
  }
  const QImage program = QApplication::windowIcon().pixmap(16, 16).toImage();
  EXPECT_FALSE(program.isNull());
  EXPECT_TRUE(window->windowIcon().pixmap(16, 16).toImage() == program);
  EXPECT_TRUE(diagram->windowIcon().pixmap(16, 16).toImage() == program);
}
