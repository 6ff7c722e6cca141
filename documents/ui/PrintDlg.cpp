#include "documents/ui/PrintDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "diagram/DiagramContent.h"
#include "documents/MacroRecorder.h"
#include "documents/PrintCommands.h"
#include "documents/PrintEngine.h"
#include "documents/PrinterSetup.h"
#include "documents/ui/PreviewDlg.h"
#include "documents/ui/PrintDevices.h"
#include "foundation/FileNameItems.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Preferences.h"
#include "foundation/TextFiles.h"
#include "foundation/ui/KeyboardReturn.h"
#include "foundation/ui/NamedButton.h"
#include "frame/ChildWindows.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotModel.h"

namespace {


struct BoxRec {
  int32_t tag;
  const char* name;
  const char* caption;
  bool triState;
};

constexpr BoxRec kBoxes[] = {
    {kEquationsTag, "Equations", "Equations", false},
    {kSolutionTag, "Solution", "Solution", false},
    {kResidualsTag, "Residuals", "Residuals", false},
    {kParametricTag, "ParametricTbl", "Parametric Tables", true},
    {kFormattedTag, "FormattedEquations", "Formatted Equations", false},
    {kLookupTag, "LookupTbl", "Lookup Tables", true},
    {kDiagramTag, "Diagram", "Diagram", true},
    {kArraysTag, "Arrays", "Arrays", false},
    {kPlotTag, "Plots", "Plots", true},
    {kIntegralTag, "IntegralTbl", "Integral Tables", false},
};

PrintTableKind KindOfTag(int32_t tag) {
  switch (tag) {
    case kParametricTag: return PrintTableKind::Parametric;
    case kLookupTag: return PrintTableKind::Lookup;
    case kArraysTag: return PrintTableKind::Arrays;
    default: return PrintTableKind::Integral;
  }
}

// Boxes whose items are chosen one by one.
bool IsListTag(int32_t tag) {
  return tag == kParametricTag || tag == kLookupTag || tag == kPlotTag || tag == kDiagramTag;
}

std::vector<bool>& FlagsOfTag(int32_t tag) {
  if (tag == kPlotTag) return PrintChoices.PlotPrintFlags;
  return PrintChoices.TablePrintFlags[tag == kParametricTag ? 0 : 1];
}

// The number of plots; -1 while there is none to print.
int32_t PlotCountOrNone() {
  const int32_t count = WindowPrinters.PlotCount ? WindowPrinters.PlotCount() : 0;
  return count > 0 ? count : -1;
}

std::vector<std::string> PlotTitles() {
  std::vector<std::string> titles;
  for (size_t i = 0; i < PlotsState.PlotList.size(); ++i)
    titles.push_back(PlotsState.PlotList[i]->Title.empty() ? "Plot " + std::to_string(i + 1)
                                                           : PlotsState.PlotList[i]->Title);
  return titles;
}

// The diagram shows its empty hint, or would at its next paint.
bool DiagramEmpty() {
  const DiagramContent& content = TheDiagram();
  return DiagramState.ShowDiagramHint && content.Texts.empty() && content.Objects.empty();
}

// The diagram windows by number: the main window, then each hot area's.
int32_t DiagramWindowCount() { return static_cast<int32_t>(TheDiagram().HotAreas.size()) + 1; }

std::vector<std::string> DiagramWindowTitles() {
  std::vector<std::string> titles{"Main Diagram Window"};
  for (const HotAreaRec& area : TheDiagram().HotAreas) titles.push_back(area.Name);
  return titles;
}

int32_t TableCountOfTag(int32_t tag) {
  if (tag == kPlotTag) return PlotCountOrNone();
  return WindowPrinters.TableCount ? WindowPrinters.TableCount(KindOfTag(tag)) : -1;
}

// A window the dialog can print: it exists and its printer is there.
bool Printable(int32_t tag) {
  const WindowPrintersRec& w = WindowPrinters;
  switch (tag) {
    case kEquationsTag: return Children.ChildWindows[kEquationsSlot] != nullptr && w.Equations;
    case kSolutionTag: return Children.ChildWindows[kSolutionSlot] != nullptr && w.Solution;
    case kResidualsTag: return Children.ChildWindows[kResidualsSlot] != nullptr && w.Residuals;
    case kFormattedTag: return Children.ChildWindows[kFormattedSlot] != nullptr && w.Formatted;
    case kDiagramTag: return Children.ChildWindows[kDiagramSlot] != nullptr && w.Diagram && !DiagramEmpty();
    case kParametricTag:
    case kLookupTag:
    case kArraysTag:
    case kIntegralTag: return TableCountOfTag(tag) >= 0 && w.Table;
    case kPlotTag: return PlotCountOrNone() > 0 && w.Plot;
    default: return false;
  }
}

bool WindowShown(int32_t tag) {
  const ChildWindowBase* window = Children.ChildWindows[static_cast<size_t>(tag - 1)];
  return window != nullptr && window->shown;
}

// The print flags of a box's items: tables, plots or diagram windows.
std::vector<bool> ItemFlags(int32_t tag) {
  if (tag != kDiagramTag) {
    std::vector<bool> flags = FlagsOfTag(tag);
    flags.resize(static_cast<size_t>(std::max(0, TableCountOfTag(tag))), false);
    return flags;
  }
  std::vector<bool> flags;
  for (int32_t n = 0; n < DiagramWindowCount(); ++n) flags.push_back(TheDiagram().Window(n).PrintFlag);
  return flags;
}

void StoreItemFlags(int32_t tag, const std::vector<bool>& flags) {
  if (tag != kDiagramTag) {
    FlagsOfTag(tag) = flags;
    return;
  }
  for (size_t n = 0; n < flags.size(); ++n) TheDiagram().Window(static_cast<int32_t>(n)).PrintFlag = flags[n];
}

QString SelectCaption(int32_t tag) {
  switch (tag) {
    case kPlotTag: return QStringLiteral("Select Plots to print");
    case kParametricTag: return QStringLiteral("Select Parametric Tables to print");
    case kLookupTag: return QStringLiteral("Select Lookup Tables to print");
    default: return QStringLiteral("Select Diagram Windows to print");
  }
}

std::vector<std::string> ItemTitles(int32_t tag) {
  if (tag == kPlotTag) return PlotTitles();
  if (tag == kDiagramTag) return DiagramWindowTitles();
  return WindowPrinters.TableTitles ? WindowPrinters.TableTitles(KindOfTag(tag)) : std::vector<std::string>{};
}

Qt::CheckState StateOfFlags(const std::vector<bool>& flags) {
  switch (FlagsState(flags)) {
    case 0: return Qt::Unchecked;
    case 1: return Qt::Checked;
    default: return Qt::PartiallyChecked;
  }
}

}  // namespace

