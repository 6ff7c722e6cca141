// The content of every diagram window, held once for the main diagram window:
// text items, drawing objects, hot areas and the per-window settings that
// documents store. Each record carries the number of the window it sits on
// (0 the main window, n the child window of hot area n).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "diagram/DiagramButtons.h"
#include "diagram/DiagramText.h"
#include "plots/DrawObject.h"

class ChildWindowBase;

// A named rectangle of a diagram window that opens a child diagram window.
struct HotAreaRec {
  std::string Name;
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  ChildWindowBase* Window = nullptr;  // owned by the window that shows it
  uint8_t Enabled = 1;
  int32_t SitsOn = 0;
};

// Where a button of a diagram window sits and what it reads; a Left of -999
// means never placed.
struct ButtonPlaceRec {
  int32_t Left = -999, Top = -999;
  bool Visible = false;
  std::string Caption;
  int32_t Width = 0, Height = 25;
  bool ShowPicture = false;
};

// What a document keeps of one diagram window besides its items.
struct DiagramWindowRec {
  ButtonPlaceRec ToolBar{325, 15, false, {}};
  ButtonPlaceRec Calculate{-999, -999, false, "Calculate"}, Help{-999, -999, false, "Help"};
  ButtonPlaceRec Save{-999, -999, false, "Save"}, Load{-999, -999, false, "Load"};
  ButtonPlaceRec Print{-999, -999, false, "Print"};
  ButtonPlaceRec Home, Up;
  std::shared_ptr<ObjectPictureRec> Picture;  // the background picture, none when absent
  int16_t OriginX = 0, OriginY = 0;
  std::string HelpFile;
  int32_t CalculateTable = 0;
  int32_t CalculateAction = 0;  // 0 Solve, 1 Solve Table, 2 Min/Max, 3 Min/Max Table
  bool SkipConfirmations = false;
  ButtonPlaceRec Frame;  // a child window's place and size
  int32_t ParentWindow = 0;
  // The Print dialog prints this window; it lives with the window, so it
  // follows the window's number when hot areas are deleted.
  bool PrintFlag = false;
  // A child window stood open when the document was saved, and opening the
  // document opens it again. A run without windows keeps what the document
  // brought, so that its next save writes it back.
  bool OpenAtSave = false;
};

// A window's picture as Undo keeps it.
struct DiagramPictureBackupRec {
  std::shared_ptr<ObjectPictureRec> Picture;
  int16_t OriginX = 0, OriginY = 0;
};

struct DiagramContent {
  std::vector<std::unique_ptr<DiagramText>> Texts;
  std::vector<std::unique_ptr<DrawObject>> Objects;
  std::vector<HotAreaRec> HotAreas;
  std::vector<DiagramButtonRec> Buttons;
  std::vector<std::unique_ptr<DiagramText>> TextBackup;
  std::vector<std::unique_ptr<DrawObject>> ObjectBackup;
  std::map<int32_t, DiagramWindowRec> Windows;
  std::map<int32_t, DiagramPictureBackupRec> PictureBackup;
  bool BackupTaken = false;

  DiagramWindowRec& Window(int32_t number) { return Windows[number]; }
};

// The content of the program's diagram.
DiagramContent& TheDiagram();
// The diagram back to a program just started: no content, the hint shown.
void ResetDiagramState();

struct DiagramStateRec {
  // The empty-diagram hint is shown: set when the main window is made and
  // cleared; the first paint of a diagram with any text or object clears it.
  bool ShowDiagramHint = true;
  // Set while the inputs are reselected from the variables.
  bool DropDownReloading = false;
  // The current copy removes what it copies.
  bool CutInProgress = false;
};
inline DiagramStateRec DiagramState;

// Makes a text item of Kind with Text, appends it to the text list and
// returns it. It takes the style of the last item of its kind on the
// reference window and sits two text heights below the item made last; it is
// hidden until its dialog's OK. ReferenceWindow is the number of the active
// diagram window (-1 when the active window is none); OwnerWindow is where
// the item goes.
DiagramText& NewDiagramText(DiagramContent& content, uint8_t kind, const std::string& text, int32_t referenceWindow,
                            int32_t ownerWindow);

// Removes the texts, objects and picture of window Number (a child window's
// Clear, and each child window when the main window is cleared).
void ClearDiagramWindowContent(DiagramContent& content, int32_t number);
// Clear of window Number after the confirmation (message 400): false when
// the user says no. The main window loses every window's content and all hot
// areas; a child window only its own. Buttons stay.
bool ClearDiagram(DiagramContent& content, int32_t number);

// The text list holds an input field (of any window); with OrOutput, an
// input or output field.
bool DiagramHasField(const DiagramContent& content, bool orOutput);
bool HasDropDownStrings(const DiagramContent& content);
// The sum of the string counts of every drop-down.
int32_t CountDropDownStrings(const DiagramContent& content);
// The number of input fields of the text list.
int32_t CountDiagramInputs(const DiagramContent& content);
