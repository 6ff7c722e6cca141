// The main diagram window: the user's panel of input fields, drop-down lists
// and output fields over a drawn background. It shows the content of window
// number 0 of the program's diagram; a scroll area covers the content.
#pragma once

#include <QLineEdit>
#include <QRect>
#include <QScrollArea>
#include <array>
#include <functional>
#include <map>

#include "diagram/DiagramEditing.h"
#include "diagram/DiagramFields.h"
#include "foundation/ui/DiagramFormBase.h"

class QMenu;
class QPushButton;
class QPaintDevice;
class QPainter;
class QToolButton;
class TDiagramForm;
class TDropDown;

// The shared edit field of run mode. Tab moves to the next field; Enter
// commits without moving.
class TDiagramEdit : public QLineEdit {
 public:
  TDiagramEdit(TDiagramForm& form, QWidget* parent);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TDiagramForm& form_;
};

// The drawn content; its size is the content extent, which sets the scroll range.
class DiagramCanvas : public QWidget {
 public:
  DiagramCanvas(TDiagramForm& form, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  TDiagramForm& form_;
};

class TDiagramForm : public TDiagramFormBase {
 public:
  explicit TDiagramForm(QWidget* parent = nullptr);
  ~TDiagramForm() override;

  void RespondtoTabKey() override;
  bool ToolBarShown() const override;
  void HideorShowToolBar() override;
  void doToolBars(bool visible) override;
  // Edit mode (Visible) or run mode for this window alone; the mode and the
  // bar's place are kept with the diagram, which stores them in documents.
  void SetToolBarMode(bool visible);
  // The mode and the bar's place as the diagram holds them (a document was
  // read, or the window was just made).
  void ToolBarFromDiagram();
  QAbstractButton* FocusedDiagramButton() const override;
  void ButtonPlaced(QAbstractButton* button) override;
  void ResetDiagramWindow() override;
  bool UnloadHide() override;
  bool HasInput() const override;
  bool HasInputorOutput() const override;
  void FormActivate() override;
  void InvalidateAllWindows() override;

  // Clear, after the confirmation.
  void Clear();
  // Fields take their variables' values (after a document is read).
  void UpdateInputs(InputSource source);
  // Opens the edit field over the focused item.
  void LoadShow();
  // A press at Point (content coordinates) in run mode.
  void PressAt(QPoint point);
  // Shows the child window of hot area Area, reached from this window.
  void OpenHotArea(int32_t area);
  // The last item of this window under Point (only input fields with InputOnly).
  DiagramText* TextAt(QPoint point, bool inputOnly) const;
  // A drop-down's selection changed to Index.
  void DropDownChange(DiagramText& item, int32_t index);
  // Makes the combo boxes of the items with drop-downs and drops those of
  // items that are gone.
  void SyncDropDowns();

  // Draws the window's content; the extent becomes what was drawn. A
  // printed copy shows no selection, hint nor drop-down boxes.
  void PaintContent(QPainter& painter, bool printed = false);
  // In a distributable program whose document asks for it: fits the window to
  // the screen the first time it is painted maximised and active.
  void FitWhenFirstMaximised();
  // Prints the window into the open print job.
  void Print();

  // Edit mode (tool bar shown). Points are content coordinates.
  void EditPress(QPoint point, Qt::MouseButton button, Qt::KeyboardModifiers mods);
  void EditMove(QPoint point, Qt::KeyboardModifiers mods);
  void EditRelease(QPoint point, Qt::KeyboardModifiers mods);
  void EditDoubleClick(QPoint point, Qt::KeyboardModifiers mods);
  // Arrows, Delete and Esc; false when the key is not edit mode's.
  bool EditKey(int key);
  // The tool buttons: the next press and release draw a new object.
  void StartNewObject(uint8_t kind);
  void AlignButtonClick();
  // Add text: a compile, then the text item dialog for a new item.
  void TextButtonClick();
  void OrderClick(OrderMove move);
  void doSelectAll();
  // Scales the content to the client area; PictureOnly fits the picture alone.
  void FitContent(bool pictureOnly);
  void RestoreBackupClick();
  // Copy of the selection, or of the whole window when nothing is selected;
  // Cut removes what it copied, and DeleteOnly keeps the clipboard as it is.
  void CopytoClip();
  void CuttoClip(bool deleteOnly);
  void Paste();
  bool PasteAvailable() const override;
  void FillEditState(EditStateRec& state) const override;
  bool DoEditCommand(EditCommand command) override;

