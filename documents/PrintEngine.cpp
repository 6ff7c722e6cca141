#include "documents/PrintEngine.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "foundation/DistributableTrailer.h"
#include "foundation/DrawingFonts.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/TextFiles.h"
#include "platform/Platform.h"

namespace {

constexpr int32_t kMsgPrinterException = 412;
PrintDeviceMaker deviceMaker = nullptr;

std::string CLibraryClockText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64] = {};
  std::strftime(text, sizeof text, "%x %H:%M", &local);
  return text;
}

PrintClockTextFn clockText = CLibraryClockText;

// The small print font's points by the print size code.
int32_t SmallPointsForSizeCode(int32_t sizeCode) {
  static constexpr std::array<int32_t, 7> kSmall = {7, 6, 7, 8, 9, 10, 12};
  if (sizeCode >= 0 && sizeCode < static_cast<int32_t>(kSmall.size())) return kSmall[sizeCode];
  return PointsForSizeCode(sizeCode);
}

std::string HeaderFileName() {
  // A distributable program names itself and the embedded document in use.
  if (RunState.DistributableMode)
    return "File: " + ZolTextFromPath(Program.ProgramFileName) + " (" + std::to_string(RunState.DocumentIndex) + ")";
  return "File:" + ZolTextFromPath(MainDocument.DocumentName.filename());
}

void CloseDevice() {
  PrintJob.Device.reset();
  PrintJob.PrintJobOpen = false;
  PrintJob.PrintStamp.clear();
}

}  // namespace

void InstallPrintDeviceMaker(PrintDeviceMaker maker) { deviceMaker = maker; }
void InstallPrintClockText(PrintClockTextFn clock) { clockText = clock != nullptr ? clock : CLibraryClockText; }

PrintDevice* PrintDeviceInUse() { return PrintJob.Device.get(); }

void SelectJobFont(int32_t kind) {
  if (PrintJob.Device && kind >= 1 && kind <= 6) PrintJob.Device->SelectFont(PrintJob.PrintFonts[kind - 1]);
}

void CreatePrintFonts() {
  std::string face;
  FontNameByNumber(Preferences.PrinterFont, face);
  PrintFontRec normal;
  normal.face = face;
  normal.height = FontHeightForSize(Preferences.PrinterFontSize);
  PrintFontRec small = normal;
  small.height = static_cast<int32_t>(
      std::lround(PrintState.PrintPixelsPerInch * SmallPointsForSizeCode(Preferences.PrinterFontSize) / 72.0));
  PrintFontRec bold = normal;
  bold.weight = 700;
  PrintFontRec italic = normal;
  italic.italic = true;
  PrintFontRec symbol = normal;
  symbol.face = "Symbol";
  PrintFontRec smallSymbol = small;
  smallSymbol.face = "Symbol";
  PrintJob.PrintFonts = {normal, bold, italic, small, symbol, smallSymbol};
}

void SetPageMetrics() {
  PrintDevice& device = *PrintJob.Device;
  const double size = std::max(device.PageHeightMillimetres(), device.PageWidthMillimetres());
  const double inches = size > 0 ? size / 25.4 : 11;
  const int32_t longSide = device.Landscape() ? device.PageWidth() : device.PageHeight();
  PrintState.PrintPixelsPerInch = std::max<int32_t>(1, static_cast<int32_t>(std::lround(longSide / inches)));
  PrintJob.PrintPixelsPerInchY = PrintState.PrintPixelsPerInch;
  CreatePrintFonts();
  SelectJobFont(kPrintFontNormal);
  const bool starting = PrintJob.LinesPerPage == 0;
  if (starting) {
    PrintJob.PrintPageWidth = device.PageWidth();
    PrintJob.PrintPageHeight = device.PageHeight();
    PrintJob.PrintLeftMargin = static_cast<int32_t>(std::lround(PrintState.PrintPixelsPerInch * 0.5));
    PrintJob.PrintRightMargin = PrintJob.PrintLeftMargin;
  }
  const PrintTextMetricsRec metrics = device.TextMetrics();
  switch (Preferences.PrintLineSpacing) {
    case 0:
      PrintJob.PrintLineHeight =
          static_cast<int32_t>(std::lround((metrics.height + metrics.externalLeading) * 1.2));
      break;
    case 1: PrintJob.PrintLineHeight = metrics.height + metrics.height / 2; break;
    case 2: PrintJob.PrintLineHeight = 2 * metrics.height; break;
    default: break;
  }
  PrintJob.PrintSingleLineHeight = metrics.height + metrics.externalLeading;
  PrintJob.PrintCharWidth = std::max(1, metrics.averageCharWidth);
  if (starting) PrintJob.PrintCharsPerLine = PrintJob.PrintPageWidth / PrintJob.PrintCharWidth;
  if (PrintJob.PrintLineHeight <= 0) PrintJob.PrintLineHeight = std::max(1, DisplayMetrics.DisplayLineHeight);
  PrintJob.LinesPerPage = std::max(5, PrintJob.PrintPageHeight / PrintJob.PrintLineHeight);
  PrintJob.PrintLine = 1;
}

bool BeginPrint(const std::string& title, int16_t copies) {
  PrintJob.PrintTitle = title;
  PrintJob.LinesPerPage = 0;
  PrintJob.PreviewState = kPreviewWaiting;
  PrintJob.Device = deviceMaker != nullptr ? deviceMaker(PrintState.PreviewMode) : nullptr;
  if (!PrintJob.Device || !PrintJob.Device->Begin(title, copies)) {
    CloseDevice();
    PrintState.Printing = false;
    PrintState.PreviewMode = false;
    return false;
  }
  PrintJob.PrintJobOpen = true;
  PrintJob.Abandoned = false;
  SetPageMetrics();
  ThePlatform().SetBusyCursor(true);
  PrintJob.PrintPageNumber = 0;
  if (PrintJob.PrintStamp.empty()) PrintJob.PrintStamp = clockText();
  PrintPageHeader();
  PrintJob.PageTopLine = PrintJob.PrintLine;
  return true;
}

