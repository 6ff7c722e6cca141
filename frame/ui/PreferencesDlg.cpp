#include "frame/ui/PreferencesDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "foundation/DrawingFonts.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "frame/ChildWindows.h"
#include "frame/Defaults.h"
#include "frame/PreferencesRules.h"
#include "foundation/ui/DrawingLayer.h"
#include "frame/ui/EquationForm.h"
#include "foundation/ui/GForm.h"
#include "frame/ui/MainWindow.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"
#include "language/ProblemDisposal.h"
#include "foundation/UnitSettings.h"
#include "platform/qt/QtPlatform.h"
#include "plots/ui/ObjectDlgParts.h"
#include "results/ui/SolutionForm.h"
#include "tables/ui/TableForm.h"

namespace {

const char* const kScreenFonts[] = {"MS Sans Serif", "Arial", "Times New Roman", "Courier New",
                                    "MS LineDraw", "Century SchoolBk", "Bookman Old Style", "System"};
const char* const kPrinterFonts[] = {"Default", "Arial", "Times New Roman", "Courier New",
                                     "Symbol", "Century Schoolbook", "Bookman Old Style", "MS Sans Serif"};
const char* const kResolutions[] = {"default", "100 dpi", "300 dpi", "600 dpi", "1200 dpi"};
const char* const kPages[] = {"Options", "General", "Equations", "Printer", "Plots", "Complex", "Directories"};

QCheckBox* Check(QWidget* page, QLayout* layout, const char* name, const char* caption, bool ticked) {
  auto* box = new QCheckBox(QLatin1String(caption), page);
  box->setObjectName(QLatin1String(name));
  box->setChecked(ticked);
  layout->addWidget(box);
  return box;
}

QComboBox* Combo(QWidget* page, const char* name, std::initializer_list<const char*> items, int index) {
  auto* box = new QComboBox(page);
  box->setObjectName(QLatin1String(name));
  for (const char* item : items) box->addItem(QLatin1String(item));
  box->setCurrentIndex(std::clamp(index, 0, box->count() - 1));
  return box;
}

// A list of font names, each shown in the face the system puts in its place.
template <size_t N>
QComboBox* FontCombo(QWidget* page, const char* name, const char* const (&faces)[N], int index) {
  auto* box = new QComboBox(page);
  box->setObjectName(QLatin1String(name));
  for (const char* face : faces) {
    box->addItem(QLatin1String(face));
    box->setItemData(box->count() - 1, QFont(QLatin1String(face)), Qt::FontRole);
  }
  box->setCurrentIndex(std::clamp(index, 0, box->count() - 1));
  return box;
}

// Colours 0 to 15 as swatches.
QComboBox* ColourCombo(QWidget* page, const char* name, int index) {
  auto* box = new QComboBox(page);
  box->setObjectName(QLatin1String(name));
  for (int i = 0; i < 16; ++i) {
    QPixmap swatch(32, 12);
    swatch.fill(Qt::white);
    QPainter painter(&swatch);
    painter.fillRect(1, 1, 30, 10, QColorByNumber(i));
    box->addItem(QIcon(swatch), QString());
  }
  box->setCurrentIndex(std::clamp(index, 0, 15));
  return box;
}

// Up and down buttons that step Value within its limits, then run Changed.
QWidget* Spinner(QWidget* page, int32_t& value, int32_t low, int32_t high, std::function<void()> changed) {
  auto* pair = new QWidget(page);
  auto* layout = new QVBoxLayout(pair);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (int step : {1, -1}) {
    auto* button = new QToolButton(pair);
    button->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
    button->setObjectName(step > 0 ? QStringLiteral("Up") : QStringLiteral("Down"));
    QObject::connect(button, &QToolButton::clicked, pair, [&value, low, high, step, changed] {
      value = std::clamp(value + step, low, high);
      changed();
    });
    layout->addWidget(button);
  }
  return pair;
}

QLabel* NumberBox(QWidget* page, const char* name) {
  auto* box = new QLabel(page);
  box->setObjectName(QLatin1String(name));
  box->setStyleSheet(QStringLiteral("background: white; border: 1px solid black; padding: 2px;"));
  box->setMinimumWidth(60);
  return box;
}

}  // namespace

