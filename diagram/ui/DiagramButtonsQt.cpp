// The buttons of a diagram window: the author's plot, link and print buttons
// (TPlotButton) and the window's own Calculate, Help, Save and Load buttons.
// In edit mode a press moves them and a right press edits them; in run mode
// they act.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

#include "diagram/DiagramButtons.h"
#include "diagram/DiagramMessages.h"
#include "diagram/DiagramTextLayout.h"
#include "diagram/MacroLink.h"
#include "diagram/SavedInputs.h"
#include "diagram/ui/DiagButtonDlgs.h"
#include "diagram/ui/DiagramButtonIcons.h"
#include "diagram/ui/DiagramForm.h"
#include "diagram/ui/HotAreaForm.h"
#include "documents/DocumentCommandHooks.h"
#include "documents/PrintEngine.h"
#include "foundation/FileLookup.h"
#include "foundation/FileServices.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "frame/DocumentCommands.h"
#include "frame/ui/AddHelpDlg.h"
#include "frame/ui/MainWindow.h"
#include "language/DriverWindows.h"
#include "language/ProblemData.h"
#include "language/ProblemStatistics.h"
#include "language/TableServices.h"
#include "language/VarInfoFile.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotModel.h"
#include "plots/ui/PlotForm.h"
#include "tables/SolveTable.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

constexpr int32_t kMsgEmbeddedOutside = 611;
constexpr int32_t kMsgSaveCaptionTitle = 632;
constexpr int32_t kMsgLoadCaptionTitle = 633;
constexpr int32_t kMsgPrintCaptionTitle = 634;

QFont ButtonFont() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setPointSize(8);
  font.setBold(true);
  return font;
}

// Captions measured in the button face.
class ButtonMeasure : public DiagramTextMeasure {
 public:
  int32_t Width(const std::string& text, int32_t, bool) override {
    return QFontMetrics(ButtonFont()).horizontalAdvance(FromZolText(text));
  }
  int32_t Height(const std::string&, int32_t, bool) override { return QFontMetrics(ButtonFont()).height(); }
};

// The place of Button among the form's plot, link and print buttons, or -1.
int PlotButtonIndex(const TDiagramForm& form, const QPushButton* button) {
  const auto at = std::find(form.PlotButtons.begin(), form.PlotButtons.end(), button);
  return at == form.PlotButtons.end() ? -1 : static_cast<int>(at - form.PlotButtons.begin());
}

// Moving in edit mode: every button of a window goes through this filter.
class ButtonMover : public QObject {
 public:
  explicit ButtonMover(TDiagramForm& form) : QObject(&form), form_(form) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button == nullptr) return false;
    const bool edit = form_.ToolBarShown();
    switch (event->type()) {
      case QEvent::MouseButtonPress: {
        auto* press = static_cast<QMouseEvent*>(event);
        if (!edit) return Act(button, press->button() == Qt::LeftButton);
        if (press->button() == Qt::RightButton) {
          Properties(button);
          return true;
        }
        moving_ = button;
        moved_ = false;
        last_ = press->globalPosition().toPoint();
        button->grabMouse();
        return true;
      }
      case QEvent::MouseMove: {
        if (moving_ != button) return false;
        const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        button->move(button->pos() + now - last_);
        moved_ = moved_ || now != last_;
        last_ = now;
        return true;
      }
      case QEvent::MouseButtonRelease: {
        if (moving_ != button) return edit;
        button->releaseMouse();
        moving_ = nullptr;
        if (moved_) form_.ButtonMoved(button);
        return true;
      }
      case QEvent::KeyPress: {
        // Enter on a focused button is its click.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (edit || (key != Qt::Key_Return && key != Qt::Key_Enter)) return false;
        return Act(button, true);
      }
      default:
        return false;
    }
  }

 private:
  bool Act(QPushButton* button, bool left) {
    if (!left) return false;
    if (const int index = PlotButtonIndex(form_, button); index >= 0) {
      form_.RunPlotButton(static_cast<size_t>(index));
    } else if (button == form_.CalcButton) {
      form_.CalcButtonRun();
    } else if (button == form_.HelpButton) {
      form_.HelpButtonRun();
    } else if (button == form_.SaveButton) {
      form_.SaveInputsRun();
    } else if (button == form_.LoadButton) {
      form_.LoadInputsRun();
    }
    return true;
  }
  void Properties(QPushButton* button) {
    if (RunState.DistributableMode) return;
    if (const int index = PlotButtonIndex(form_, button); index >= 0) {
      form_.ButtonProperties(static_cast<size_t>(index));
    } else {
      form_.OwnButtonProperties(button);
    }
  }

  TDiagramForm& form_;
  QPushButton* moving_ = nullptr;
  bool moved_ = false;
  QPoint last_;
};

