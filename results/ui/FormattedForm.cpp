#include "results/ui/FormattedForm.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QTimer>
#include <utility>

#include "documents/PrintEngine.h"
#include "foundation/DrawingFonts.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Preferences.h"
#include "foundation/ui/DrawingLayer.h"
#include "language/Comments.h"
#include "language/EquationsEditor.h"
#include "language/ProblemData.h"
#include "results/ui/ResultPlacement.h"

namespace {

constexpr qint64 kResizeRepaintMs = 150;

// The room a laid-out page takes on the screen, with a margin right of its
// widest line.
QSize PageExtent(const FormattedPageRec& page) { return {page.MaxX + 25, page.PrintLine * 100 / 96}; }

}  // namespace

FormattedView::FormattedView(QWidget* parent) : QAbstractScrollArea(parent) {
  setWindowTitle(QStringLiteral("Formatted Equations"));
  viewport()->setAutoFillBackground(true);
  QPalette palette = viewport()->palette();
  palette.setColor(QPalette::Window, Qt::white);
  viewport()->setPalette(palette);
  setFocusPolicy(Qt::StrongFocus);
  resized_.start();
}

FormatContext FormattedView::Context(FormatMeasurer& measurer) const {
  FormatContext ctx;
  ctx.Measurer = &measurer;
  ctx.BaseFontSize = 13;
  ctx.BaseLineHeight = measurer.TextHeight("Hg", ctx.BaseFontSize, 0);
  ctx.IndentStep = 3 * std::max(DisplayMetrics.DisplayCharWidth, 1);
  ctx.ShowSubscripts = true;
  return ctx;
}

void FormattedView::Layout(FormatMeasurer& measurer, const PageRequest& request, FormattedPageRec& page) const {
  DrawFormatEqns(Context(measurer), request, page);
}

void FormattedView::Activate() {
  painted_ = false;
  extent_ = QSize();
  FitScrollRanges();
  viewport()->update();
}

void FormattedView::FitScrollRanges() { ::FitScrollRanges(*this, extent_); }

void FormattedView::paintEvent(QPaintEvent*) {
  const std::string text = TheEquationsEditor().Text();
  // After the first complete paint of an activation only what can be seen
  // is laid out again, as long as the text stays the same.
  const bool cull = painted_ && text == text_;
  text_ = text;
  QtFormatMeasurer measurer(fonts_, viewport());
  const QPoint scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
  PageRequest request;
  request.Text = &text_;
  request.Cull = cull;
  request.RightLimit = viewport()->width();
  // Shift held shows the comments without their colours.
  request.UseColours = !(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
  const QRect visible = viewport()->rect().translated(scroll).adjusted(-5, -64, 5, 64);
  request.Visible = {visible.left(), visible.top(), visible.right(), visible.bottom()};
  Layout(measurer, request, page_);
  const bool failed = ErrCode > 0;
  painted_ = !failed;
  QPainter painter(viewport());
  painter.translate(-scroll);
  ReplayFormatOps(painter, page_.Ops, fonts_, viewport()->rect().translated(scroll));
  painter.end();
  extent_ = extent_.expandedTo(PageExtent(page_));
  FitScrollRanges();
  verticalScrollBar()->setSingleStep(DisplayMetrics.DisplayLineHeight > 0 ? DisplayMetrics.DisplayLineHeight : 16);
  horizontalScrollBar()->setSingleStep(std::max(DisplayMetrics.DisplayCharWidth, 1));
  if (failed && OnTypesetError) OnTypesetError();
  // A window shown while its document is still opening lays out no
  // equations yet: its page is empty.
  if (!failed && page_.MaxX > 0 && OnLaidOut) OnLaidOut();
}

void FormattedView::hideEvent(QHideEvent* event) {
  // The page points at equations that the next compile may free; a closed
  // window lays its page out afresh when it shows again.
  page_ = FormattedPageRec();
  painted_ = false;
  QAbstractScrollArea::hideEvent(event);
}

void FormattedView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // A larger window shows more of the page, and the last position must
  // still show its end rather than the empty space past it.
  FitScrollRanges();
  if (resized_.elapsed() < kResizeRepaintMs) return;
  resized_.restart();
  viewport()->update();
}