void PrintPageHeader() {
  // Held Alt leaves the header's lines empty, for paper that has its own.
  if (ThePlatform().KeyIsDown(PlatformKey::Alt) || !PrintJob.Device) {
    PrintJob.PrintLine += 3;
    return;
  }
  PrintDevice& device = *PrintJob.Device;
  SelectJobFont(kPrintFontNormal);
  const int32_t left = PrintJob.PrintLeftMargin;
  const int32_t right = PrintJob.PrintPageWidth - PrintJob.PrintRightMargin;
  ++PrintJob.PrintLine;
  int32_t y = PrintJob.PrintLineHeight * PrintJob.PrintLine;
  device.DrawText(left, y, HeaderFileName());
  ++PrintJob.PrintPageNumber;
  const std::string page = PrintJob.PrintStamp + "  Page " + std::to_string(PrintJob.PrintPageNumber);
  device.DrawText(right - device.TextWidth(page), y, page);
  ++PrintJob.PrintLine;
  y = PrintJob.PrintLineHeight * PrintJob.PrintLine;
  const std::string version = "ZOL Ver. " + Program.VersionString;
  device.DrawText(left + (right - left - device.TextWidth(version)) / 2, y, version);
  ++PrintJob.PrintLine;
}

namespace {

void BeginNextPage() {
  if (PrintJob.PreviewState > kPreviewNext) return;
  PrintJob.PreviewState = kPreviewWaiting;
  PrintDevice* device = PrintJob.Device.get();
  if (PrintState.PreviewMode && device != nullptr) {
    if (PrintJob.PreviewTargetPage != 0 && PrintJob.PreviewTargetPage != PrintJob.PrintPageNumber) {
      device->ClearPage();
    } else {
      device->ShowPage();
      PrintJob.PreviewTargetPage = 0;
    }
  }
  if (!PrintJob.PrintJobOpen || device == nullptr) return;
  if (!PrintState.PreviewMode) device->NextPage();
  PrintJob.PrintLine = 1;
  PrintPageHeader();
  ++PrintJob.PrintLine;
  PrintJob.PageTopLine = PrintJob.PrintLine;
}

}  // namespace

bool PageIsEmpty() { return PrintJob.PrintLine <= PrintJob.PageTopLine; }

void NewPrintPage() {
  if (PrintJob.PrintJobOpen && PageIsEmpty()) return;
  BeginNextPage();
}

void AdvanceLines(int32_t n) {
  const bool empty = PageIsEmpty();
  PrintJob.PrintLine += n;
  // What does not fit on an empty page is drawn where it stands.
  if (PrintJob.PrintJobOpen && PrintJob.PrintLine > PrintJob.LinesPerPage - 3 && !empty) {
    BeginNextPage();
    PrintJob.PrintLine += n;
  }
}

void LeaveLines(int32_t n) { PrintJob.PrintLine += n; }

void MakeRoom(int32_t n) {
  if (PrintJob.PrintLine + n > PrintJob.LinesPerPage - 3) NewPrintPage();
}

bool EndPrint() {
  bool done = true;
  if (PrintJob.PrintJobOpen && PrintJob.Device) {
    if (PrintJob.Abandoned) {
      PrintJob.Device->Abandon();
    } else {
      if (PrintState.PreviewMode) BeginNextPage();
      done = PrintJob.Device->End();
    }
  }
  ThePlatform().SetBusyCursor(false);
  CloseDevice();
  PrintJob.LinesPerPage = 0;
  PrintState.PreviewMode = false;
  return done;
}

std::string PrintJobTitle() {
  return MainDocument.DocumentName.empty() ? "(Untitled)" : ZolTextFromPath(MainDocument.DocumentName.filename());
}

bool RunPrintJob(const std::string& title, int16_t copies, const std::function<void()>& windows) {
  bool done = true;
  // Back in the preview prints the job again up to the page before: the
  // pages shown again keep the time the job began with.
  std::string stamp;
  while (true) {
    PrintJob.PreviewState = kPreviewWaiting;
    PrintState.Printing = true;
    const bool preview = PrintState.PreviewMode;
    PrintJob.PrintStamp = stamp;
    const bool begun = BeginPrint(title, copies);
    stamp = PrintJob.PrintStamp;
    if (!begun) {
      // A job that could not begin must not pass for a printed one.
      if (ErrCode == 0) ErrCode = kMsgPrinterException;
      return false;
    }
    windows();
    // Each further copy begins a page of its own, numbering its pages from 1.
    for (int16_t copy = 2; copy <= copies && !preview && PrintJob.Device && !PrintJob.Device->MakesCopies() &&
                           !PrintJob.Abandoned && PrintJob.PrintJobOpen;
         ++copy) {
      PrintJob.CopyNumber = copy;
      PrintJob.Device->NextPage();
      PrintJob.PrintPageNumber = 0;
      PrintJob.PrintLine = 1;
      PrintPageHeader();
      PrintJob.PageTopLine = PrintJob.PrintLine;
      windows();
    }
    PrintJob.CopyNumber = 1;
    done = EndPrint();
    if (!preview || PrintJob.PreviewState != kPreviewBack) break;
    PrintJob.PreviewTargetPage = std::max(1, PrintJob.PrintPageNumber - 2);
    PrintState.PreviewMode = true;
  }
  PrintState.Printing = false;
  return done;
}
