// Authoring a diagram window: printing through the print commands, edit-mode
// presses and drags, the clipboard and fitting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QListWidget>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "diagram/DiagramClipboard.h"
#include "diagram/DiagramEditing.h"
#include "diagram/ui/DiagTextDlg.h"
#include "diagram/ui/DiagramForm.h"
#include "documents/PrintCommands.h"
#include "documents/PrinterSetup.h"
#include "documents/ui/PrintDlg.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/ui/TextCodeControls.h"
#include "frame/EditMenuRules.h"
#include "language/CompileDriver.h"
#include "language/ProblemData.h"
#include "plots/ui/PlotEditLayer.h"
#include "plots/ui/PlotTextDlg.h"
#include "tests/common/Patience.h"
#include "tests/diagram_ui/DiagramWindowFixture.h"

namespace {

class DiagramAuthoringTest : public DiagramWindowTest {
 protected:
  void TearDown() override {
    PrinterSetup = PrinterSetupRec{};
    RunState.SilentMode = false;
    DiagramWindowTest::TearDown();
  }
  void Equations(const QString& text) {
    memo->setPlainText(text);
    Compile();
  }
  DiagramText& Field(uint8_t kind, const char* name, int16_t left, int16_t top) {
    DiagramText& item = DiagramWindowTest::Field(kind, name);
    item.Rect = {left, top, kNotMeasured, kNotMeasured};
    return item;
  }
  // Shows the window through its menu item alone, without the explicit
  // activation the window tests add.
  void ShowDiagram() {
    UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("DiagramWindow1")));
    QApplication::processEvents();
    diagram->Canvas->repaint();
    QApplication::processEvents();
  }
  static std::string PdfText(const std::filesystem::path& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QString::fromStdString(file.string()), QStringLiteral("-")});
    if (!process.waitForFinished(Patience(60000)) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
  }
};

TEST_F(DiagramAuthoringTest, PrintDiagPutsTheFieldsIntoTheSilentPdf) {
  Equations(QStringLiteral("Width = 3\nLength = 2*Width"));
  Field(kInputField, "Width", 20, 20);
  Field(kOutputField, "Length", 20, 60);
  DrawObject& box = NewDrawObject(TheDiagram(), 0, kObjectRectangle);
  box.X1 = 10, box.Y1 = 10, box.X2 = 300, box.Y2 = 100;
  ShowDiagram();
  RunState.SilentMode = true;
  PrinterSetup.pdfFile = (folder / "diagram.pdf").string();
  RunPrintCommand("PRINT DIAG");
  EXPECT_EQ(ErrCode, 0);
  ASSERT_TRUE(std::filesystem::exists(folder / "diagram.pdf"));
  const std::string text = PdfText(folder / "diagram.pdf");
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_NE(text.find("Width="), std::string::npos) << text;
  EXPECT_NE(text.find("Length="), std::string::npos) << text;
}

TEST_F(DiagramAuthoringTest, ThePrintDialogOffersTheDiagram) {
  // An empty diagram has nothing to print.
  NewDiagramText(TheDiagram(), kPlainText, "Pump", 0, 0).Hidden = 0;
  ShowDiagram();
  TPrintDlg dialog(window.get());
  dialog.FormActivate();
  EXPECT_TRUE(dialog.Box(kDiagramTag)->isEnabled());
  EXPECT_EQ(dialog.Box(kDiagramTag)->checkState(), Qt::Checked) << "the shown window";
}

}  // namespace