QPoint FormattedView::Logical(QPoint p) const {
  return p + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void FormattedView::mousePressEvent(QMouseEvent* event) {
  const QPoint at = Logical(event->position().toPoint());
  const int32_t hit = HitSelection(page_, at.x(), at.y());
  if (event->button() == Qt::RightButton) {
    if (hit < 0 || page_.Selections[hit].Equation == nullptr) return;
    EquationNode* node = page_.Selections[hit].Equation;
    CurrentEquation = node;
    TheEquationsEditor().ShowRange(node->TextStart, node->TextEnd);
    return;
  }
  if (event->button() != Qt::LeftButton) return;
  dragRecord_ = hit;
  dragComment_ = hit < 0 ? HitComment(at.x(), at.y()) : -1;
  dragStart_ = at;
  if (dragRecord_ < 0 && dragComment_ < 0) {
    UnselectAll();
    return;
  }
  if (dragRecord_ >= 0) {
    const SelectionRec& record = page_.Selections[dragRecord_];
    const RectRec offset = ItemRect(record);
    dragRect_ = QRect(QPoint(record.Bounds.Left + offset.Left, record.Bounds.Top + offset.Top),
                      QPoint(record.Bounds.Right + offset.Left - 1, record.Bounds.Bottom + offset.Top - 1));
  } else {
    const FormattedCommentRec& c = CommentOffsets.FormattedOffsets[dragComment_];
    dragRect_ = QRect(QPoint(c.AreaLeft + c.OffsetX, c.AreaTop + c.OffsetY),
                      QPoint(c.AreaRight + c.OffsetX - 1, c.AreaBottom + c.OffsetY - 1));
  }
}

void FormattedView::mouseMoveEvent(QMouseEvent* event) {
  if (dragRecord_ < 0 && dragComment_ < 0) return;
  if (band_ == nullptr) band_ = new QRubberBand(QRubberBand::Rectangle, viewport());
  const QPoint moved = Logical(event->position().toPoint()) - dragStart_;
  band_->setGeometry(dragRect_.translated(moved - QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value())));
  band_->show();
}

void FormattedView::mouseReleaseEvent(QMouseEvent* event) {
  if (band_ != nullptr) band_->hide();
  if (event->button() != Qt::LeftButton || (dragRecord_ < 0 && dragComment_ < 0)) return;
  const QPoint moved = Logical(event->position().toPoint()) - dragStart_;
  if (dragRecord_ >= 0) {
    const SelectionRec& record = page_.Selections[dragRecord_];
    if (std::abs(moved.x()) > 1 || std::abs(moved.y()) > 1) MoveItem(record, moved.x(), moved.y());
    else SetItemSelected(record, !ItemSelected(record));
  } else {
    FormattedCommentRec& c = CommentOffsets.FormattedOffsets[dragComment_];
    c.OffsetX += moved.x();
    c.OffsetY += moved.y();
    if (std::abs(moved.x()) <= 1) c.Shown = c.Shown ? 0 : 1;
  }
  dragRecord_ = dragComment_ = -1;
  viewport()->update();
}

void FormattedView::keyPressEvent(QKeyEvent* event) {
  QScrollBar* v = verticalScrollBar();
  const int32_t line = DisplayMetrics.DisplayLineHeight > 0 ? DisplayMetrics.DisplayLineHeight : 16;
  switch (event->key()) {
    case Qt::Key_PageUp: v->setValue(v->value() + line - viewport()->height()); break;
    case Qt::Key_PageDown: v->setValue(v->value() + viewport()->height() - line); break;
    case Qt::Key_End: v->setValue(v->maximum()); break;
    case Qt::Key_Home:
      v->setValue(0);
      horizontalScrollBar()->setValue(0);
      break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
  }
}

void FormattedView::SelectAll() {
  const int32_t top = verticalScrollBar()->value();
  SelectItemsWithin(page_, top, top + viewport()->height());
  viewport()->update();
}

void FormattedView::UnselectAll() {
  UnselectAllItems(page_);
  viewport()->update();
}

FormattedPageRec FormattedView::CopyLayout(bool metafilePass) {
  text_ = TheEquationsEditor().Text();
  FormattedPageRec page;
  PageRequest request;
  request.Text = &text_;
  request.CopyMode = true;
  request.MetafilePass = metafilePass;
  request.StartY = -5;
  request.RightLimit = viewport()->width();
  request.UseColours = !(QGuiApplication::keyboardModifiers() & Qt::ShiftModifier);
  QtFormatMeasurer measurer(fonts_);
  Layout(measurer, request, page);
  return page;
}

