#include "results/ui/ResidualsView.h"

#include "results/ui/ResultPrint.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "platform/qt/QtPlatform.h"
#include "results/ui/ResultPainter.h"
#include "results/ui/ResultScrolling.h"

ResidualsView::ResidualsView(QWidget* parent) : QAbstractScrollArea(parent) {
  setWindowTitle(QStringLiteral("Residuals"));
  setFocusPolicy(Qt::StrongFocus);
  const ResultFontSet fonts = DisplayFonts();
  lineHeight_ = DisplayLineHeightOf(fonts);
  verticalScrollBar()->setSingleStep(lineHeight_);
  horizontalScrollBar()->setSingleStep(AverageCharWidth(fonts));
}

void ResidualsView::Activate() {
  state_.Activate();
  viewport()->update();
}

QSize ResidualsView::ContentSize() {
  const ResultFontSet fonts = DisplayFonts();
  QtTextMeasurer measurer(fonts, viewport());
  ResultCanvas canvas(measurer, AverageCharWidth(fonts), DisplayLineHeightOf(fonts));
  const ResidualsState::PaintRec paint = state_.Display(canvas, CurrentRun ? CurrentRun() : ResidualsRunRec{});
  return {std::max(paint.HorizontalRange, TextRightEdge(canvas.Ops)), paint.VerticalRange};
}

void ResidualsView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  viewport()->update();
}

void ResidualsView::SetPlainColours(bool plain) {
  if (state_.PlainColours == plain) return;
  state_.PlainColours = plain;
  viewport()->update();
}

void ResidualsView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), Qt::white);
  const ResultFontSet fonts = DisplayFonts();
  QtTextMeasurer measurer(fonts, viewport());
  lineHeight_ = DisplayLineHeightOf(fonts);
  ResultCanvas canvas(measurer, AverageCharWidth(fonts), lineHeight_);
  canvas.ViewTop = verticalScrollBar()->value();
  canvas.ViewHeight = viewport()->height();
  const ResidualsRunRec run = CurrentRun ? CurrentRun() : ResidualsRunRec{};
  const ResidualsState::PaintRec paint = state_.Display(canvas, run);
  painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  ReplayOps(painter, canvas.Ops, fonts);
  lastOps_ = std::move(canvas.Ops);

  const int32_t height = viewport()->height();
  const int32_t width = viewport()->width();
  verticalScrollBar()->setPageStep(height);
  horizontalScrollBar()->setPageStep(width);
  const int32_t vmax = std::max(paint.VerticalRange - height, 0);
  const int32_t hmax = paint.HorizontalRange > width ? paint.HorizontalRange - width : 0;
  if (verticalScrollBar()->maximum() != vmax) verticalScrollBar()->setRange(0, vmax);
  if (horizontalScrollBar()->maximum() != hmax) horizontalScrollBar()->setRange(0, hmax);
}

bool ResidualsView::Find(const std::string& text, bool fromCurrent, bool wholeWord, bool matchCase) {
  if (state_.LineTexts.empty()) viewport()->repaint();
  if (!state_.Find(text, fromCurrent, wholeWord, matchCase)) return false;
  // A line below the view comes to its middle, a line above to its top.
  const int32_t y = (state_.FoundLine - 1) * lineHeight_;
  QScrollBar* v = verticalScrollBar();
  const int32_t height = viewport()->height();
  if (y + lineHeight_ > v->value() + height) v->setValue(y - height / 2);
  else if (y < v->value()) v->setValue(y);
  viewport()->update();
  return true;
}

void ResidualsView::Print() {
  const ResidualsRunRec run = CurrentRun ? CurrentRun() : ResidualsRunRec{};
  PrintResultPicture([this, &run](ResultCanvas& canvas) { state_.Display(canvas, run); });
}

void ResidualsView::Copy() { QGuiApplication::clipboard()->setText(FromZolText(ResidualsCopyText())); }

void ResidualsView::JumptoEqns(int32_t y) {
  if (!ShowEquationText || lineHeight_ <= 0) return;
  if (const EquationNode* node = ResidualsState::EquationAtLine(y / lineHeight_)) ShowEquationText(*node);
}

void ResidualsView::mousePressEvent(QMouseEvent* event) {
  clickY_ = event->position().toPoint().y() + verticalScrollBar()->value();
  if (event->button() == Qt::RightButton) JumptoEqns(clickY_);
}

void ResidualsView::mouseDoubleClickEvent(QMouseEvent* event) {
  clickY_ = event->position().toPoint().y() + verticalScrollBar()->value();
  JumptoEqns(clickY_);
}

void ResidualsView::keyPressEvent(QKeyEvent* event) {
  if (!ScrollResultView(*this, event->key(), lineHeight_)) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void ResidualsView::wheelEvent(QWheelEvent* event) {
  // This window scrolls twice as far per wheel step as the others.
  QAbstractScrollArea::wheelEvent(event);
  QAbstractScrollArea::wheelEvent(event);
}