namespace {

class DiagramEditModeTest : public DiagramAuthoringTest {
 protected:
  void SetUp() override {
    DiagramAuthoringTest::SetUp();
    ShowDiagram();
    diagram->resize(600, 500);
    diagram->HideorShowToolBar();
    ASSERT_TRUE(diagram->ToolBarShown());
  }
  void Press(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mousePress(diagram->Canvas, Qt::LeftButton, mods, p);
  }
  void Move(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QMouseEvent move(QEvent::MouseMove, p, diagram->Canvas->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, mods);
    QApplication::sendEvent(diagram->Canvas, &move);
  }
  void Release(QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseRelease(diagram->Canvas, Qt::LeftButton, mods, p);
  }
  DiagramText& PlainText(int16_t left, int16_t top) {
    DiagramText& item = NewDiagramText(TheDiagram(), kPlainText, "label", 0, 0);
    item.Hidden = 0;
    item.Rect = {left, top, static_cast<int16_t>(left + 40), static_cast<int16_t>(top + 16)};
    return item;
  }
};

TEST_F(DiagramEditModeTest, TextsMoveOnlyAfterTheDragDelay) {
  DiagramText& text = PlainText(100, 100);
  struct Case {
    uint32_t after;
    int16_t left;
  };
  for (const Case& c : {Case{200, 100}, Case{300, 110}}) {
    text.Rect.Left = 100, text.Rect.Right = 140;
    platform.clock = 1000;
    Press({105, 105});
    EXPECT_TRUE(text.Selected);
    platform.clock = 1000 + c.after;
    Move({115, 105});
    Release({115, 105});
    EXPECT_EQ(text.Rect.Left, c.left) << c.after;
  }
}

TEST_F(DiagramEditModeTest, ToolButtonsDrawObjectsAndTheSelectionRectangleSelects) {
  UserClick(diagram->lineButton);
  Press({50, 50});
  Move({150, 80}, Qt::ShiftModifier);
  Release({150, 80}, Qt::ShiftModifier);
  ASSERT_EQ(TheDiagram().Objects.size(), 1u);
  const DrawObject& line = *TheDiagram().Objects[0];
  EXPECT_EQ((std::array{line.X1, line.Y1, line.X2, line.Y2}), (std::array<int16_t, 4>{50, 50, 150, 50}));

  PlainText(200, 200);
  Press({40, 40});  // an empty place: the selection rectangle
  Move({300, 300});
  Release({300, 300});
  EXPECT_EQ(NTextSelected(TheDiagram(), 0) + NObjectItemsSelected(TheDiagram(), 0), 2);
  EXPECT_TRUE(diagram->AlignButton->isEnabled());
  Press({400, 400});
  Move({450, 450});
  QTest::keyClick(diagram->Canvas, Qt::Key_Escape);
  Release({450, 450});
  EXPECT_EQ(NTextSelected(TheDiagram(), 0) + NObjectItemsSelected(TheDiagram(), 0), 0);
}

TEST_F(DiagramEditModeTest, ThePopUpMenuOrdersAndUndoRestores) {
  Equations(QStringLiteral("a = 1\nb = 2\nc = 3"));
  Field(kInputField, "a", 10, 10);
  Field(kInputField, "b", 10, 40);
  DiagramText& third = Field(kInputField, "c", 10, 70);
  third.Rect.Right = 80, third.Rect.Bottom = 90;
  QTest::mousePress(diagram->Canvas, Qt::RightButton, Qt::NoModifier, QPoint(20, 75));
  auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(shown, nullptr);
  QAction* back = nullptr;
  for (QAction* action : shown->actions())
    if (action->text() == QStringLiteral("Move to Back")) back = action;
  UserClickItem(shown, back);
  EXPECT_FALSE(shown->isVisible());
  EXPECT_EQ(TheDiagram().Texts[0].get(), &third);
  // Tab now visits it first.
  EXPECT_EQ(diagram->InputFields().front(), &third);

  EditMenuRec menu;
  EditContextRec context{kDiagramTag, {}};
  diagram->FillEditState(context.state);
  ApplyEditMenuRules(context, menu);
  EXPECT_TRUE(menu.items[kUndoItem].enabled);
  diagram->DoEditCommand(EditCommand::Undo);
  EXPECT_NE(TheDiagram().Texts[0]->Rect.Top, 70);
}

// Copy with nothing selected pictures the whole window; with Ctrl held the
// picture keeps the window's size and its drawing but leaves the texts out.
TEST_F(DiagramEditModeTest, CopyWithCtrlLeavesTheTextsOut) {
  DrawObject& box = NewDrawObject(TheDiagram(), 0, kObjectRectangle);
  box.X1 = 10, box.Y1 = 10, box.X2 = 60, box.Y2 = 40;
  MakeCorners(box);
  DiagramText& label = PlainText(100, 20);
  label.Text = "WWWWWW";
  diagram->Canvas->repaint();
  const QRect text(QPoint(label.Rect.Left, label.Rect.Top), QPoint(label.Rect.Right, label.Rect.Bottom));
  ASSERT_GT(text.width(), 10);
  auto ink = [](const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
  };
  QSize sizes[2];
  for (const bool ctrl : {false, true}) {
    platform.ctrlDown = ctrl;
    diagram->DoEditCommand(EditCommand::Copy);
    const QImage picture = qvariant_cast<QImage>(QApplication::clipboard()->mimeData()->imageData());
    sizes[ctrl] = picture.size();
    EXPECT_GT(ink(picture, QRect(10, 10, 51, 1)), 40) << "the box's top edge, Ctrl " << ctrl;
    if (ctrl) EXPECT_EQ(ink(picture, text), 0);
    else EXPECT_GT(ink(picture, text), 10);
  }
  platform.ctrlDown = false;
  EXPECT_EQ(sizes[1], sizes[0]);
  EXPECT_EQ(sizes[0].width(), text.right() + 20);
}

// A picture fills its rectangle, so fitting the window scales it with the
// rest; one read from an older document without a size gets its own first.
TEST_F(DiagramEditModeTest, FittingScalesPictures) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='30'><rect width='50' height='30'/></svg>";
  const auto black = [](const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; };
  for (const bool sized : {true, false}) {
    TheDiagram().Objects.clear();
    DrawObject& picture = NewDrawObject(TheDiagram(), 0, kObjectPicture);
    picture.Picture = std::make_shared<ObjectPictureRec>(ObjectPictureRec{"svg", svg});
    picture.X1 = 20, picture.Y1 = 20;
    picture.X2 = sized ? 70 : 20, picture.Y2 = sized ? 50 : 20;
    MakeCorners(picture);
    diagram->Canvas->repaint();
    diagram->FitContent(false);
    diagram->Canvas->repaint();
    ASSERT_GT(picture.X2 - picture.X1, 100) << sized;
    EXPECT_NEAR((picture.X2 - picture.X1) / 50.0, (picture.Y2 - picture.Y1) / 30.0, 0.05) << sized;
    const QImage shown = diagram->Canvas->grab().toImage();
    EXPECT_TRUE(black(shown, picture.X1 + 2, picture.Y1 + 2)) << sized;
    EXPECT_TRUE(black(shown, picture.X2 - 2, picture.Y2 - 2)) << sized;
    EXPECT_FALSE(black(shown, picture.X2 + 3, picture.Y2 + 3)) << sized;
  }
}

