// Editing the shown plot with the mouse and the keys: picking, moving and
// resizing text items, drawing objects and the frame, drawing new lines and
// boxes, nudging, aligning, the program's own clipboards and the one-level
// undo. The window turns its events into these calls and paints the outlines
// that the state below describes; everything here works without a widget.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/DrawingShapes.h"
#include "plots/PlotRecords.h"

class PlotWindowModel;

// Where a press met an object.
enum PlotHitMode : int32_t {
  kHitLineBody = 0,
  kHitLineStart = 1,
  kHitLineEnd = 2,
  kHitBoxBody = 3,
  kHitLeftEdge = 4,
  kHitTopEdge = 5,
  kHitRightEdge = 6,
  kHitBottomEdge = 7,
  kHitEllipseBody = 8,
};

enum class PlotCursor { Arrow, Drag, SizeAll, SizeNWSE, SizeWE, SizeNS, Cross };

struct PlotKeysRec {
  bool Shift = false;
  bool Ctrl = false;
};

enum class PlotKey { Left, Up, Right, Down, Delete, Other };

// The dialogs and window actions the editor opens; the window installs them,
// tests replace them. A missing one does nothing.
struct PlotEditorSeams {
  // The text dialog for the text at Index; true when closed with OK.
  std::function<bool(int32_t index)> EditText;
  // The line (kind 0) or box (kinds 1, 2) dialog for the selected objects.
  std::function<void(uint8_t kind)> EditObjects;
  // The axis dialog for axis Index; true when closed with OK.
  std::function<bool(int32_t axis)> ModifyAxis;
  // The Modify Plot dialog.
  std::function<void()> ModifyPlot;
  // Shows or hides the drawing tool bar.
  std::function<void()> ToggleToolBar;
  // The window repaints (all of it: outlines are painted from this state).
  std::function<void()> Invalidate;
};

class PlotEditor {
 public:
  explicit PlotEditor(PlotWindowModel& model) : model_(&model) {}

  PlotEditorSeams Seams;

  // The text the text dialog treats as the first of several selected; -1 none.
  int32_t EditedText = -1;
  // The object last hit by the object hit test (-1 none) and where.
  int32_t CurrentObject = -1;
  int32_t HitMode = kHitLineBody;
  // What the present drag does.
  bool MovingObjects = false, MovingTexts = false, MovingFrame = false, ResizingFrame = false, MovingToolBar = false;
  bool DoubleClicked = false, RightButton = false;
  // The press point (plot coordinates), the last pointer position and the
  // frame outline painted while the frame is moved or resized.
  PointRec PressPoint, LastPoint;
  RectRec PressFrame, FrameOutline;
  // The Align button is usable: more than one item is selected.
  bool AlignEnabled = false;

  // A new line or box being drawn: its kind (-1 none), whether the first
  // press came, and the rubber shape's two corners.
  int32_t NewObjectKind = -1;
  bool NewObjectPressed = false;
  PointRec NewStart, NewEnd;

  // The hit tests; both change the selection as a press does.
  int32_t InTextRect(PointRec p, bool shift);
  int32_t OnObject(PointRec p, bool shift, bool* beeped = nullptr);

  void UnselectAll();
  int32_t NTextItemsSelected() const;
  int32_t NObjectItemsSelected() const;
  void SetFirstSelectedText();

  // Mouse and keys of the window, points in plot coordinates. ToolBar is the
  // tool bar's rectangle (empty when hidden).
  PlotCursor MouseDown(PointRec p, bool rightButton, PlotKeysRec keys, const RectRec& toolBar);
  PlotCursor MouseMove(PointRec p, PlotKeysRec keys);
  void MouseUp(PointRec p, PlotKeysRec keys);
  void DoubleClick(PointRec d);
  void KeyDown(PlotKey key, PlotKeysRec keys);