int32_t FlagsState(const std::vector<bool>& flags) {
  const auto set = std::count(flags.begin(), flags.end(), true);
  if (set == 0) return 0;
  return set == static_cast<std::ptrdiff_t>(flags.size()) ? 1 : 2;
}

// ---- The Print dialog ----

TPrintDlg::TPrintDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PrintDlg"));
  setWindowTitle(QStringLiteral("Print"));
  setProperty("helpTopic", kHelpPrintDialog);
  PrinterListBox = new QComboBox(this);
  PrinterListBox->setObjectName(QStringLiteral("PrinterListBox"));
  SpinCopy = new QSpinBox(this);
  SpinCopy->setObjectName(QStringLiteral("SpinCopy"));
  SpinCopy->setRange(1, 999);
  auto* grid = new QGridLayout;
  int32_t index = 0;
  for (const BoxRec& box : kBoxes) {
    auto* check = new QCheckBox(QString::fromLatin1(box.caption), this);
    check->setObjectName(QString::fromLatin1(box.name));
    check->setTristate(box.triState);
    boxes_[static_cast<size_t>(box.tag - 1)] = check;
    grid->addWidget(check, index % 5, index / 5);
    ++index;
    if (IsListTag(box.tag)) {
      const int32_t tag = box.tag;
      connect(check, &QCheckBox::clicked, this, [this, tag] { ListClick(tag); });
    }
  }
  PageB = new QCheckBox(QStringLiteral("Page breaks"), this);
  PageB->setObjectName(QStringLiteral("PageB"));
  PrintColorCB = new QCheckBox(QStringLiteral("Print in color"), this);
  PrintColorCB->setObjectName(QStringLiteral("PrintColorCB"));
  OKBtn = NamedButton(this, "OKBtn", "Print");
  PreviewButton = NamedButton(this, "PreviewButton", "Preview");
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  auto* top = new QFormLayout;
  top->addRow(QStringLiteral("Printer"), PrinterListBox);
  top->addRow(QStringLiteral("Copies"), SpinCopy);
  auto* options = new QHBoxLayout;
  options->addWidget(PageB);
  options->addWidget(PrintColorCB);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(PreviewButton);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  // Sized to its content and not resizable, so that the window manager
  // adds no resize strip under the buttons.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(top);
  layout->addLayout(grid);
  layout->addLayout(options);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, [this] {
    OKBtnClick();
    accept();
  });
  connect(PreviewButton, &QPushButton::clicked, this, [this] { PreviewButtonClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] {
    firstActivation_ = true;
    reject();
  });
  PrintJob.PrintPageNumber = 0;
  SpinCopy->setValue(1);
  PrintColorCB->setChecked(Preferences.PrintInColor != 0);
}

void TPrintDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormActivate();
}

void TPrintDlg::SetListBoxState(int32_t tag) { Box(tag)->setCheckState(StateOfFlags(ItemFlags(tag))); }

void TPrintDlg::FormActivate() {
  PrintJob.PreviewTargetPage = 0;
  PrinterListBox->clear();
  for (const std::string& name : InstalledPrinterNames()) PrinterListBox->addItem(FromZolText(name));
  const int chosen = PrinterListBox->findText(FromZolText(PrinterSetup.printer));
  PrinterListBox->setCurrentIndex(chosen >= 0 ? chosen : 0);
  if (!firstActivation_) return;
  activating_ = true;
  for (const BoxRec& box : kBoxes) {
    QCheckBox* check = Box(box.tag);
    const int16_t choice = PrintChoices.PrintChoice[static_cast<size_t>(box.tag - 1)];
    if (!Printable(box.tag)) {
      check->setCheckState(Qt::Unchecked);
      check->setEnabled(false);
      continue;
    }
    check->setEnabled(true);
    if (box.tag == kSolutionTag || box.tag == kResidualsTag) {
      // The rule of the Windows menu's Solution and Residuals: an opened
      // document's solution has its residuals too, which the Residuals
      // window shows, so either flag makes both printable.
      const bool available = RunState.SolutionAvailable || RunState.ResidualsAvailable || WindowShown(box.tag);
      check->setEnabled(available);
      if (!available) {
        check->setCheckState(Qt::Unchecked);
        continue;
      }
    }
    if (box.tag == kDiagramTag) {
      // A diagram whose windows are flagged only in part shows grayed, as the
      // selection of its windows does, so the last print's choice returns.
      if (choice == -1 && WindowShown(box.tag)) TheDiagram().Window(0).PrintFlag = true;
      SetListBoxState(box.tag);
      continue;
    }
    if (IsListTag(box.tag)) {
      std::vector<bool>& flags = FlagsOfTag(box.tag);
      flags.resize(static_cast<size_t>(TableCountOfTag(box.tag)), false);
      if (choice == -1 && WindowShown(box.tag) && (WindowPrinters.ShownTable || box.tag == kPlotTag)) {
        const int32_t shown =
            box.tag == kPlotTag ? ThePlotWindow().TabIndex + 1 : WindowPrinters.ShownTable(KindOfTag(box.tag));
        if (shown >= 1 && shown <= static_cast<int32_t>(flags.size())) flags[static_cast<size_t>(shown - 1)] = true;
      }
      SetListBoxState(box.tag);
      continue;
    }
    if (box.tag == kIntegralTag) {
      check->setChecked(choice == -1 ? true : choice == 1);
      const int32_t run = WindowPrinters.IntegralRun ? WindowPrinters.IntegralRun() : 0;
      check->setText(run > 0 ? QStringLiteral("Integral Table (Run %1)").arg(run) : QStringLiteral("Integral Table"));
      continue;
    }
    check->setChecked(choice == -1 ? WindowShown(box.tag) : choice == 1);
  }
  activating_ = false;
}

void TPrintDlg::ListClick(int32_t tag) {
  if (activating_) return;
  std::vector<bool> flags = ItemFlags(tag);
  if (flags.size() == 1) {
    flags[0] = !flags[0];
  } else if (flags.size() > 1) {
    TPrintSelectDlg select(SelectCaption(tag), ItemTitles(tag), flags, this);
    select.exec();
  }
  StoreItemFlags(tag, flags);
  SetListBoxState(tag);
}

void TPrintDlg::OKBtnClick() { PrintAll(false); }

void TPrintDlg::PreviewButtonClick() {
  SpinCopy->setValue(1);
  PrintAll(true);
  firstActivation_ = false;
}