TEST_F(DiagramEditModeTest, CopyAndPasteGoThroughTheSystemClipboard) {
  DrawObject& box = NewDrawObject(TheDiagram(), 0, kObjectRectangle);
  box.X1 = 30, box.Y1 = 40, box.X2 = 90, box.Y2 = 70;
  MakeCorners(box);
  box.Selected = 1;
  diagram->DoEditCommand(EditCommand::Copy);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->data(kDiagramObjectsMime).size(), 4 + 115);
  EXPECT_FALSE(data->hasFormat(kDiagramTextsMime));
  const QImage picture = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(picture.size(), QSize(61, 31));  // from the box's corner
  EXPECT_TRUE(data->hasFormat(QStringLiteral("image/svg+xml")));
  EXPECT_TRUE(diagram->PasteAvailable());
  for (int paste = 0; paste < 2; ++paste) {
    diagram->DoEditCommand(EditCommand::Paste);
    const DrawObject& copy = *TheDiagram().Objects.back();
    EXPECT_EQ((std::array{copy.X1, copy.Y1, copy.X2, copy.Y2}), (std::array<int16_t, 4>{40, 50, 100, 80}));
  }
  EXPECT_EQ(TheDiagram().Objects.size(), 3u);

  auto* svg = new QMimeData;
  svg->setData(QStringLiteral("image/svg+xml"),
               "<svg xmlns='http://www.w3.org/2000/svg' width='50' height='30'><rect width='50' height='30'/></svg>");
  QApplication::clipboard()->setMimeData(svg);
  diagram->DoEditCommand(EditCommand::Paste);
  const DrawObject& pasted = *TheDiagram().Objects.back();
  EXPECT_EQ(pasted.Kind, kObjectPicture);
  EXPECT_EQ((std::array{pasted.X1, pasted.Y1, pasted.X2, pasted.Y2}), (std::array<int16_t, 4>{20, 20, 70, 50}));

  diagram->DoEditCommand(EditCommand::Delete);  // the selected picture goes, the clipboard stays
  EXPECT_EQ(TheDiagram().Objects.size(), 3u);
  EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
}