// The positions in the list of this window's plot, link and print buttons.
std::vector<size_t> WindowButtons(int32_t window) {
  std::vector<size_t> found;
  const auto& buttons = TheDiagram().Buttons;
  for (size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].OwnerWindow == window) found.push_back(i);
  return found;
}

QIcon ButtonPicture(const DiagramButtonRec& b) {
  if (b.Type == kPlotButton) return b.ShowPicture ? PlotButtonPicture() : QIcon();
  if (b.Type == kPrintButton) return PrintButtonPicture();
  return b.ImageIndex >= 1 ? LinkPicture(b.ImageIndex) : QIcon();
}

// A button is 25 px high unless the author sized it with the keys.
int32_t ButtonHeight(int32_t stored) { return stored > 0 ? stored : kDiagramButtonHeight; }

void PlaceButton(QPushButton* button, const ButtonPlaceRec& place, bool ownOnMain) {
  button->setVisible(place.Visible && ownOnMain);
  button->setText(FromZolText(place.Caption));
  if (place.Left != -999) button->move(place.Left, place.Top);
  ButtonMeasure measure;
  const int width = std::max(place.Width, SizeButtonCaption(measure, place.Caption, !place.ShowPicture));
  button->resize(width, ButtonHeight(place.Height));
}

// The file of a Save or Load Inputs dialog; empty when cancelled.
std::string ChooseInputsFile(QWidget* parent, const std::string& proposed, bool save) {
  if (TDiagramForm::InputsFileHook) return TDiagramForm::InputsFileHook(proposed, save);
  const QString filter = save ? QStringLiteral("Variable Input file (*.VAR *.var)")
                              : QStringLiteral("Variable Input File (*.VAR *.var)");
  const QString chosen = save ? QFileDialog::getSaveFileName(parent, QStringLiteral("Save Diagram Inputs"),
                                                             FileDialogStart(FromZolText(proposed)), filter)
                              : QFileDialog::getOpenFileName(parent, QStringLiteral("Load Diagram Inputs"), FileDialogStart(),
                                                             filter);
  if (save && !chosen.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) return ToZolText(chosen + ".VAR");
  return ToZolText(chosen);
}

// Solves the chosen parametric table (0: every one in tab order) without
// the Solve Table dialog, stopping at the first that fails.
void RunQuietTables(int32_t choice, bool minMax) {
  Calc.QuietCalculation = true;
  const int32_t count = TheTables().TableCount(kParametricTable);
  for (int32_t t = 1; t <= count && ErrCode <= 0; ++t) {
    if (choice != 0 && choice != t) continue;
    TheTables().SelectTable(kParametricTable, t);
    TableStore* store = TableFormOf(kParametricTable);
    if (store == nullptr) break;
    ErrCode = 0;
    HelpContextId = 0;
    CancelFlag = false;
    if (!store->RegisterEdit()) continue;
    TheDriverWindows().CloseFormattedEquations();
    Calc.MinMaxMode = minMax;
    Calc.FirstRun = 1;
    Calc.LastRun = std::max(TableState.RowsPerKind[kParametricTable], 1);
    RunSolveTable();
    if ((store = TableFormOf(kParametricTable)) != nullptr) store->MultipleTableRefresh();
  }
  Calc.QuietCalculation = false;
}