  DiagramSelectionRec Selection;
  QToolButton *CloseToolBar = nullptr, *TextButton = nullptr, *lineButton = nullptr, *BoxButton = nullptr,
              *CircleButton = nullptr, *AlignButton = nullptr;
  // Only the main window has Save and Load buttons; a child window's are disabled.
  QToolButton *MakeSaveButton = nullptr, *MakeLoadButton = nullptr;
  QMenu* aPopUp = nullptr;

  // What the driver runs when a drop-down's statements change the problem.
  static inline std::function<void()> DiagramUpdateHook;

  TDiagramEdit* theEdit = nullptr;
  QWidget* ToolBar = nullptr;
  QScrollArea* Scroller = nullptr;
  DiagramCanvas* Canvas = nullptr;
  int32_t WindowNumber = 0;
  FieldEditState Editing;
  QRect ContentExtent;
  // Per embedded document (1 to 5): the window still has to be fitted to the
  // screen when it is first shown maximised in a distributable program.
  std::array<uint8_t, 6> FitPending{};
  // The entry of FitPending of the document shown, when a distributable
  // program shows an embedded one; null otherwise.
  uint8_t* DocumentFitPending();

  // The buttons (DiagramButtonsQt.cpp). SyncButtons makes the widgets of
  // this window's buttons agree with the lists.
  void SyncButtons();
  void PlotButtonClick();
  void ZOLLinkClick();
  void MakePrintButtonClick();
  void MakeCalcButtonClick();
  void AddHelpBtnClick();
  void MakeSaveButtonClick();
  void MakeLoadButtonClick();
  void HelpButtonSetup();
  // The run-mode actions.
  void RunPlotButton(size_t index);
  void CalcButtonRun();
  void HelpButtonRun();
  void SaveInputsRun();
  void LoadInputsRun();
  // The properties of a button in edit mode (a right press).
  void ButtonProperties(size_t index);
  void OwnButtonProperties(QPushButton* button);
  // A button of this window was moved to its widget's place.
  void ButtonMoved(QPushButton* button);
  // The window's own buttons; TPlotButton widgets live in PlotButtons, one
  // per record of this window in list order.
  QPushButton *CalcButton = nullptr, *HelpButton = nullptr, *SaveButton = nullptr, *LoadButton = nullptr;
  std::vector<QPushButton*> PlotButtons;
  // Tests answer the file dialogs of Save and Load Inputs.
  static inline std::function<std::string(const std::string& proposed, bool save)> InputsFileHook;

  TDropDown* DropDownOf(const DiagramText* item) const;
  // The input fields of this window in list order.
  std::vector<DiagramText*> InputFields() const;

 protected:
  // A larger window shows more white page to draw on.
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetEditText(const QString& text);
  void EditTextChanged();
  void UpdateCanvasSize();
  void MakeToolBar();
  void MakeOwnButtons();
  void KeepToolBarInside();
  void EnableMainOnlyTools();
  void UpdateAlignButton();
  void MovePicture(QPoint by, bool pictureOnly);
  QRect PictureRect() const;
  void OpenObjectDialog(bool line);
  void OpenTextDialog(DiagramText* item);
  void PaintEditState(QPainter& painter);
  void ShowNameHint(QPoint point);
  void DrawForClipboard(QPaintDevice& device, QPoint corner);
  // Copy, or with DeleteOnly nothing; then a cut in progress removes the selection.
  void CopyToClipboard(bool deleteOnly);

  enum class EditDrag { None, Texts, Objects, Picture, Rubber, NewObject, HotArea };
  EditDrag drag_ = EditDrag::None;
  QPoint pressPoint_, dragPoint_, newEnd_;
  uint32_t pressTime_ = 0;
  QRect rubber_;
  int32_t newKind_ = -1;

  std::map<const DiagramText*, TDropDown*> dropDowns_;
  bool settingEditText_ = false;
};

// The program's main diagram window, none before it is made.
TDiagramForm* DiagramForm();

// A widget rectangle as the diagram's bounds, whose right and bottom lie
// outside.
inline DiagramBoundsRec BoundsOf(const QRect& r) { return {r.left(), r.top(), r.right() + 1, r.bottom() + 1}; }