TEST_F(DiagramEditModeTest, ADoubleClickOnAnEmptyPlaceFitsAfterTheQuestion) {
  DrawObject& box = NewDrawObject(TheDiagram(), 0, kObjectRectangle);
  box.X1 = 0, box.Y1 = 0, box.X2 = 600, box.Y2 = 300;
  diagram->Canvas->repaint();
  platform.QueueAnswer(kButtonOk);
  const QSize client = diagram->Scroller->viewport()->size();
  QTest::mouseDClick(diagram->Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(5, 350));
  ASSERT_FALSE(platform.boxes.empty());
  EXPECT_EQ(platform.boxes.back().text, "Resize diagram to fit screen?");
  const double f = std::min((client.width() - 15) / 601.0, (client.height() - 15) / 301.0);
  EXPECT_EQ(box.X2, static_cast<int16_t>(std::lround(600 * f)));
}

// A distributable program whose document asks for it fits a diagram window
// to the screen the first time the window is painted maximised and active,
// and only then.
TEST_F(DiagramAuthoringTest, ADistributableFitsItsMaximisedDiagramOnce) {
  for (const bool asked : {true, false}) {
    DistributableTrailerRec trailer;
    trailer.DocumentCount = 1;
    trailer.Options[0][kMaximizeWindows] = 1;
    trailer.Options[0][kFitDiagramWindows] = asked ? 1 : 0;
    Program.StdAloneInfo = EncodeTrailer(trailer);
    RunState.DistributableMode = true;
    RunState.DocumentIndex = 1;
    {
      TDiagramForm made(nullptr);  // a window made in a distributable program
      EXPECT_EQ(made.FitPending, (std::array<uint8_t, 6>{0, 1, 0, 0, 0, 0}));
    }
    TheDiagram().Objects.clear();
    DrawObject& box = NewDrawObject(TheDiagram(), 0, kObjectRectangle);
    // Smaller than the screen, so that no scroll bar comes or goes: the fit
    // enlarges it.
    box.X1 = 0, box.Y1 = 0, box.X2 = 300, box.Y2 = 120;
    diagram->FitPending = {0, 1, 0, 0, 0, 0};
    ShowDiagram();
    diagram->Canvas->repaint();
    EXPECT_EQ(box.X2, 300) << "not maximised yet";
    diagram->showMaximized();
    QApplication::processEvents();
    const QSize client = diagram->Scroller->viewport()->size();
    for (int paint = 0; paint < 3; ++paint) {
      diagram->Canvas->repaint();
      QApplication::processEvents();
    }
    const double f = std::min((client.width() - 15) / 301.0, (client.height() - 15) / 121.0);
    EXPECT_GT(f, 1);
    EXPECT_EQ(box.X2, asked ? static_cast<int16_t>(std::lround(300 * f)) : 300) << asked;
    EXPECT_EQ(diagram->FitPending[1], asked ? 0 : 1) << asked;
    // Fitted once: what the author then makes smaller stays so.
    box.X2 = 300, box.Y2 = 120;
    diagram->Canvas->repaint();
    diagram->Canvas->repaint();
    EXPECT_EQ(box.X2, 300);
    diagram->showNormal();
    RunState.DistributableMode = false;
    Program.StdAloneInfo.clear();
  }
}

}  // namespace

