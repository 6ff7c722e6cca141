#include "documents/ui/PrintDevices.h"

#include "documents/ui/PreviewDlg.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>

#include "documents/PrintCommands.h"
#include "documents/PrintEngine.h"
#include "documents/PrinterSetup.h"
#include "foundation/AtomicFile.h"
#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "foundation/ui/DrawingLayer.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"

namespace {

constexpr int kPdfResolution = 300;
constexpr int32_t kMsgPrinterException = 412;

QPageSize LocalePaper() {
  return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                          : QPageSize(QPageSize::A4);
}

}  // namespace

// ---- Drawing on any page ----

QtPrintDevice::~QtPrintDevice() { StopPainting(); }

bool QtPrintDevice::StartPainting(QPaintDevice* device) {
  if (!painter_.begin(device)) return false;
  painter_.setPen(Qt::black);
  PrintCanvas = &painter_;
  return true;
}

void QtPrintDevice::StopPainting() {
  if (PrintCanvas == &painter_) PrintCanvas = nullptr;
  if (painter_.isActive()) painter_.end();
}

void QtPrintDevice::SelectFont(const PrintFontRec& font) {
  QFont qfont(QString::fromStdString(font.face));
  qfont.setStyleHint(QFont::SansSerif);
  qfont.setPixelSize(std::max(1, std::abs(font.height)));
  qfont.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
  qfont.setItalic(font.italic);
  painter_.setFont(qfont);
  painter_.setPen(Qt::black);
}

PrintTextMetricsRec QtPrintDevice::TextMetrics() {
  const QFontMetrics metrics(painter_.font(), painter_.device());
  return {metrics.height(), metrics.leading(), metrics.averageCharWidth()};
}

int32_t QtPrintDevice::TextWidth(const std::string& text) {
  return QFontMetrics(painter_.font(), painter_.device()).horizontalAdvance(FromZolText(text));
}

void QtPrintDevice::DrawText(int32_t x, int32_t y, const std::string& text) {
  const QFontMetrics metrics(painter_.font(), painter_.device());
  painter_.setPen(Qt::black);
  painter_.drawText(x, y + metrics.ascent(), FromZolText(text));
}

void SetUpPdfPage(QPagedPaintDevice& device) {
  device.setPageLayout(QPageLayout(LocalePaper(),
                                   PrinterSetup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                   QMarginsF(0, 0, 0, 0)));
}

// ---- PDF files ----

struct PdfPrintDevice::Parts {
  QByteArray bytes;
  QBuffer buffer{&bytes};
  std::unique_ptr<QPdfWriter> writer;
};

PdfPrintDevice::PdfPrintDevice(std::filesystem::path file)
    : file_(std::move(file)), parts_(std::make_unique<Parts>()) {}

PdfPrintDevice::~PdfPrintDevice() { StopPainting(); }

bool PdfPrintDevice::Begin(const std::string& title, int16_t) {
  parts_->buffer.open(QIODevice::WriteOnly);
  parts_->writer = std::make_unique<QPdfWriter>(&parts_->buffer);
  QPdfWriter& writer = *parts_->writer;
  writer.setResolution(kPdfResolution);
  writer.setTitle(FromZolText(title));
  writer.setCreator(QStringLiteral("ZOL"));
  SetUpPdfPage(writer);
  return StartPainting(&writer);
}

int32_t PdfPrintDevice::PageWidth() { return parts_->writer->width(); }
int32_t PdfPrintDevice::PageHeight() { return parts_->writer->height(); }
double PdfPrintDevice::PageWidthMillimetres() {
  return parts_->writer->pageLayout().fullRect(QPageLayout::Millimeter).width();
}
double PdfPrintDevice::PageHeightMillimetres() {
  return parts_->writer->pageLayout().fullRect(QPageLayout::Millimeter).height();
}
bool PdfPrintDevice::Landscape() { return parts_->writer->pageLayout().orientation() == QPageLayout::Landscape; }
void PdfPrintDevice::NextPage() { parts_->writer->newPage(); }

