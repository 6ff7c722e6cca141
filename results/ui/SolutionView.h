// The Solution window's content: the values of the last calculation drawn in
// columns, a tab per FUNCTION, PROCEDURE and MODULE section, selection with
// the mouse, the format dialog, Undo, keyboard scrolling and Copy as text and
// as a picture.
#pragma once

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QImage>
#include <vector>

#include "results/ResultCanvas.h"
#include "results/SolutionLayout.h"
#include "results/SolutionSelection.h"

class QTabBar;

class SolutionView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit SolutionView(QWidget* parent = nullptr);

  // The window became active: caption, tabs, and the click guard.
  void Activate();
  // The size of the content laid out for an available width in pixels.
  QSize ContentSize(int availableWidth);
  // The preferences changed: scroll steps and positions anew.
  void ResetDisplay();

  // Edit > Copy: the shown variables as text, and the window as a picture
  // (PNG and SVG).
  void Copy();
  // Prints the shown tab into the running print job.
  void Print();
  // Edit > Select All.
  void SelectAll();
  // Edit > Undo: the format dialog's last change, and back.
  void Undo();
  // Clears every selection and repaints.
  void UnselectAll();

  // Opens the format dialog on a variable; the current problem is the
  // variable's problem while the dialog is up.
  void OpenFormatDialog(VariableRefRec target);

  // The picture that Copy puts on the clipboard.
  QImage PictureImage();
  QByteArray PictureSvg();

  // The drawing operations of the last paint.
  const std::vector<DrawOpRec>& LastOps() const { return lastOps_; }
  QTabBar* Tabs() const { return tabs_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::string ShownTab() const;
  // Draws the window's picture for its size and scroll position.
  SolutionPaintRec DrawWindow(ResultCanvas& canvas, bool selectAll);
  void PlaceTabs();
  void SetRanges(int32_t vertical, int32_t horizontal);
  // Draws into a canvas sized for the window; returns the canvas' lines.
  int32_t DrawPicture(ResultCanvas& canvas);
  QSize PictureSize();
  void DoubleClickAt(int32_t x, int32_t y);

  QTabBar* tabs_;
  std::vector<DrawOpRec> lastOps_;
  uint32_t activatedTick_ = 0;
  int32_t lineHeight_ = 18;
  int32_t charWidth_ = 8;
};