namespace {

TEST_F(DiagramAuthoringTest, TheMenuCommandsSwitchTheMode) {
  ShowDiagram();
  window->RunCommand(QStringLiteral("ShowDiagramToolBar"));
  EXPECT_TRUE(diagram->ToolBarShown());
  window->RunCommand(QStringLiteral("ShowHideToolbars1"));
  EXPECT_FALSE(diagram->ToolBarShown());
  // A window made smaller than the bar's place keeps it inside.
  diagram->resize(diagram->ToolBar->width() + 100, 150);
  QApplication::processEvents();
  window->RunCommand(QStringLiteral("ShowHideToolbars1"));
  ASSERT_TRUE(diagram->ToolBarShown());
  const QRect shown(diagram->ToolBar->mapTo(diagram->Scroller->viewport(), QPoint(0, 0)), diagram->ToolBar->size());
  EXPECT_LT(shown.left(), 325);
  EXPECT_TRUE(diagram->Scroller->viewport()->rect().contains(shown)) << shown.x() << " " << shown.width();
  diagram->resize(100, 150);  // narrower than the bar: it starts at 0
  QApplication::processEvents();
  diagram->HideorShowToolBar();
  diagram->HideorShowToolBar();
  EXPECT_EQ(diagram->ToolBar->x(), 0);
}

}  // namespace