TPreferencesDlg::TPreferencesDlg(QWidget* parent, QTimer* autoSaveTimer)
    : QDialog(parent), autoSaveTimer_(autoSaveTimer) {
  RunState.DialogOpen = true;
  setObjectName(QStringLiteral("PreferencesDlg"));
  setWindowTitle(QStringLiteral("Preferences"));
  setProperty("helpTopic", kHelpPreferences);
  const PreferencesRec& p = Preferences;
  pages_ = new QStackedWidget(this);
  auto page = [this](const char* name) {
    auto* widget = new QWidget(pages_);
    widget->setObjectName(QLatin1String(name));
    pages_->addWidget(widget);
    return widget;
  };

  QWidget* options = page("OptionsPage");
  auto* o = new QVBoxLayout(options);
  AllowEqualB = Check(options, o, "AllowEqualB", "Allow = in function/procedure equations", p.AllowEqualInRoutines);
  HideSolutionB = Check(options, o, "HideSolutionB", "Hide Solution window after change", p.HideSolution);
  TableSumRowB = Check(options, o, "TableSumRowB", "Include a Sum row in the Parametric table", p.TableSumRow);
  UseArrayWindowB = Check(options, o, "UseArrayWindowB", "Place array variables in the Arrays Window", p.UseArrayWindow);
  WarningsB = Check(options, o, "WarningsB", "Display warning messages", p.ShowWarnings);
  FileListBox = Check(options, o, "FileListBox", "Maintain list of most recent files in File menu", false);
  LocalVarsB = Check(options, o, "LocalVarsB", "Show function/procedure/module values", p.ShowLocalValues);
  SpeedbarCB = Check(options, o, "SpeedbarCB", "Display menu speedbar", false);
  auto* autosave = new QHBoxLayout;
  AutosaveCB = new QCheckBox(QStringLiteral("Autosave every"), options);
  AutosaveCB->setObjectName(QStringLiteral("AutosaveCB"));
  MinuteEd = new QLineEdit(options);
  MinuteEd->setObjectName(QStringLiteral("MinuteEd"));
  autosave->addWidget(AutosaveCB);
  autosave->addWidget(MinuteEd);
  autosave->addWidget(new QLabel(QStringLiteral("minutes"), options));
  o->addLayout(autosave);

  QWidget* general = page("GeneralPage");
  auto* g = new QFormLayout(general);
  SFontBox = FontCombo(general, "SFontBox", kScreenFonts, p.DisplayFont);
  SizeSBox = Combo(general, "SizeSBox", {"Default", "8", "10", "12", "14", "18", "24"}, p.DisplayFontSize);
  g->addRow(QStringLiteral("Font"), SFontBox);
  g->addRow(QStringLiteral("Size"), SizeSBox);
  subscriptsB = new QCheckBox(QStringLiteral("Display subscripts and Greek symbols"), general);
  subscriptsB->setObjectName(QStringLiteral("subscriptsB"));
  subscriptsB->setChecked(p.ShowSubscripts != 0);
  g->addRow(subscriptsB);
  EnteredTableColorBox = ColourCombo(general, "EnteredTableColorBox", p.EnteredTableColor);
  CalculatedTableColorBox = ColourCombo(general, "CalculatedTableColorBox", p.CalculatedTableColor);
  EnteredTableStyleBox = Combo(general, "EnteredTableStyleBox", {"plain", "italic", "bold"}, p.EnteredTableStyle);
  CalculatedTableStyleBox = Combo(general, "CalculatedTableStyleBox", {"plain", "italic", "bold"}, p.CalculatedTableStyle);
  g->addRow(QStringLiteral("Entered table values"), EnteredTableColorBox);
  g->addRow(QString(), EnteredTableStyleBox);
  g->addRow(QStringLiteral("Calculated table values"), CalculatedTableColorBox);
  g->addRow(QString(), CalculatedTableStyleBox);

  QWidget* equations = page("EquationsPage");
  auto* e = new QFormLayout(equations);
  const std::initializer_list<const char*> cases = {"as typed", "in lower case", "in upper case"};
  FuncNamesBox = Combo(equations, "FuncNamesBox", cases, p.FunctionNameCase);
  KeywordBox = Combo(equations, "KeywordBox", cases, p.KeywordCase);
  e->addRow(QStringLiteral("Function names"), FuncNamesBox);
  e->addRow(QStringLiteral("Keywords"), KeywordBox);
  UniformcaseB = new QCheckBox(QStringLiteral("Display uniform case for variable names"), equations);
  UniformcaseB->setObjectName(QStringLiteral("UniformcaseB"));
  UniformcaseB->setChecked(p.UniformCase != 0);
  WordwrapB = new QCheckBox(QStringLiteral("Wrap long lines in the Equations window"), equations);
  WordwrapB->setObjectName(QStringLiteral("WordwrapB"));
  WordwrapB->setChecked(p.WordWrap != 0);
  ShowLineBreakB = new QCheckBox(QStringLiteral("Display line-break indicator"), equations);
  ShowLineBreakB->setObjectName(QStringLiteral("ShowLineBreakB"));
  ShowLineBreakB->setChecked(p.ShowLineBreak != 0);
  e->addRow(UniformcaseB);
  e->addRow(WordwrapB);
  e->addRow(ShowLineBreakB);
  const std::initializer_list<const char*> commentStyles = {"plain", "italic", "bold", "underline"};
  CommentColorBox1 = ColourCombo(equations, "CommentColorBox1", p.CommentColor[0]);
  CommentStyleBox1 = Combo(equations, "CommentStyleBox1", commentStyles, p.CommentStyle[0]);
  CommentColorBox2 = ColourCombo(equations, "CommentColorBox2", p.CommentColor[1]);
  CommentStyleBox2 = Combo(equations, "CommentStyleBox2", commentStyles, p.CommentStyle[1]);
  // The two kinds differ by a "!" after the opening brace or quote, not by
  // the delimiter: a quote comment takes the first kind's look like a brace
  // comment does.
  e->addRow(QStringLiteral("{Comments} \"Comments\""), CommentColorBox1);
  e->addRow(QString(), CommentStyleBox1);
  e->addRow(QStringLiteral("{!Comments} \"!Comments\""), CommentColorBox2);
  e->addRow(QString(), CommentStyleBox2);
  connect(WordwrapB, &QCheckBox::toggled, ShowLineBreakB, &QCheckBox::setEnabled);

  QWidget* printer = page("PrinterPage");
  auto* pr = new QFormLayout(printer);
  PFontBox = FontCombo(printer, "PFontBox", kPrinterFonts, p.PrinterFont);
  SizePBox = Combo(printer, "SizePBox", {"Default", "9", "10", "11", "12", "14", "16"}, p.PrinterFontSize);
  PSpacingBox = Combo(printer, "PSpacingBox", {"Single", "1.5", "Double"}, p.PrintLineSpacing);
  const std::initializer_list<const char*> printedStyles = {"plain", "bold", "italic", "underline"};
  PCommentsBox1 = Combo(printer, "PCommentsBox1", printedStyles, p.PrintedCommentStyle[0]);
  PCommentsBox2 = Combo(printer, "PCommentsBox2", printedStyles, p.PrintedCommentStyle[1]);
  PEnteredHiliteTableBox = Combo(printer, "PEnteredHiliteTableBox", {"plain", "bold", "italic"}, p.PrintedEnteredTableStyle);
  PCalcHiliteTableBox = Combo(printer, "PCalcHiliteTableBox", {"plain", "bold", "italic"}, p.PrintedCalculatedTableStyle);
  pr->addRow(QStringLiteral("Font"), PFontBox);
  pr->addRow(QStringLiteral("Size"), SizePBox);
  pr->addRow(QStringLiteral("Spacing"), PSpacingBox);
  pr->addRow(QStringLiteral("{Comments}"), PCommentsBox1);
  pr->addRow(QStringLiteral("\"Comments\""), PCommentsBox2);
  pr->addRow(QStringLiteral("Entered table values"), PEnteredHiliteTableBox);
  pr->addRow(QStringLiteral("Calculated table values"), PCalcHiliteTableBox);

  QWidget* plots = page("PlotsPage");
  auto* pl = new QGridLayout(plots);
  PWidth = new QLineEdit(plots);
  PWidth->setObjectName(QStringLiteral("PWidth"));
  PHeight = new QLineEdit(plots);
  PHeight->setObjectName(QStringLiteral("PHeight"));
  WidthUnits = new QLabel(plots);
  HeightUnits = new QLabel(plots);
  pl->addWidget(new QLabel(QStringLiteral("Width"), plots), 0, 0);
  pl->addWidget(PWidth, 0, 1);
  pl->addWidget(Spinner(plots, SpinWidth, 1, kPlotPixelsMax, [this] { UpdateSize(); }), 0, 2);
  pl->addWidget(WidthUnits, 0, 3);
  pl->addWidget(new QLabel(QStringLiteral("Height"), plots), 1, 0);
  pl->addWidget(PHeight, 1, 1);
  pl->addWidget(Spinner(plots, SpinHeight, kPlotPixelsMin, kPlotPixelsMax, [this] { UpdateSize(); }), 1, 2);
  pl->addWidget(HeightUnits, 1, 3);
  PlotFontBox = FontCombo(plots, "PlotFontBox", kPlotFontNames, p.PlotTextFonts[1]);
  PlotFontSize = new QLineEdit(plots);
  PlotFontSize->setObjectName(QStringLiteral("PlotFontSize"));
  pl->addWidget(PlotFontBox, 2, 0, 1, 2);
  pl->addWidget(PlotFontSize, 2, 2);
  pl->addWidget(Spinner(plots, SpinSize, kPlotFontSizeMin, kPlotFontSizeMax,
                        [this] { PlotFontSize->setText(QString::number(SpinSize)); }), 2, 3);
  bool bold = false, italic = false, underline = false;
  UnpackTextStyle(p.PlotTextStyles[1], bold, italic, underline);
  auto* styles = new QHBoxLayout;
  BoldBox = Check(plots, styles, "BoldBox", "Bold", bold);
  ItalicBox = Check(plots, styles, "ItalicBox", "Italic", italic);
  GridCheckBox = Check(plots, styles, "GridCheckBox", "Gridlines", p.PlotGrid >= 0);
  pl->addLayout(styles, 3, 0, 1, 4);
  Borderthin = new QRadioButton(QStringLiteral("thin"), plots);
  Borderthin->setObjectName(QStringLiteral("Borderthin"));
  BorderThick = new QRadioButton(QStringLiteral("thick"), plots);
  BorderThick->setObjectName(QStringLiteral("BorderThick"));
  (p.ThickPlotBorder != 0 ? BorderThick : Borderthin)->setChecked(true);
  pl->addWidget(Borderthin, 4, 0);
  pl->addWidget(BorderThick, 4, 1);
  MajorBox = NumberBox(plots, "PaintMajor");
  MinorBox = NumberBox(plots, "PaintMinor");
  ResolutionBox = NumberBox(plots, "PaintResolution");
  auto repaintBoxes = [this] {
    MajorBox->setText(QString::number(SpinMajor));
    MinorBox->setText(QString::number(SpinMinor));
    ResolutionBox->setText(QLatin1String(kResolutions[std::clamp(SpinResolution, 0, 4)]));
  };
  pl->addWidget(new QLabel(QStringLiteral("Major ticks"), plots), 5, 0);
  pl->addWidget(MajorBox, 5, 1);
  pl->addWidget(Spinner(plots, SpinMajor, -10, 10, repaintBoxes), 5, 2);
  pl->addWidget(new QLabel(QStringLiteral("Minor ticks"), plots), 6, 0);
  pl->addWidget(MinorBox, 6, 1);
  pl->addWidget(Spinner(plots, SpinMinor, -10, 10, repaintBoxes), 6, 2);
  pl->addWidget(new QLabel(QStringLiteral("Resolution "), plots), 7, 0);
  pl->addWidget(ResolutionBox, 7, 1);
  pl->addWidget(Spinner(plots, SpinResolution, 0, 4, repaintBoxes), 7, 2);
  auto* copies = new QHBoxLayout;
  ColorCB = Check(plots, copies, "ColorCB", "Copy in color", p.CopyInColor);
  BitmapCB = Check(plots, copies, "BitmapCB", "Copy as bitmap", p.CopyAsBitmap);
  pl->addLayout(copies, 8, 0, 1, 4);

  QWidget* complex = page("ComplexPage");
  auto* c = new QVBoxLayout(complex);
  doComplexBox = Check(complex, c, "doComplexBox", "Do complex algebra", p.ComplexMode);
  ibutton = new QRadioButton(QStringLiteral("i"), complex);
  ibutton->setObjectName(QStringLiteral("ibutton"));
  jbutton = new QRadioButton(QStringLiteral("j"), complex);
  jbutton->setObjectName(QStringLiteral("jbutton"));
  (p.ImaginaryJ != 0 ? jbutton : ibutton)->setChecked(true);
  c->addWidget(ibutton);
  c->addWidget(jbutton);

  QWidget* directories = page("DirectoriesPage");
  auto* d = new QGridLayout(directories);
  const char* folderNames[3] = {"DefaultFileDirEdit", "UserlibDirEdit", "MacroFolderEdit"};
  const char* folderLabels[3] = {"Default file folder", "User library folder", "Macro file folder"};
  const char* browseTitles[3] = {"Select Default File Folder", "Select User Library Folder", "Select Macro File Folder"};
  for (int i = 0; i < 3; ++i) {
    FolderEdits[i] = new QLineEdit(directories);
    FolderEdits[i]->setObjectName(QLatin1String(folderNames[i]));
    BrowseButtons[i] = new QPushButton(QStringLiteral("Browse"), directories);
    BrowseButtons[i]->setObjectName(QStringLiteral("Browse%1").arg(i + 1));
    d->addWidget(new QLabel(QLatin1String(folderLabels[i]), directories), 2 * i, 0, 1, 2);
    d->addWidget(FolderEdits[i], 2 * i + 1, 0);
    d->addWidget(BrowseButtons[i], 2 * i + 1, 1);
    QLineEdit* edit = FolderEdits[i];
    const QString title = QLatin1String(browseTitles[i]);
    connect(BrowseButtons[i], &QPushButton::clicked, this, [this, edit, title] {
      const QString folder = QFileDialog::getExistingDirectory(this, title, edit->text());
      if (!folder.isEmpty()) edit->setText(folder);
    });
  }

  TabSet = new QTabBar(this);
  TabSet->setObjectName(QStringLiteral("TabSet"));
  for (const char* caption : kPages) TabSet->addTab(QLatin1String(caption));
  connect(TabSet, &QTabBar::currentChanged, pages_, &QStackedWidget::setCurrentIndex);
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  StoreBtn = new QPushButton(QStringLiteral("Store"), this);
  StoreBtn->setObjectName(QStringLiteral("Store"));
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(StoreBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(TabSet);
  layout->addLayout(buttons);

  // A folder that cannot be written keeps the program's files as they are.
  if (!Program.ProgramDirWritable) {
    StoreBtn->hide();
    FileListBox->setEnabled(false);
    for (int i = 0; i < 3; ++i) {
      FolderEdits[i]->setEnabled(false);
      BrowseButtons[i]->setEnabled(false);
    }
  }

  // The entry checks run as an edit is left, unless for Cancel.
  auto onLeave = [this](QLineEdit* edit, std::function<bool()> check) {
    connect(edit, &QLineEdit::editingFinished, this, [this, check] {
      if (!CancelBtn->hasFocus() && isVisible()) check();
    });
  };
  onLeave(PWidth, [this] { return PWidthExit(); });
  onLeave(PHeight, [this] { return PHeightExit(); });
  onLeave(PlotFontSize, [this] { return PlotFontSizeExit(); });
  connect(MinuteEd, &QLineEdit::editingFinished, this, [this] { MinuteEdExit(); });
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    if (!PWidthExit() || !PHeightExit() || !PlotFontSizeExit()) return;
    OKBtnClick();
    accept();
  });
  connect(StoreBtn, &QPushButton::clicked, this, [this] {
    if (!PWidthExit() || !PHeightExit() || !PlotFontSizeExit()) return;
    OKBtnClick();
    DefaultPreferences = Preferences;
    SaveDefaults();
    accept();
  });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  FormActivate();
  repaintBoxes();
}