void TPrintDlg::PrintAll(bool preview) {
  if (PrintState.Printing) return;
  PrinterSetup.printer = ToZolText(PrinterListBox->currentText());
  if (!preview && !AskPdfFileName(this)) return;
  TPrintProgressDlg progress(this);
  RedrawAfterPrint redraw;
  progress.show();
  PrintJob.PrintCopies = SpinCopy->value();
  Preferences.PrintInColor = PrintColorCB->isChecked() ? 1 : 0;
  const std::string title = PrintJobTitle();
  const bool pageBreaks = PageB->isChecked();
  std::string recorded;
  PrintState.PreviewMode = preview;
  if (preview) SetPreviewOwner(this);
  RunPrintJob(title, static_cast<int16_t>(PrintJob.PrintCopies), [&] {
    recorded = "PRINT ";
    bool stopped = false;
    bool printedOne = false;
    for (const BoxRec& box : kBoxes) {
      if (progress.Aborted() || stopped) break;
      int16_t& choice = PrintChoices.PrintChoice[static_cast<size_t>(box.tag - 1)];
      choice = 0;
      QCheckBox* check = Box(box.tag);
      if (!check->isEnabled() || check->checkState() == Qt::Unchecked) continue;
      choice = 1;
      if (printedOne && pageBreaks) NewPrintPage();
      if (PrintJob.PreviewState > kPreviewNext) continue;
      printedOne = true;
      const WindowPrintersRec& w = WindowPrinters;
      auto single = [&](const std::function<void()>& print, const char* word) {
        if (print) print();
        LeaveLines(1);
        recorded += word;
      };
      switch (box.tag) {
        case kEquationsTag: single(w.Equations, " Equ"); break;
        case kSolutionTag: single(w.Solution, " Sol"); break;
        case kResidualsTag: single(w.Residuals, " Res"); break;
        case kFormattedTag: single(w.Formatted, " For"); break;
        case kDiagramTag: {
          // Each child window begins a page of its own; a preview cancelled
          // on the way ends the whole print.
          const std::vector<bool> flags = ItemFlags(box.tag);
          bool printedWindow = false;
          for (int32_t n = 0; n < static_cast<int32_t>(flags.size()); ++n) {
            if (!flags[static_cast<size_t>(n)]) continue;
            if (printedWindow) NewPrintPage();
            if (PrintJob.PreviewState == kPreviewCancel) break;
            w.Diagram(n);
            if (n == 0) LeaveLines(1);
            printedWindow = true;
          }
          stopped = PrintJob.PreviewState == kPreviewCancel;
          recorded += " Diag";
          break;
        }
        case kParametricTag:
        case kLookupTag: {
          const std::vector<bool> flags = FlagsOfTag(box.tag);
          for (size_t n = 0; n < flags.size(); ++n) {
            if (!flags[n]) continue;
            AdvanceLines(1);
            while (PrintJob.PrintLine >= PrintJob.LinesPerPage - 7 && PrintJob.PreviewState <= kPreviewNext) {
              AdvanceLines(1);
            }
            w.Table(KindOfTag(box.tag), static_cast<int32_t>(n + 1));
            recorded += (box.tag == kParametricTag ? " PAR" : " LOOK") + std::to_string(n + 1);
          }
          break;
        }
        case kPlotTag: {
          const int32_t before = PlotsState.CurrentPlot;
          const std::vector<bool> flags = FlagsOfTag(box.tag);
          for (size_t n = 0; n < flags.size() && n < PlotsState.PlotList.size(); ++n) {
            if (!flags[n]) continue;
            w.Plot(static_cast<int32_t>(n + 1));
            LeaveLines(1);
            recorded += " PLOT" + std::to_string(n + 1);
          }
          if (before >= 1 && before <= static_cast<int32_t>(PlotsState.PlotList.size()))
            ThePlotWindow().SelectTab(before - 1);
          PlotsState.CurrentPlot = before;
          break;
        }
        case kArraysTag:
        case kIntegralTag:
          while (PrintJob.PrintLine >= PrintJob.LinesPerPage - 6 && PrintJob.PreviewState <= kPreviewNext) {
            AdvanceLines(1);
          }
          w.Table(KindOfTag(box.tag), 0);
          recorded += box.tag == kArraysTag ? " Arr" : " Int";
          break;
        default: break;
      }
    }
    if (preview && ThePreviewDlg() != nullptr) ThePreviewDlg()->LastPage();
  });
  if (preview) {
    ClosePreview();
    SetPreviewOwner(nullptr);
  }
  if (!preview && RunState.MacroRecording) RecordMacroLine(recorded);
  PrintState.Printing = false;
  progress.hide();
  firstActivation_ = true;
}

// ---- Choosing single tables, plots and diagram windows ----