std::vector<std::string> ParametricTitles() {
  std::vector<std::string> titles;
  if (TableFormOf(kParametricTable) == nullptr) return titles;
  for (int32_t t = 1; t <= TheTables().TableCount(kParametricTable); ++t)
    titles.push_back(TheTables().TableName(kParametricTable, t));
  return titles;
}

void ShowLinkRefusal(int32_t message, const std::string& parameter, int32_t kind) {
  ErrParam[1] = parameter;
  ShowMessageKind(GetMessageText(message), kind, true);
}

}  // namespace

QAbstractButton* TDiagramForm::FocusedDiagramButton() const {
  // The window's own focus: it is kept while another window is active.
  QWidget* focused = focusWidget();
  if (focused == nullptr) return nullptr;
  for (QPushButton* b : {CalcButton, HelpButton, SaveButton, LoadButton})
    if (focused == b) return b;
  for (QPushButton* b : PlotButtons)
    if (focused == b) return b;
  return nullptr;
}

void TDiagramForm::ButtonPlaced(QAbstractButton* button) {
  if (auto* pushed = qobject_cast<QPushButton*>(button)) ButtonMoved(pushed);
}

void TDiagramForm::MakeOwnButtons() {
  auto* mover = new ButtonMover(*this);
  const auto make = [&](const char* name, const char* hint) {
    auto* button = new QPushButton(Canvas);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    button->setFont(ButtonFont());
    button->installEventFilter(mover);
    button->hide();
    return button;
  };
  CalcButton = make("CalcButton", "");
  HelpButton = make("HelpButton", "");
  SaveButton = make("SaveButton", "Save Current Inputs");
  LoadButton = make("LoadButton", "Read Input File");
  setProperty("buttonMover", QVariant::fromValue(static_cast<QObject*>(mover)));
}

void TDiagramForm::SyncButtons() {
  if (CalcButton == nullptr) MakeOwnButtons();
  // The main window keeps the child windows in step with the hot areas.
  static bool syncing = false;
  if (this == DiagramForm() && !syncing) {
    syncing = true;
    SyncHotAreaWindows();
    syncing = false;
  }
  DiagramContent& content = TheDiagram();
  DiagramWindowRec& window = content.Window(WindowNumber);
  PlaceButton(CalcButton, window.Calculate, true);
  CalcButton->setIcon(window.Calculate.ShowPicture ? CalcButtonPicture(window.CalculateAction) : QIcon());
  PlaceButton(HelpButton, window.Help, true);
  HelpButton->setIcon(window.Help.ShowPicture ? HelpButtonPicture() : QIcon());
  const DiagramWindowRec& main = content.Window(0);
  PlaceButton(SaveButton, main.Save, WindowNumber == 0);
  PlaceButton(LoadButton, main.Load, WindowNumber == 0);

  const std::vector<size_t> mine = WindowButtons(WindowNumber);
  auto* mover = property("buttonMover").value<QObject*>();
  while (PlotButtons.size() > mine.size()) {
    // The button may be the one whose press emptied the list (a link that
    // opened another document): it goes once its events are done.
    PlotButtons.back()->hide();
    PlotButtons.back()->deleteLater();
    PlotButtons.pop_back();
  }
  while (PlotButtons.size() < mine.size()) {
    auto* button = new QPushButton(Canvas);
    button->setObjectName(QStringLiteral("TPlotButton"));
    button->setFont(ButtonFont());
    button->installEventFilter(mover);
    PlotButtons.push_back(button);
  }
  for (size_t i = 0; i < mine.size(); ++i) {
    const DiagramButtonRec& b = content.Buttons[mine[i]];
    QPushButton* button = PlotButtons[i];
    button->setText(FromZolText(b.Caption));
    button->setIcon(ButtonPicture(b));
    button->setGeometry(b.Left, b.Top, std::max(b.Width, 1), ButtonHeight(b.Height));
    button->setVisible(b.Visible);
  }
}