TPreferencesDlg::~TPreferencesDlg() { RunState.DialogOpen = false; }

void TPreferencesDlg::FormActivate() {
  PreferencesRec& p = Preferences;
  p.CopyResolution = static_cast<int16_t>(std::clamp<int32_t>(p.CopyResolution, 0, 4));
  if (p.AutoSaveMinutes < 0 || p.AutoSaveMinutes >= 1000) p.AutoSaveMinutes = 0;
  working_ = p;
  AutosaveCB->setChecked(p.AutoSaveMinutes > 0);
  MinuteEd->setText(QString::number(p.AutoSaveMinutes));
  FileListBox->setChecked(p.RecentFileCount > 0 && Program.ProgramDirWritable);
  SpeedbarCB->setChecked(p.SpeedBarHidden == 0);
  ShowLineBreakB->setEnabled(WordwrapB->isChecked());
  SpinWidth = p.PlotWidth;
  SpinHeight = p.PlotHeight;
  SpinSize = p.PlotTextSizes[1];
  SpinMajor = p.MajorTickSize;
  SpinMinor = p.MinorTickSize;
  SpinResolution = p.CopyResolution;
  PlotFontSize->setText(QString::number(SpinSize));
  if (Program.ProgramDirWritable) {
    while (Program.FolderList.size() < 3) Program.FolderList.emplace_back();
    for (int i = 0; i < 3; ++i) FolderEdits[i]->setText(QString::fromStdString(Program.FolderList[i].string()));
  }
  UpdateSize();
}

