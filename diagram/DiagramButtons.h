// The buttons an author puts on a diagram window: plot buttons that show a
// plot, link buttons that start something, and one print button per window.
// Every button of every window lives in the one list of the diagram content,
// in creation order.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct DiagramContent;
class DiagramTextMeasure;

enum DiagramButtonType : uint8_t { kPlotButton = 0, kLinkButton = 1, kPrintButton = 2 };

enum DiagramLinkKind : int32_t {
  kLinkNone = 0,
  kLinkProgram = 1,
  kLinkDocument = 2,
  kLinkEmbedded = 3,
  kLinkChildWindow = 4,
  kLinkMacro = 5,
};

constexpr int32_t kDiagramButtonHeight = 25;
// The link pictures a link button may show (below 1: none).
constexpr int32_t kLinkPictureCount = 28;

struct DiagramButtonRec {
  uint8_t Type = kPlotButton;
  int32_t LinkKind = kLinkNone;
  std::string Target;  // program, file, document number, hot-area number, or macro file and words
  int32_t ImageIndex = 0;
  int32_t Left = 10, Top = 10, Width = 0, Height = kDiagramButtonHeight;
  std::string Caption;
  int32_t OwnerWindow = 0;
  bool Visible = true;
  bool ShowPicture = false;
  // The plot number of a plot button, the window of a print button, -1 for a link.
  int32_t Tag = -1;
  bool operator==(const DiagramButtonRec&) const = default;
};

// The width a button needs for Caption: the caption and four blanks in the
// button face, and 20 px more for a picture.
int32_t SizeButtonCaption(DiagramTextMeasure& measure, const std::string& caption, bool noPicture);
// A caption change widens a button to what its caption needs; it never
// narrows one.
void WidenButton(DiagramTextMeasure& measure, DiagramButtonRec& button);

// The plot at Position was deleted: its buttons go, later ones move down.
void DeletePlotButtons(DiagramContent& content, int32_t position);
// The plot tabs were reordered: OldNumbers[i] is the old number of the plot
// now at i + 1.
void RenumberPlotButtons(DiagramContent& content, const std::vector<int32_t>& oldNumbers);
// Removes every button of window Number (before the window is freed).
void RemoveWindowButtons(DiagramContent& content, int32_t number);

// The print button of window Number, or null.
DiagramButtonRec* FindPrintButton(DiagramContent& content, int32_t number);
// Shows or hides the print button of window Number in a client of the given
// size: hiding remembers its place and caption (cut to 30 characters),
// showing puts it there again pulled inside the client, or at (10, 10) when
// it was never placed. True when the button is shown afterwards.
bool TogglePrintButton(DiagramContent& content, DiagramTextMeasure& measure, int32_t number, int32_t clientWidth,
                       int32_t clientHeight);

// Lets the plot window's deletions and reorderings reach the plot buttons.
void InstallPlotButtonHooks();
// Told after those changed plot buttons, so that shown windows follow.
inline std::function<void()> PlotButtonsChanged;