void TDiagramForm::ButtonMoved(QPushButton* button) {
  DiagramContent& content = TheDiagram();
  DiagramWindowRec& window = content.Window(WindowNumber);
  const QRect place = button->geometry();
  if (const int index = PlotButtonIndex(*this, button); index >= 0) {
    DiagramButtonRec& b = content.Buttons[WindowButtons(WindowNumber)[static_cast<size_t>(index)]];
    b.Left = place.x(), b.Top = place.y();
    b.Width = place.width(), b.Height = place.height();
  } else {
    ButtonPlaceRec* own = button == CalcButton   ? &window.Calculate
                          : button == HelpButton ? &window.Help
                          : button == SaveButton ? &content.Window(0).Save
                                                 : &content.Window(0).Load;
    own->Left = place.x(), own->Top = place.y();
    own->Width = place.width(), own->Height = place.height();
  }
  RunState.DocumentSaved = false;
  Canvas->update();
}

// ---- Creating and editing ----

namespace {

// What an accepted button dialog sets of its button.
void TakeButtonDialog(const TDiagPlotButtonDlg& dialog, DiagramButtonRec& b) {
  b.Tag = dialog.PlotNumber();
  b.Caption = dialog.Caption();
  b.ShowPicture = dialog.ShowPicture();
}

void TakeButtonDialog(const TDiagLinkButtonDlg& dialog, DiagramButtonRec& b) {
  b.LinkKind = dialog.LinkKind();
  b.ImageIndex = dialog.ImageIndex();
  b.ShowPicture = b.ImageIndex >= 1;
  b.Caption = dialog.Caption();
  b.Target = dialog.Target();
}

// A new button of Type on Window from the accepted Dialog, at (10, 10) and
// as wide as its caption needs.
template <typename Dialog>
void AddNewButton(uint8_t type, const Dialog& dialog, int32_t window) {
  DiagramButtonRec b;
  b.Type = type;
  TakeButtonDialog(dialog, b);
  b.OwnerWindow = window;
  b.Left = b.Top = 10;
  ButtonMeasure measure;
  b.Width = SizeButtonCaption(measure, b.Caption, !b.ShowPicture);
  TheDiagram().Buttons.push_back(b);
  RunState.DocumentSaved = false;
}

// The child windows a link button may open, in hot-area order.
std::vector<std::string> HotAreaNames() {
  std::vector<std::string> names;
  for (const HotAreaRec& area : TheDiagram().HotAreas) names.push_back(area.Name);
  return names;
}

}  // namespace

void TDiagramForm::PlotButtonClick() {
  if (!PlotsState.PlotList.empty()) {
    TDiagPlotButtonDlg dialog(this, -1, "", true);
    if (dialog.exec() == QDialog::Accepted) AddNewButton(kPlotButton, dialog, WindowNumber);
  }
  UnselectAll(TheDiagram(), WindowNumber, Selection);
  SyncButtons();
  Canvas->update();
}

void TDiagramForm::ZOLLinkClick() {
  TDiagLinkButtonDlg dialog(this, -1, 2, "", "", HotAreaNames());
  dialog.setWindowTitle(QStringLiteral("Link"));
  if (dialog.exec() == QDialog::Accepted) AddNewButton(kLinkButton, dialog, WindowNumber);
  UnselectAll(TheDiagram(), WindowNumber, Selection);
  SyncButtons();
  Canvas->update();
}

void TDiagramForm::MakePrintButtonClick() {
  ButtonMeasure measure;
  const QSize client = Scroller->viewport()->size();
  TogglePrintButton(TheDiagram(), measure, WindowNumber, client.width(), client.height());
  SyncButtons();
  Canvas->update();
}