void TPreferencesDlg::UpdateSize() {
  const bool si = UnitSettings.UnitSystem == kUnitSystemSI;
  WidthUnits->setText(si ? QStringLiteral("cm") : QStringLiteral("in"));
  HeightUnits->setText(WidthUnits->text());
  PWidth->setText(FromZolText(PlotSizeText(SpinWidth, si, ScreenPixelsPerInch)));
  PHeight->setText(FromZolText(PlotSizeText(SpinHeight, si, ScreenPixelsPerInch)));
}

void TPreferencesDlg::Refuse(QLineEdit* edit) {
  edit->selectAll();
  edit->setFocus();
  ErrorBeep();
}

bool TPreferencesDlg::PlotSideExit(QLineEdit* edit, int32_t& pixels) {
  const bool si = UnitSettings.UnitSystem == kUnitSystemSI;
  if (PlotPixelsFromText(ToZolText(edit->text()), si, ScreenPixelsPerInch, pixels)) return true;
  Refuse(edit);
  return false;
}

bool TPreferencesDlg::PWidthExit() { return PlotSideExit(PWidth, SpinWidth); }
bool TPreferencesDlg::PHeightExit() { return PlotSideExit(PHeight, SpinHeight); }

bool TPreferencesDlg::PlotFontSizeExit() {
  if (PlotFontSizeFromText(ToZolText(PlotFontSize->text()), SpinSize)) return true;
  Refuse(PlotFontSize);
  return false;
}