TPrintSelectDlg::TPrintSelectDlg(const QString& caption, const std::vector<std::string>& titles,
                                 std::vector<bool>& flags, QWidget* parent)
    : QDialog(parent), flags_(flags) {
  setObjectName(QStringLiteral("PrintSelectDlg"));
  setProperty("helpTopic", kHelpPrintSelection);
  setWindowTitle(caption);
  ListBox = new QListWidget(this);
  ListBox->setObjectName(QStringLiteral("ListBox"));
  ListBox->setSelectionMode(QAbstractItemView::MultiSelection);
  for (size_t i = 0; i < flags.size(); ++i) {
    ListBox->addItem(i < titles.size() ? FromZolText(titles[i]) : QStringLiteral("Table %1").arg(i + 1));
    ListBox->item(static_cast<int>(i))->setSelected(flags[i]);
  }
  auto* all = NamedButton(this, "AllButton", "All");
  auto* none = NamedButton(this, "NoneButton", "None");
  auto* ok = NamedButton(this, "OKBtn", "OK");
  auto* cancel = NamedButton(this, "CancelBtn", "Cancel");
  connect(all, &QPushButton::clicked, ListBox, &QListWidget::selectAll);
  connect(none, &QPushButton::clicked, ListBox, &QListWidget::clearSelection);
  connect(ok, &QPushButton::clicked, this, [this] {
    for (size_t i = 0; i < flags_.size(); ++i) flags_[i] = ListBox->item(static_cast<int>(i))->isSelected();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {all, none, ok, cancel}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ListBox);
  layout->addLayout(buttons);
}

// ---- Print Setup ----

TPrintSetupDlg::TPrintSetupDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PrintSetupDlg"));
  setProperty("helpTopic", kHelpPrintSetup);
  setWindowTitle(QStringLiteral("Print Setup"));
  PrinterBox = new QComboBox(this);
  PrinterBox->setObjectName(QStringLiteral("PrinterBox"));
  for (const std::string& name : InstalledPrinterNames()) PrinterBox->addItem(FromZolText(name));
  const int chosen = PrinterBox->findText(FromZolText(PrinterSetup.printer));
  PrinterBox->setCurrentIndex(chosen >= 0 ? chosen : 0);
  Portrait = new QRadioButton(QStringLiteral("Portrait"), this);
  Portrait->setObjectName(QStringLiteral("Portrait"));
  Landscape = new QRadioButton(QStringLiteral("Landscape"), this);
  Landscape->setObjectName(QStringLiteral("Landscape"));
  (PrinterSetup.landscape ? Landscape : Portrait)->setChecked(true);
  Copies = new QSpinBox(this);
  Copies->setObjectName(QStringLiteral("Copies"));
  Copies->setRange(1, 999);
  Copies->setValue(std::max<int>(1, PrinterSetup.copies));
  PdfFile = new QLineEdit(FromZolText(PrinterSetup.pdfFile), this);
  PdfFile->setObjectName(QStringLiteral("PdfFile"));
  auto* orientation = new QHBoxLayout;
  orientation->addWidget(Portrait);
  orientation->addWidget(Landscape);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Printer"), PrinterBox);
  form->addRow(QStringLiteral("Orientation"), orientation);
  form->addRow(QStringLiteral("Copies"), Copies);
  form->addRow(QStringLiteral("PDF file"), PdfFile);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    OKBtnClick();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void TPrintSetupDlg::OKBtnClick() {
  PrinterSetup.printer = ToZolText(PrinterBox->currentText());
  PrinterSetup.landscape = Landscape->isChecked();
  PrinterSetup.copies = static_cast<int16_t>(Copies->value());
  PrinterSetup.pdfFile = ToZolText(PdfFile->text());
  if (!RunState.MacroRecording) return;
  std::string line = "PRINTSETUP  PRINTER='" + PrinterSetup.printer + "'";
  line += PrinterSetup.landscape ? "  ORIENTATION=LANDSCAPE" : "  ORIENTATION=PORTRAIT";
  line += "  COPIES=" + std::to_string(std::max<int16_t>(1, PrinterSetup.copies));
  if (!PrinterSetup.pdfFile.empty()) line += "  FILE=" + QuotedFileName(PrinterSetup.pdfFile);
  RecordMacroLine(line);
}

void Print1Click(QWidget* parent) {
  const KeyboardReturn keyboard;
  TPrintDlg dialog(parent);
  dialog.exec();
}

void PrintSetup1Click(QWidget* parent) {
  TPrintSetupDlg dialog(parent);
  dialog.exec();
}