void TDiagramForm::ButtonProperties(size_t index) {
  DiagramContent& content = TheDiagram();
  UnselectAll(content, 0, Selection);
  const std::vector<size_t> mine = WindowButtons(WindowNumber);
  if (index >= mine.size()) return;
  const size_t at = mine[index];
  DiagramButtonRec& b = content.Buttons[at];
  ButtonMeasure measure;
  int result = QDialog::Rejected;
  if (b.Type == kPlotButton) {
    if (PlotsState.PlotList.empty()) return;
    TDiagPlotButtonDlg dialog(this, b.Tag, b.Caption, b.ShowPicture);
    result = dialog.exec();
    if (result == QDialog::Accepted) TakeButtonDialog(dialog, b);
  } else if (b.Type == kLinkButton) {
    TDiagLinkButtonDlg dialog(this, b.LinkKind, b.ImageIndex, b.Target, b.Caption, HotAreaNames());
    result = dialog.exec();
    if (result == QDialog::Accepted) TakeButtonDialog(dialog, b);
  } else {
    bool ok = false;
    const std::string caption = ToZolText(AskButtonCaption(this, kMsgPrintCaptionTitle, b.Caption, ok));
    if (ok) {
      b.Caption = caption;
      result = QDialog::Accepted;
    }
  }
  if (result == kDeleteResult) {
    content.Buttons.erase(content.Buttons.begin() + static_cast<std::ptrdiff_t>(at));
    RunState.DocumentSaved = false;
  } else if (result == QDialog::Accepted) {
    WidenButton(measure, content.Buttons[at]);
    RunState.DocumentSaved = false;
  }
  SyncButtons();
}

void TDiagramForm::OwnButtonProperties(QPushButton* button) {
  DiagramContent& content = TheDiagram();
  DiagramWindowRec& window = content.Window(WindowNumber);
  ButtonMeasure measure;
  if (button == CalcButton) {
    const std::vector<std::string> tables = ParametricTitles();
    TCalcButtonDlg dialog(this, window.Calculate.Caption, window.CalculateAction, window.Calculate.ShowPicture,
                          window.SkipConfirmations, window.CalculateTable, tables);
    const int result = dialog.exec();
    if (result == kAbortResult) {
      window.Calculate.Visible = false;
      window.Calculate.Caption = "Calculate";
      window.CalculateAction = 0;
      window.Calculate.ShowPicture = false;
      RunState.DocumentSaved = false;
    } else if (result == QDialog::Accepted) {
      window.CalculateAction = dialog.Action();
      window.CalculateTable = dialog.TableChoice();
      window.SkipConfirmations = dialog.Skip();
      window.Calculate.Caption = dialog.Caption();
      // A button without a caption would be invisible: it shows its picture.
      window.Calculate.ShowPicture = dialog.ShowPicture() || window.Calculate.Caption.empty();
      window.Calculate.Width =
          std::max(button->width(), SizeButtonCaption(measure, window.Calculate.Caption, !window.Calculate.ShowPicture));
      RunState.DocumentSaved = false;
    }
  } else if (button == HelpButton) {
    const int width = button->width();
    HelpButtonSetup();
    window.Help.Width = std::max(window.Help.Width, width);
  } else {
    const bool save = button == SaveButton;
    ButtonPlaceRec& place = save ? content.Window(0).Save : content.Window(0).Load;
    bool ok = false;
    const std::string caption =
        ToZolText(AskButtonCaption(this, save ? kMsgSaveCaptionTitle : kMsgLoadCaptionTitle, place.Caption, ok));
    if (ok) {
      if (save && caption.empty()) {
        place.Visible = false;
      } else {
        place.Caption = caption;
        place.Width = std::max(place.Width, SizeButtonCaption(measure, caption, true));
      }
      RunState.DocumentSaved = false;
    }
  }
  SyncButtons();
  Canvas->update();
}

