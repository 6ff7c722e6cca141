// The Formatted Equations window (slot 4): the compiled equations in
// mathematical notation with the quoted comments of the equations text. The
// user selects items by clicking, moves them by dragging, jumps to an
// equation's text with the right button, copies the selection as pictures
// and prints the whole page.
#pragma once

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QImage>
#include <optional>

#include "foundation/ui/GForm.h"
#include "results/FormattedPage.h"
#include "results/ui/FormattedPainter.h"

class QRubberBand;

class FormattedView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit FormattedView(QWidget* parent = nullptr);

  // A fresh layout of everything: each activation begins with one.
  void Activate();
  void SelectAll();
  void UnselectAll();
  bool IsSelected() const { return AnyItemSelected(page_); }
  // The selected items as a PNG image and an SVG picture on the clipboard.
  void CopytoClip();
  // The picture Copy puts on the clipboard.
  QImage SelectionImage();
  // Draws the equations into the open print job from its current line on,
  // beginning new pages as they fill.
  void Print();
  // The size of the whole page laid out for a window Width pixels wide; none
  // when a typesetting error, shown at its equation, stopped the layout.
  std::optional<QSize> MeasurePage(int32_t width);

  const FormattedPageRec& Page() const { return page_; }
  // Runs when a typesetting error stops the drawing.
  std::function<void()> OnTypesetError;
  // The size of the page the last paints laid out.
  QSize Extent() const { return extent_; }
  // Called after a paint that laid out the whole page of equations.
  std::function<void()> OnLaidOut;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  FormatContext Context(FormatMeasurer& measurer) const;
  void Layout(FormatMeasurer& measurer, const PageRequest& request, FormattedPageRec& page) const;
  QPoint Logical(QPoint p) const;
  // The selected items at the origin; MetafilePass clears their selection.
  FormattedPageRec CopyLayout(bool metafilePass);

  FormatFonts fonts_;
  FormattedPageRec page_;
  std::string text_;
  QRubberBand* band_ = nullptr;
  int32_t dragRecord_ = -1, dragComment_ = -1;
  QPoint dragStart_;
  QRect dragRect_;
  QElapsedTimer resized_;
  bool painted_ = false;  // a complete paint since the last activation
  // The size of the page drawn since the last activation; it grows and never
  // shrinks until the next one. The scroll ranges are this less the viewport.
  QSize extent_;
  void FitScrollRanges();
};

class TFormattedForm : public TGForm {
  Q_OBJECT
 public:
  explicit TFormattedForm(QWidget* parent = nullptr);

  FormattedView* View() const { return view_; }
  // Opens the window as large as its equations (within the document area),
  // or leaves it closed when they cannot be typeset.
  void Show() override;
  void KeepPlace() override { keepOnce_ = true; }
  bool HasSelection() const override { return view_->IsSelected(); }
  bool DoEditCommand(EditCommand command) override;

 private:
  FormattedView* view_;
  bool placed_ = false;
  bool keepOnce_ = false;  // the next Show keeps the document's size
  bool growPending_ = false;  // the kept size grows to the first page laid out
};

TFormattedForm* FormattedForm();