void TPreferencesDlg::MinuteEdExit() { AutosaveCB->setChecked(MinuteEd->text().trimmed().toInt() > 0); }

void TPreferencesDlg::OKBtnClick() {
  PreferencesRec& p = Preferences;
  // The plots.
  p.MajorTickSize = static_cast<int16_t>(SpinMajor);
  p.MinorTickSize = static_cast<int16_t>(SpinMinor);
  p.PlotWidth = static_cast<int16_t>(SpinWidth);
  p.PlotHeight = static_cast<int16_t>(SpinHeight);
  p.CopyInColor = ColorCB->isChecked();
  p.CopyResolution = static_cast<int16_t>(SpinResolution);
  p.CopyAsBitmap = BitmapCB->isChecked();
  p.PromptBeforeCopy = 0;
  p.ThickPlotBorder = BorderThick->isChecked();
  int16_t style = 0;
  PackTextStyle(style, BoldBox->isChecked(), ItalicBox->isChecked(), false);
  for (int i = 0; i < 4; ++i) {
    p.PlotTextFonts[i] = static_cast<int16_t>(PlotFontBox->currentIndex());
    p.PlotTextSizes[i] = static_cast<int16_t>(SpinSize);
    p.PlotTextStyles[i] = style;
  }
  p.PlotGrid = GridCheckBox->isChecked() ? 0 : -1;
  // The equations and the general display.
  p.CommentColor = {static_cast<int16_t>(CommentColorBox1->currentIndex()),
                    static_cast<int16_t>(CommentColorBox2->currentIndex())};
  p.CommentStyle = {static_cast<int16_t>(CommentStyleBox1->currentIndex()),
                    static_cast<int16_t>(CommentStyleBox2->currentIndex())};
  p.WordWrap = WordwrapB->isChecked();
  p.ShowLineBreak = ShowLineBreakB->isChecked();
  p.EnteredTableColor = static_cast<int16_t>(EnteredTableColorBox->currentIndex());
  p.CalculatedTableColor = static_cast<int16_t>(CalculatedTableColorBox->currentIndex());
  p.EnteredTableStyle = static_cast<int16_t>(EnteredTableStyleBox->currentIndex());
  p.CalculatedTableStyle = static_cast<int16_t>(CalculatedTableStyleBox->currentIndex());
  p.DisplayFont = static_cast<int16_t>(SFontBox->currentIndex());
  p.DisplayFontSize = static_cast<int16_t>(SizeSBox->currentIndex());
  p.Reserved18 = 0;
  ChooseScreenFont();
  // The printer.
  p.PrinterFont = static_cast<int16_t>(PFontBox->currentIndex());
  p.PrinterFontSize = static_cast<int16_t>(SizePBox->currentIndex());
  p.PrintLineSpacing = static_cast<int16_t>(PSpacingBox->currentIndex());
  p.PrintedCommentStyle = {static_cast<int16_t>(PCommentsBox1->currentIndex()),
                           static_cast<int16_t>(PCommentsBox2->currentIndex())};
  p.PrintedEnteredTableStyle = static_cast<int16_t>(PEnteredHiliteTableBox->currentIndex());
  p.PrintedCalculatedTableStyle = static_cast<int16_t>(PCalcHiliteTableBox->currentIndex());
  // Auto-save.
  const int minutes = std::clamp(MinuteEd->text().trimmed().toInt(), 0, 999);
  if (AutosaveCB->isChecked() && minutes > 0) {
    p.AutoSaveMinutes = static_cast<int16_t>(minutes);
    if (autoSaveTimer_ != nullptr) autoSaveTimer_->start(minutes * 60000);
  } else {
    p.AutoSaveMinutes = 0;
    if (autoSaveTimer_ != nullptr) autoSaveTimer_->stop();
  }
  // The options.
  p.SpeedBarHidden = !SpeedbarCB->isChecked();
  p.AllowEqualInRoutines = AllowEqualB->isChecked();
  p.ShowLocalValues = LocalVarsB->isChecked();
  p.HideSolution = HideSolutionB->isChecked();
  p.TableSumRow = TableSumRowB->isChecked();
  if (p.TableSumRow != working_.TableSumRow) {
    if (TTableForm* table = TableFormWindow(kParametricTable); table != nullptr && table->HasStore()) {
      TableStore& store = table->Store();
      // The sum row is the grid's last row.
      store.SumRows = p.TableSumRow;
      store.GridRows += p.TableSumRow != 0 ? 1 : -1;
      if (p.TableSumRow != 0) {
        for (int32_t col = 1; col < store.GridCols; ++col) store.FillSumAvg(col);
      }
      table->Relayout();
      table->Repaint();
    }
  }
  p.UseArrayWindow = UseArrayWindowB->isChecked();
  p.ShowWarnings = WarningsB->isChecked();
  p.RecentFileCount = FileListBox->isChecked() ? 8 : 0;
  p.FunctionNameCase = static_cast<uint8_t>(FuncNamesBox->currentIndex());
  p.KeywordCase = static_cast<uint8_t>(KeywordBox->currentIndex());
  p.UniformCase = UniformcaseB->isChecked();
  p.ShowSubscripts = subscriptsB->isChecked();
  p.ComplexMode = doComplexBox->isChecked();
  p.ImaginaryJ = jbutton->isChecked();
  ApplyComplexPreferences();
  // The folders.
  if (Program.ProgramDirWritable) {
    Program.FolderList.clear();
    for (QLineEdit* edit : FolderEdits) Program.FolderList.emplace_back(edit->text().toStdString());
  }
  ApplyToWindows(p.UseArrayWindow != 0);
  RunState.DocumentSaved = false;
}