// Shows or hides one of the window's own buttons, kept inside the client.
// Only the Calculate button's presence changes what the document does; the
// Help, Save and Load buttons come and go without marking it changed.
static void ToggleOwnButton(TDiagramForm& form, ButtonPlaceRec& place, bool marksChanged) {
  place.Visible = !place.Visible;
  const QSize client = form.Scroller->viewport()->size();
  ButtonMeasure measure;
  if (place.Left == -999 || place.Left < 0) place.Left = place.Left == -999 ? 10 : 0;
  if (place.Top == -999 || place.Top < 0) place.Top = place.Top == -999 ? 10 : 0;
  if (place.Left > client.width()) {
    place.Width = SizeButtonCaption(measure, place.Caption, !place.ShowPicture);
    place.Left = client.width() - place.Width;
  }
  if (place.Top > client.height()) place.Top = client.height() - kDiagramButtonHeight;
  place.Height = kDiagramButtonHeight;
  if (marksChanged) RunState.DocumentSaved = false;
  form.SyncButtons();
  form.Canvas->update();
}

void TDiagramForm::MakeCalcButtonClick() { ToggleOwnButton(*this, TheDiagram().Window(WindowNumber).Calculate, true); }
void TDiagramForm::MakeSaveButtonClick() { ToggleOwnButton(*this, TheDiagram().Window(0).Save, false); }
void TDiagramForm::MakeLoadButtonClick() { ToggleOwnButton(*this, TheDiagram().Window(0).Load, false); }

void TDiagramForm::AddHelpBtnClick() {
  ButtonPlaceRec& help = TheDiagram().Window(WindowNumber).Help;
  ToggleOwnButton(*this, help, false);
  if (help.Visible) HelpButtonSetup();
}

void TDiagramForm::HelpButtonSetup() {
  DiagramWindowRec& window = TheDiagram().Window(WindowNumber);
  THelpButtonInfoDlg dialog(this, window.Help.Caption, window.HelpFile, window.Help.ShowPicture);
  if (dialog.exec() == QDialog::Accepted) {
    window.Help.Caption = dialog.Caption();
    std::string file = dialog.FileName();
    file.erase(0, file.find_first_not_of(' '));
    file.erase(file.find_last_not_of(' ') + 1);
    if (file.empty()) {
      window.Help.Visible = false;
    } else {
      window.HelpFile = file;
    }
    window.Help.ShowPicture = dialog.ShowPicture();
    RunState.DocumentSaved = false;
  }
  ButtonMeasure measure;
  window.Help.Width = SizeButtonCaption(measure, window.Help.Caption, !window.Help.ShowPicture);
  SyncButtons();
}

// ---- Run mode ----

void TDiagramForm::RunPlotButton(size_t index) {
  DiagramContent& content = TheDiagram();
  UnselectAll(content, 0, Selection);
  const std::vector<size_t> mine = WindowButtons(WindowNumber);
  if (index >= mine.size()) return;
  const DiagramButtonRec b = content.Buttons[mine[index]];
  if (b.Type == kPlotButton) {
    if (b.Tag < 1 || b.Tag > static_cast<int32_t>(PlotsState.PlotList.size())) return;
    PlotWindowModel& plots = ThePlotWindow();
    plots.TabIndex = b.Tag - 1;
    plots.PlotTabControlChange();
    if (plots.Hooks.Show) plots.Hooks.Show();
    if (TPlotForm* form = PlotForm()) {
      form->raise();
      form->SetReturnWindow(this);
    }
    return;
  }
  if (b.Type == kPrintButton) {
    PrintState.PreviewActive = false;
    PrintState.Printing = true;
    const std::string name = ZolTextFromPath(MainDocument.DocumentName);
    if (BeginPrint(name.empty() ? "(Untitled)" : name, 1)) {
      AdvanceLines(1);
      Print();
    }
    EndPrint();
    PrintState.Printing = false;
    Canvas->update();
    return;
  }
  switch (b.LinkKind) {
    case kLinkProgram:
      ExecuteFile(b.Target);
      break;
    case kLinkDocument: {
      std::filesystem::path found;
      if (!FindFileOnPath(PathFromZolText(b.Target), &found)) {
        ShowLinkRefusal(kMsgFileNotFound, b.Target, kKindWarning);
      } else if (CanClear() && !OpenFileName(found)) {
        ShowReadError();
      }
      break;
    }
    case kLinkEmbedded:
      if (!RunState.DistributableMode || !DocumentCommandHooks.OpenEmbeddedDocument) {
        ShowLinkRefusal(kMsgEmbeddedOutside, b.Target, kKindWarning);
      } else {
        DocumentCommandHooks.OpenEmbeddedDocument(std::atoi(b.Target.c_str()));
      }
      break;
    case kLinkChildWindow: {
      SyncHotAreaWindows();
      const int32_t n = std::atoi(b.Target.c_str());
      if (n >= 1 && n <= static_cast<int32_t>(content.HotAreas.size())) ShowRaised(content.HotAreas[n - 1].Window);
      break;
    }
    case kLinkMacro:
      RunMacroLink(b.Target);
      break;
    default:
      break;
  }
}

