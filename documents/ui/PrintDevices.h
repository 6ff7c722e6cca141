// The print engine's devices on the desktop: the system's printers, "PDF
// file" (always there: 300 dots per inch, the full page) and the preview page.
// Each draws through PrintCanvas, the painter the windows print with.
#pragma once

#include <QFont>
#include <QImage>
#include <QPainter>
#include <filesystem>
#include <memory>

#include "documents/PrintDevice.h"

class QPagedPaintDevice;

class QtPrintDevice : public PrintDevice {
 public:
  ~QtPrintDevice() override;
  void SelectFont(const PrintFontRec& font) override;
  PrintTextMetricsRec TextMetrics() override;
  int32_t TextWidth(const std::string& text) override;
  void DrawText(int32_t x, int32_t y, const std::string& text) override;

 protected:
  // Starts painting on Device, which becomes the windows' print canvas.
  bool StartPainting(QPaintDevice* device);
  void StopPainting();
  QPainter painter_;
};

// The paper of a print that nobody chose: the locale's size, turned as the
// printer setup says.
void SetUpPdfPage(QPagedPaintDevice& device);

// Pages into a PDF file, written whole at the end of the job so that a
// failed print never leaves a cut file behind.
class PdfPrintDevice : public QtPrintDevice {
 public:
  explicit PdfPrintDevice(std::filesystem::path file);
  ~PdfPrintDevice() override;
  bool Begin(const std::string& title, int16_t copies) override;
  int32_t PageWidth() override;
  int32_t PageHeight() override;
  double PageWidthMillimetres() override;
  double PageHeightMillimetres() override;
  bool Landscape() override;
  void NextPage() override;
  bool End() override;
  void Abandon() override;
  bool MakesCopies() const override { return false; }

 private:
  struct Parts;
  std::filesystem::path file_;
  std::unique_ptr<Parts> parts_;
};

class QWidget;
// A print that would go into a PDF file asks for the file's name, offering
// the last one; false when the user cancels. A print to a printer, or one
// that nobody watches, asks nothing.
bool AskPdfFileName(QWidget* parent);

// Makes the device of a job as the desktop has it; installed at start-up.
void InstallQtPrintDevices();