void TPreferencesDlg::ApplyToWindows(bool arraysWanted) {
  for (int32_t slot : {kSolutionSlot, kResidualsSlot, kFormattedSlot, kDiagramSlot, kPlotSlot}) {
    if (auto* form = dynamic_cast<QWidget*>(Children.ChildWindows[slot])) form->update();
  }
  if (TSolutionForm* solution = SolutionForm()) solution->View()->ResetDisplay();
  for (int32_t slot : {kParametricSlot, kLookupSlot, kIntegralSlot, kArraysSlot}) {
    auto* table = dynamic_cast<TTableForm*>(Children.ChildWindows[slot]);
    if (table == nullptr) continue;
    if (slot == kArraysSlot && !arraysWanted) {
      ReleaseChildSlot(kArraysSlot);
      continue;
    }
    table->SetFont();
    table->Repaint();
  }
  if (TEquationForm* form = EquationForm()) form->SetFontInfo();
}

void Preferences1Command(TZOL_D* window) {
  TPreferencesDlg dialog(window, window->AutoSaveTimer());
  dialog.ScreenPixelsPerInch = window->logicalDpiY();
  if (dialog.exec() == QDialog::Accepted) {
    // The equations compile again under the new settings.
    DisposeCompiled();
    if (Children.ChildWindows[kFormattedSlot] != nullptr) Children.ChildWindows[kFormattedSlot]->Hide();
    if (TEquationForm* form = EquationForm()) form->InvalidateResults();
    Children.ActiveChild = nullptr;
    CompileState.CompileOnly = true;
    RelaxedChecksScope relaxed;
    CompileEquations(false, false);
  }
  window->Speedbar()->setVisible(Preferences.SpeedBarHidden == 0);
  if (Preferences.RecentFileCount == 0) window->FixFileNameList();
}