void TDiagramForm::CalcButtonRun() {
  const DiagramWindowRec window = TheDiagram().Window(WindowNumber);
  if (FrameWindows.ZOL_D == nullptr) return;
  ErrCode = 0;
  HelpContextId = 0;
  const bool tables = window.CalculateAction == 1 || window.CalculateAction == 3;
  const bool minMax = window.CalculateAction >= 2;
  if (tables && window.SkipConfirmations && TableFormOf(1) != nullptr) {
    RunQuietTables(window.CalculateTable, minMax);
  } else if (tables) {
    Calc.QuietCalculation = false;
    FrameWindows.ZOL_D->RunCommand(minMax ? QStringLiteral("MinMaxTable1") : QStringLiteral("SolveTable1"));
  } else {
    Calc.QuietCalculation = window.SkipConfirmations;
    FrameWindows.ZOL_D->RunCommand(minMax ? QStringLiteral("MinMax1") : QStringLiteral("Solve1"));
    Calc.QuietCalculation = false;
  }
  raise();
  InvalidateAllWindows();
}

void TDiagramForm::HelpButtonRun() {
  const DiagramWindowRec& window = TheDiagram().Window(WindowNumber);
  const std::filesystem::path file = PathFromZolText(window.HelpFile);
  if (!file.has_parent_path()) {
    std::error_code error;
    const std::filesystem::path folder = RunState.DistributableMode
                                             ? Program.ProgramDir
                                             : std::filesystem::path(MainDocument.DocumentName).parent_path();
    if (!folder.empty()) std::filesystem::current_path(folder, error);
  }
  std::filesystem::path found;
  if (!FindFileOnPath(file, &found)) {
    ShowLinkRefusal(kMsgFileNotFound, window.HelpFile, kKindError);
    return;
  }
  ShowHelpWindow(this, found, ToZolText(windowTitle()));
}

void TDiagramForm::SaveInputsRun() {
  UnloadHide();
  UpdateGuesses(-1);
  const std::string document = SavedInputsDocumentName();
  const std::string proposed = ProposedInputsName(document);
  const std::string chosen = ChooseInputsFile(this, proposed, true);
  if (!chosen.empty() && MainProblem != nullptr) {
    const std::filesystem::path file = PathFromZolText(chosen);
    AddSearchDir(file.parent_path());
    WriteSavedInputs(*MainProblem, file, document);
  }
  Canvas->update();
}

void TDiagramForm::LoadInputsRun() {
  const std::string chosen = ChooseInputsFile(this, "", false);
  std::filesystem::path found;
  if (chosen.empty() || !FindFileOnPath(PathFromZolText(chosen), &found)) return;
  AddSearchDir(found.parent_path());
  CurrentProblem = MainProblem;
  // A field still being edited is committed first: its value becomes its
  // variable's guess, which the file then replaces.
  UnloadHide();
  ReadVarInfoFile(ZolTextFromPath(found), true, true);
  ErrCode = 0;
  UpdateInputs(InputSource::Guesses);
  InvalidateAllWindows();
}
