// The narrow view the print engine has of a printer, a PDF file or the
// preview page: the page in pixels and millimetres, fonts and their metrics,
// text, the next page and the end of the job. The windows draw their own
// content on the device's canvas; the engine itself only writes page headers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct PrintFontRec {
  std::string face;
  int32_t height = 0;  // pixels; negative: the characters' height, else the cell's
  int32_t weight = 400;
  bool italic = false;
};

struct PrintTextMetricsRec {
  int32_t height = 0;
  int32_t externalLeading = 0;
  int32_t averageCharWidth = 0;
};

class PrintDevice {
 public:
  virtual ~PrintDevice() = default;

  // Opens the document; false (with the reason in ErrCode) when it cannot.
  virtual bool Begin(const std::string& title, int16_t copies) = 0;
  virtual int32_t PageWidth() = 0;
  virtual int32_t PageHeight() = 0;
  virtual double PageWidthMillimetres() = 0;
  virtual double PageHeightMillimetres() = 0;
  virtual bool Landscape() = 0;

  virtual void SelectFont(const PrintFontRec& font) = 0;
  virtual PrintTextMetricsRec TextMetrics() = 0;
  virtual int32_t TextWidth(const std::string& text) = 0;
  // Text (Windows-1252) in black with its top-left corner at (X, Y).
  virtual void DrawText(int32_t x, int32_t y, const std::string& text) = 0;

  // Printer: the page is finished and a new one begins.
  virtual void NextPage() = 0;
  // Preview: the finished page is shown and the user answers through
  // PreviewState; the page is then cleared for the next one.
  virtual void ShowPage() {}
  // Preview: the page is cleared without being shown.
  virtual void ClearPage() {}
  // Ends the document; false (with the reason in ErrCode) when its output
  // could not be completed.
  virtual bool End() = 0;
  // Ends the document without output: no page reaches the printer and no
  // file is written.
  virtual void Abandon() = 0;
  // The device makes the copies a job asks for itself (a printer); one that
  // does not (a PDF file) is given the job's pages once for each copy.
  virtual bool MakesCopies() const { return true; }
};

// Makes the device of a new job: the preview page, or the printer that the
// printer setup names. Installed by the windows; tests install fakes.
using PrintDeviceMaker = std::unique_ptr<PrintDevice> (*)(bool preview);
void InstallPrintDeviceMaker(PrintDeviceMaker maker);