bool PdfPrintDevice::End() {
  StopPainting();
  parts_->writer.reset();
  parts_->buffer.close();
  int32_t ioCode = 0;
  if (WriteFileAtomically(file_, std::string_view(parts_->bytes.constData(), parts_->bytes.size()), ioCode)) {
    return true;
  }
  RaiseIOError(ioCode);
  SetMessagePlace({file_, 0});
  return false;
}

void PdfPrintDevice::Abandon() {
  StopPainting();
  parts_->writer.reset();
  parts_->buffer.close();
}

// ---- The system's printers ----

namespace {

class PrinterPrintDevice : public QtPrintDevice {
 public:
  explicit PrinterPrintDevice(const QPrinterInfo& info) : printer_(info, QPrinter::HighResolution) {}
  ~PrinterPrintDevice() override { StopPainting(); }
  bool Begin(const std::string& title, int16_t copies) override {
    printer_.setDocName(FromZolText(title));
    printer_.setCopyCount(std::max<int>(1, copies));
    printer_.setFullPage(true);
    printer_.setPageOrientation(PrinterSetup.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!printer_.isValid() || !StartPainting(&printer_)) {
      ErrCode = kMsgPrinterException;
      return false;
    }
    return true;
  }
  int32_t PageWidth() override { return printer_.width(); }
  int32_t PageHeight() override { return printer_.height(); }
  double PageWidthMillimetres() override { return printer_.pageLayout().fullRect(QPageLayout::Millimeter).width(); }
  double PageHeightMillimetres() override {
    return printer_.pageLayout().fullRect(QPageLayout::Millimeter).height();
  }
  bool Landscape() override { return printer_.pageLayout().orientation() == QPageLayout::Landscape; }
  void NextPage() override { printer_.newPage(); }
  bool End() override {
    StopPainting();
    return true;
  }
  void Abandon() override {
    printer_.abort();
    StopPainting();
  }

 private:
  QPrinter printer_;
};

std::vector<std::string> SystemPrinterNames() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(ToZolText(name));
  return names;
}

std::string LocaleClockText() {
  const QLocale locale;
  const QDateTime now = QDateTime::currentDateTime();
  return ToZolText(locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
                   locale.toString(now.time(), QLocale::ShortFormat));
}

// The system printer the setup names, or its default one; a null info when
// the job goes into a PDF file.
QPrinterInfo ChosenSystemPrinter() {
  if (PrinterSetup.printer == kPdfPrinterName) return {};
  if (!PrinterSetup.printer.empty()) return QPrinterInfo::printerInfo(FromZolText(PrinterSetup.printer));
  // A job that nobody watches goes on paper only when a printer was chosen.
  if (RunState.SilentMode) return {};
  return QPrinterInfo::defaultPrinter();
}

std::unique_ptr<PrintDevice> MakeQtPrintDevice(bool preview) {
  if (preview) return MakePreviewDevice();
  const QPrinterInfo printer = ChosenSystemPrinter();
  if (!printer.isNull()) return std::make_unique<PrinterPrintDevice>(printer);
  return std::make_unique<PdfPrintDevice>(PdfFileForSilentPrint());
}

}  // namespace

bool AskPdfFileName(QWidget* parent) {
  if (RunState.SilentMode || !ChosenSystemPrinter().isNull()) return true;
  QFileDialog ask(parent, QStringLiteral("Print to PDF file"),
                  FileDialogStart(FromZolText(ZolTextFromPath(PdfFileForSilentPrint()))), QStringLiteral("PDF files (*.pdf)"));
  ask.setOption(QFileDialog::DontUseNativeDialog);
  ask.setAcceptMode(QFileDialog::AcceptSave);
  ask.setDefaultSuffix(QStringLiteral("pdf"));
  if (ask.exec() != QDialog::Accepted || ask.selectedFiles().isEmpty()) return false;
  PrinterSetup.pdfFile = ToZolText(ask.selectedFiles().front());
  return true;
}

void InstallQtPrintDevices() {
  PrinterSetup.installed = true;
  InstallPrintDeviceMaker(MakeQtPrintDevice);
  InstallPrinterNames(SystemPrinterNames);
  InstallPrintClockText(LocaleClockText);
}