QImage FormattedView::SelectionImage() {
  // This pass measures the picture; the one that draws the picture for the
  // clipboard also clears the selection.
  const FormattedPageRec measured = CopyLayout(false);
  QImage image(std::max(measured.MaxX + 20, 1), std::max(measured.PrintLine + 5, 1), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  ReplayFormatOps(painter, measured.Ops, fonts_);
  return image;
}

void FormattedView::CopytoClip() {
  const QImage image = SelectionImage();
  const FormattedPageRec drawn = CopyLayout(true);
  QByteArray svgBytes;
  QBuffer svgBuffer(&svgBytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&svgBuffer);
  svg.setSize(image.size());
  svg.setViewBox(QRect(QPoint(0, 0), image.size()));
  svg.setTitle(QStringLiteral("Formatted Equations"));
  QPainter painter(&svg);
  ReplayFormatOps(painter, drawn.Ops, fonts_);
  painter.end();
  auto* mime = new QMimeData;
  QByteArray png;
  QBuffer pngBuffer(&png);
  image.save(&pngBuffer, "PNG");
  mime->setData(QStringLiteral("image/png"), png);
  mime->setData(QStringLiteral("image/svg+xml"), svgBytes);
  QGuiApplication::clipboard()->setMimeData(mime);
  viewport()->update();
}

std::optional<QSize> FormattedView::MeasurePage(int32_t width) {
  text_ = TheEquationsEditor().Text();
  FormattedPageRec page;
  PageRequest request;
  request.Text = &text_;
  request.RightLimit = width;
  QtFormatMeasurer measurer(fonts_, viewport());
  Layout(measurer, request, page);
  if (ErrCode > 0) return std::nullopt;
  return PageExtent(page);
}

void FormattedView::Print() {
  if (PrintCanvas == nullptr) return;
  text_ = TheEquationsEditor().Text();
  // Laid out in printer pixels: distances scale by the printer's resolution
  // over the screen's, text by the exact ratio.
  const int32_t lineHeight = std::max(1, PrintJob.PrintLineHeight);
  FormatFonts fonts(PrintState.PrintPixelsPerInch / 96.0);
  QtFormatMeasurer measurer(fonts, PrintCanvas->device());
  FormatContext ctx;
  ctx.Measurer = &measurer;
  ctx.BaseFontSize = std::min(PointsForSizeCode(Preferences.PrinterFontSize) * 96 / 72, 28);
  ctx.BaseLineHeight = measurer.TextHeight("Hg", ctx.BaseFontSize, 0);
  ctx.DeviceScaleX = ctx.DeviceScaleY = std::max(1, PrintState.PrintPixelsPerInch / 96);
  ctx.IndentStep = 30 * ctx.DeviceScaleX;
  ctx.ShowSubscripts = true;
  // The line step of the page, even so that half lines stay whole.
  const int32_t formLine = (PrintJob.PrintPageHeight / std::max(PrintJob.LinesPerPage, 1) + 1) / 2 * 2;
  const int penWidth = std::max(1, ctx.DeviceScaleX - 1);
  PageRequest request;
  request.Text = &text_;
  request.Printing = true;
  request.UseColours = Preferences.PrintInColor != 0;
  request.StartY = PrintJob.PrintLine * lineHeight;
  request.LeftMargin = PrintJob.PrintLeftMargin;
  request.RightLimit = PrintJob.PrintPageWidth;
  request.EquationRight = PrintJob.PrintPageWidth - PrintJob.PrintRightMargin;
  request.PageBottom = PrintJob.PrintPageHeight - formLine * 3 / 2;
  request.NewPage = [&](std::vector<FormatDrawOp>& ops) {
    // The engine counts the lines drawn: this page holds the operations.
    if (!ops.empty()) PrintJob.PrintLine = std::max(PrintJob.PrintLine, PrintJob.PageTopLine + 1);
    ReplayFormatOps(*PrintCanvas, ops, fonts, QRect(), penWidth);
    ops.clear();
    NewPrintPage();
    if (PrintJob.PreviewState > kPreviewNext) return -1;
    return PrintJob.PrintLine * lineHeight;
  };
  FormattedPageRec page;
  DrawFormatEqns(ctx, request, page);
  if (PrintCanvas != nullptr && PrintJob.PreviewState <= kPreviewNext)
    ReplayFormatOps(*PrintCanvas, page.Ops, fonts, QRect(), penWidth);
  PrintJob.PrintLine = (page.PrintLine + lineHeight - 1) / lineHeight;
}

TFormattedForm::TFormattedForm(QWidget* parent) : TGForm(kFormattedTag, parent), view_(new FormattedView(this)) {
  setWidget(view_);
  setProperty("helpTopic", kHelpFormattedWindow);
  setWindowTitle(view_->windowTitle());
  view_->OnTypesetError = [this] { Hide(); };
  view_->OnLaidOut = [this] {
    if (!std::exchange(growPending_, false)) return;
    // Not from inside the paint: growing paints the window again.
    QTimer::singleShot(0, this, [this] {
      if (!isVisible() || isMaximized()) return;
      // The page as the paint laid it out, at the window's width.
      GrowResultWindow(*this, [this](int) { return view_->Extent(); });
    });
  };
}

void TFormattedForm::Show() {
  view_->Activate();
  // A document opening shows the window before its equations are compiled:
  // it takes the document's place, and a typesetting error closes it when
  // the window is painted.
  if (!isVisible() && std::exchange(keepOnce_, false)) {
    placed_ = true;
    // The document's place grows to the equations once they are laid out:
    // a place stored small would show them behind two scroll bars.
    growPending_ = true;
  } else if (!isVisible()) {
    bool failed = false;
    const auto content = [this, &failed](int available) {
      const std::optional<QSize> page = view_->MeasurePage(available);
      failed = !page;
      return page.value_or(view_->size());
    };
    if (!placed_) PlaceResultWindow(*this, content);
    else GrowResultWindow(*this, content);
    // The error is shown at its equation; the window would only close again.
    if (failed) {
      Hide();
      return;
    }
    placed_ = true;
  }
  TGForm::Show();
}

bool TFormattedForm::DoEditCommand(EditCommand command) {
  switch (command) {
    case EditCommand::Copy: view_->CopytoClip(); return true;
    case EditCommand::SelectAll: view_->SelectAll(); return true;
    default: return false;
  }
}

TFormattedForm* FormattedForm() { return dynamic_cast<TFormattedForm*>(Children.ChildWindows[kFormattedSlot]); }
