// A print device that keeps what is drawn on it, page by page, for the
// engine's and the print commands' tests.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "documents/PrintEngine.h"

struct FakeTextRec {
  int32_t x = 0, y = 0;
  std::string text;
};

// What all devices of a test wrote: one entry per page begun.
struct FakePrintLog {
  int32_t pageHeight = 2000;
  int32_t pageWidth = 1500;
  PrintTextMetricsRec metrics{30, 3, 12};
  bool failToBegin = false;
  std::vector<std::vector<FakeTextRec>> pages;
  std::vector<int32_t> shownPages;     // page numbers the preview showed
  std::deque<int32_t> previewAnswers;  // PreviewState after each shown page; Next when empty
  int32_t jobs = 0;
  int32_t ends = 0;
  int32_t abandons = 0;

  std::vector<std::string> TextsOfPage(size_t page) const {
    std::vector<std::string> texts;
    for (const FakeTextRec& t : pages.at(page)) texts.push_back(t.text);
    return texts;
  }
};

inline FakePrintLog* fakePrintLog = nullptr;

class FakePrintDevice : public PrintDevice {
 public:
  bool Begin(const std::string&, int16_t) override {
    if (fakePrintLog->failToBegin) return false;
    ++fakePrintLog->jobs;
    fakePrintLog->pages.emplace_back();
    return true;
  }
  int32_t PageWidth() override { return fakePrintLog->pageWidth; }
  int32_t PageHeight() override { return fakePrintLog->pageHeight; }
  double PageWidthMillimetres() override { return 210; }
  double PageHeightMillimetres() override { return 297; }
  bool Landscape() override { return false; }
  void SelectFont(const PrintFontRec&) override {}
  PrintTextMetricsRec TextMetrics() override { return fakePrintLog->metrics; }
  int32_t TextWidth(const std::string& text) override { return 10 * static_cast<int32_t>(text.size()); }
  void DrawText(int32_t x, int32_t y, const std::string& text) override {
    fakePrintLog->pages.back().push_back({x, y, text});
  }
  void NextPage() override { fakePrintLog->pages.emplace_back(); }
  void ShowPage() override {
    fakePrintLog->shownPages.push_back(PrintJob.PrintPageNumber);
    int32_t answer = kPreviewNext;
    if (!fakePrintLog->previewAnswers.empty()) {
      answer = fakePrintLog->previewAnswers.front();
      fakePrintLog->previewAnswers.pop_front();
    }
    PrintJob.PreviewState = answer;
    fakePrintLog->pages.emplace_back();
  }
  void ClearPage() override { fakePrintLog->pages.back().clear(); }
  bool End() override {
    ++fakePrintLog->ends;
    return true;
  }
  void Abandon() override { ++fakePrintLog->abandons; }
};

inline std::unique_ptr<PrintDevice> MakeFakePrintDevice(bool) { return std::make_unique<FakePrintDevice>(); }

// Installs the fake devices for one test.
class FakePrinting {
 public:
  FakePrinting() {
    fakePrintLog = &log;
    InstallPrintDeviceMaker(MakeFakePrintDevice);
    InstallPrintClockText([] { return std::string("1/2/27 10:00"); });
  }
  ~FakePrinting() {
    InstallPrintDeviceMaker(nullptr);
    InstallPrintClockText(nullptr);
    fakePrintLog = nullptr;
    PrintJob = PrintEngineRec{};
  }
  FakePrintLog log;
};