namespace {

TEST_F(DiagramEditModeTest, TheTextDialogAddsFieldsAndDoubleClicksModifyThem) {
  memo->setPlainText(QStringLiteral("A = pi*D^2/4\nV = Q/A"));
  std::vector<std::function<int(TDiagTextDlg&)>> script;
  RunPlotEditDialog = [&](QDialog& dialog) {
    auto* text = dynamic_cast<TDiagTextDlg*>(&dialog);
    EXPECT_NE(text, nullptr);
    if (text == nullptr || script.empty()) return int(QDialog::Rejected);
    auto step = script.front();
    script.erase(script.begin());
    // Shown and given the keyboard as exec would, so that clicks land on its
    // buttons and move the focus.
    UserShow(&dialog);
    return step(*text);
  };
  const auto choose = [](TDiagTextDlg& dialog, QRadioButton* kind, const char* name) {
    UserClick(kind);
    const auto found = dialog.ListBox1->findItems(QString::fromLatin1(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1);
    dialog.ListBox1->scrollToItem(found.front());
    UserClick(dialog.ListBox1->viewport(), dialog.ListBox1->visualItemRect(found.front()).center());
    EXPECT_EQ(dialog.ListBox1->currentItem(), found.front());
  };
  script.push_back([&](TDiagTextDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Diagram Text Item"));
    choose(dialog, dialog.InputRB, "D");
    UserClick(dialog.OKBtn);
    return dialog.result();
  });
  UserClick(diagram->TextButton);
  ASSERT_EQ(TheDiagram().Texts.size(), 1u);
  DiagramText& d = *TheDiagram().Texts[0];
  EXPECT_EQ(d.Kind, kInputField);
  EXPECT_EQ((std::array{d.Rect.Left, d.Rect.Top, d.Size}), (std::array<int16_t, 3>{25, 50, 12}));
  EXPECT_FALSE(d.Hidden);

  // A text item takes a symbol from the grid its button pops up.
  script.push_back([&](TDiagTextDlg& dialog) {
    UserClick(dialog.TextRB);
    dialog.TextEdit->clear();
    QTest::keyClicks(dialog.TextEdit, "b");
    UserClick(dialog.Symbol1B);
    EXPECT_TRUE(dialog.Panel1->isVisibleTo(&dialog));
    // Cell 8: column 1, row 1.
    const int cell = SymbolGridWidget::kCell;
    QTest::mouseClick(dialog.Grid1, Qt::LeftButton, {}, QPoint(cell + 5, cell + 5));
    EXPECT_FALSE(dialog.Panel1->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.TextEdit->text(), QStringLiteral("b\\sq\\"));
    UserClick(dialog.OKBtn);
    return dialog.result();
  });
  UserClick(diagram->TextButton);
  ASSERT_EQ(TheDiagram().Texts.size(), 2u);
  EXPECT_EQ(TheDiagram().Texts[1]->Text, "b\\sq\\");

  // A typed character outside ASCII is stored as its Windows-1252 byte and
  // shown again as that character.
  script.push_back([&](TDiagTextDlg& dialog) {
    UserClick(dialog.TextRB);
    UserClick(dialog.TextEdit);
    QTest::keyClick(dialog.TextEdit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.TextEdit, QStringLiteral("20 \u00B0C"));
    UserClick(dialog.OKBtn);
    return dialog.result();
  });
  UserClick(diagram->TextButton);
  ASSERT_EQ(TheDiagram().Texts.size(), 3u);
  EXPECT_EQ(TheDiagram().Texts[2]->Text, "20 \xB0" "C");
  {
    TDiagTextDlg shown(TheDiagram(), 0, TheDiagram().Texts[2].get(), false, nullptr);
    EXPECT_EQ(shown.TextEdit->text(), QStringLiteral("20 \u00B0C"));
  }
  TheDiagram().Texts.pop_back();

  // A refused size beeps and stays; Cancel gives back the item unchanged.
  diagram->Canvas->repaint();
  script.push_back([&](TDiagTextDlg& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Modify Diagram Text Item"));
    UserClick(dialog.SizeV);
    QTest::keyClick(dialog.SizeV, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dialog.SizeV, QStringLiteral("12x"));
    QTest::keyClick(dialog.SizeV, Qt::Key_Tab);
    EXPECT_TRUE(dialog.SizeV->hasFocus());
    EXPECT_EQ(dialog.SizeV->selectedText(), QStringLiteral("12x"));
    choose(dialog, dialog.OutputRB, "V");
    UserClick(dialog.CancelBtn);
    return dialog.result();
  });
  const size_t beeps = platform.beeps.size();
  QTest::mouseDClick(diagram->Canvas, Qt::LeftButton, Qt::NoModifier, QPoint(d.Rect.Left + 3, d.Rect.Top + 3));
  EXPECT_GT(platform.beeps.size(), beeps);
  ASSERT_EQ(TheDiagram().Texts.size(), 2u);
  EXPECT_EQ(TheDiagram().Texts[0]->Kind, kInputField);
  EXPECT_EQ(TheDiagram().Texts[0]->Size, 12);
  RunPlotEditDialog = nullptr;

  // Pointing at the field names its variable; a stale index reads "????".
  DiagramText& field = *TheDiagram().Texts[0];
  const QPoint inside(field.Rect.Left + 3, field.Rect.Top + 3);
  QMouseEvent hover(QEvent::MouseMove, inside, diagram->Canvas->mapToGlobal(inside), Qt::NoButton, Qt::NoButton,
                    Qt::NoModifier);
  QApplication::sendEvent(diagram->Canvas, &hover);
  EXPECT_EQ(diagram->Canvas->toolTip(), QStringLiteral("D"));
  field.Variable = 400;
  QApplication::sendEvent(diagram->Canvas, &hover);
  EXPECT_EQ(diagram->Canvas->toolTip(), QStringLiteral("????"));
}

}  // namespace