  // The frame and everything on it move by (Dx, Dy).
  void MovePlot(int32_t dx, int32_t dy);
  // Texts, objects and symbols follow the frame from OldFrame to the frame
  // now; Ctrl keeps the font sizes.
  void MapPlotText(const RectRec& oldFrame, bool ctrl);
  void MapObjects(const RectRec& oldFrame);
  void MapSymbols(const RectRec& oldFrame);
  // After a larger frame made the texts and the axis numbers grow: the whole
  // plot moves right and down as far as needed for what stands left of and
  // above the frame to stay on the page.
  void KeepPlotOnPage();

  // Undo (parts are the kUndo* bits).
  void MakeUndo(uint8_t parts);
  void ClearUndo();
  // Forgets the snapshot and takes a new one of Parts.
  void NewUndo(uint8_t parts);
  void doUndo();
  bool CanUndo() const;
  // The title of the loaded plot's tab (empty without one).
  std::string TabTitle() const;

  // New objects: the tool buttons arm a kind (0 line, 1 rectangle, 2 ellipse),
  // the next press starts it, moves stretch it and the release stores it.
  void TextButtonClick();
  void ObjectButtonClick(int32_t kind);
  void NewObjectPress(PointRec p);
  void NewObjectMove(PointRec p, bool shift);
  void NewObjectRelease(PointRec p, bool shift);

  // The program's own clipboards.
  void CutText();
  void CutObject();
  void CuttoClip();
  void PasteText();
  void PasteObject();
  // Copies the selected texts, else the selected objects; false when nothing
  // is selected (the whole plot is then copied elsewhere).
  bool CopySelected();

  // Alignment of the selected items (choices as the alignment dialog's tags).
  void DoAlign(int32_t horizontal, int32_t vertical);
  // The Align button's snapshot before the dialog, and the end after it.
  bool BeginAlign();
  void EndAlign(bool ok, int32_t horizontal, int32_t vertical);

 private:
  MPR* Plot() const;
  RectRec Frame() const;
  void SetFrame(const RectRec& frame);
  void Invalidate();
  void MoveSelection(int32_t dx, int32_t dy, bool singleObjectByMode, PointRec q, bool shift);
  void ChangeObjectByMode(DrawObject& o, PointRec q, bool shift);
  // The first item pressed is the selection's reference for the alignment.
  void StartSelection(int32_t index, uint8_t kind);

  PlotWindowModel* model_;
};

// The editor of the plot window of the program.
PlotEditor& ThePlotEditor();

// What editing the plots keeps from one plot to the next.
struct PlotEditStateRec {
  // What the last press picked: 0 nothing, 1 a text, 2 a line, 3 a
  // rectangle, 4 an ellipse.
  uint8_t PickedItemKind = 0;
  // The program's own clipboards of plot items: copies that never leave the
  // program. PlotTextsCut: the texts were cut, so they paste back in place.
  std::optional<std::vector<PlotText>> PlotTextClipboard;
  std::optional<std::vector<DrawObject>> PlotObjectClipboard;
  bool PlotTextsCut = false;
  // The alignment dialog's last confirmed choices.
  int32_t AlignHorizontal = 0;
  int32_t AlignVertical = 0;
};
inline PlotEditStateRec PlotEditState;

// The box between an object's corners, sides in order.
RectRec ObjectBox(const DrawObject& object);
// A text's rectangle as the hit tests see it: sides in order, and a text
// drawn upwards (bottom above top) turned over and moved down by its size.
RectRec TextHitRect(const PlotText& text);
// True when P lies on the line object O (its box widened for thin lines);
// Beep: the point is in the box of a steep line but too far beside it.
bool OnLine(const DrawObject& o, PointRec p, bool& beep);
// True when P is inside the rounded rectangle (corner ellipse Corner x
// Corner) or the ellipse of Box.
bool InRoundRect(const RectRec& box, int32_t corner, PointRec p);
bool InEllipse(const RectRec& box, PointRec p);
// Delphi-style rounding: halves go to the even neighbour.
int32_t RoundEven(double v);

// Moves a text's rectangle (sides still to be measured stay so).
void MoveText(PlotText& text, int32_t dx, int32_t dy);
// Moves an object's corners and, with Handles, its handle squares (two for a
// line, whose third square holds the alignment's marks; four otherwise).
void MoveObject(DrawObject& object, int32_t dx, int32_t dy, bool handles);
