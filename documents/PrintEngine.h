// The print engine: one job at a time, on a printer, into a PDF file or onto
// the preview page. It opens and closes the job, fixes the page metrics and
// the six print fonts, writes the header of every page and counts lines; the
// windows draw their content themselves and ask for lines and pages here.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "documents/PrintDevice.h"
#include "foundation/Globals.h"

// Preview answers in PreviewState.
constexpr int32_t kPreviewWaiting = 0;
constexpr int32_t kPreviewNext = 1;
constexpr int32_t kPreviewCancel = 2;
constexpr int32_t kPreviewBack = 99;

// The six fonts of a job.
enum PrintFontKind : int32_t {
  kPrintFontNormal = 1,
  kPrintFontBold,
  kPrintFontItalic,
  kPrintFontSmall,
  kPrintFontSymbol,
  kPrintFontSmallSymbol,
};

struct PrintEngineRec {
  bool PrintJobOpen = false;
  // The job printed nothing: ending it sends no page and writes no file.
  bool Abandoned = false;
  std::string PrintTitle;
  // The date and time every page header of the job shows: the job's start,
  // however long a preview waits between its pages. A job begun with it set
  // keeps it; ending the job clears it.
  std::string PrintStamp;
  int32_t PrintPixelsPerInchY = 96;
  // The printable page in printer pixels, fixed when a job starts.
  int32_t PrintPageWidth = 0;
  int32_t PrintPageHeight = 0;
  int32_t PrintLeftMargin = 0;
  int32_t PrintRightMargin = 0;
  int32_t PrintLineHeight = 16;
  int32_t PrintSingleLineHeight = 16;
  int32_t PrintCharWidth = 8;
  int32_t PrintCharsPerLine = 80;
  // 0 between jobs: SetPageMetrics then knows that a job starts.
  int32_t LinesPerPage = 0;
  int32_t PrintLine = 1;  // 1 at the top of the page
  // The line below the page's header: a page whose PrintLine has not passed
  // it holds nothing yet.
  int32_t PageTopLine = 1;
  int32_t PrintPageNumber = 0;
  int32_t PrintCopies = 1;
  // The copy being drawn, from 1: a device that makes no copies of its own
  // is given the job's pages again for each further copy.
  int32_t CopyNumber = 1;
  int32_t PreviewState = kPreviewWaiting;
  // After Back the job is replayed up to this page; pages before it are drawn
  // but not shown.
  int32_t PreviewTargetPage = 0;
  std::array<PrintFontRec, 6> PrintFonts;
  std::unique_ptr<PrintDevice> Device;
};

inline PrintEngineRec PrintJob;

// Opens a job titled Title (Printing, and PreviewMode for a preview, set by the
// caller); false when none could start, with Printing cleared.
bool BeginPrint(const std::string& title, int16_t copies);
// Begins the next page, unless this one holds nothing yet: no page of a job
// is left empty.
void NewPrintPage();
// Moves down N lines, beginning a new page when the page is nearly full.
void AdvanceLines(int32_t n);
// The space after an item: N lines down without beginning a page, so that a
// job never ends with a page of only its header. The next item's
// AdvanceLines or MakeRoom begins the page it needs.
void LeaveLines(int32_t n);
// Before an item N lines high that is drawn whole: the next page when it
// would pass the end of this one and this one holds something already.
void MakeRoom(int32_t n);
// The page holds nothing below its header yet.
bool PageIsEmpty();
// Ends the job; false when its output could not be completed (ErrCode set).
bool EndPrint();

void SetPageMetrics();
void CreatePrintFonts();
void PrintPageHeader();

// The device of the open job (nullptr between jobs).
PrintDevice* PrintDeviceInUse();
void SelectJobFont(int32_t kind);

// The date and time of page headers in the locale's short formats; the
// windows install the platform's, the stand-in uses the C library's.
using PrintClockTextFn = std::string (*)();
void InstallPrintClockText(PrintClockTextFn clock);

// The title of a job: the document's file name, or "(Untitled)".
std::string PrintJobTitle();

// One whole job: BeginPrint, Windows, EndPrint. A preview sent back by its
// user is replayed from the start and shown from the page before the one it
// was on. False when the job could not begin or its output failed.
bool RunPrintJob(const std::string& title, int16_t copies, const std::function<void()>& windows);
