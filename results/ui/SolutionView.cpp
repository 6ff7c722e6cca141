#include "results/ui/SolutionView.h"

#include "results/ui/ResultPrint.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QTabBar>
#include <utility>

#include "foundation/MacroServices.h"
#include "foundation/Preferences.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "results/SolutionLayout.h"
#include "results/SolutionOutput.h"
#include "results/ui/FormatSolnDlg.h"
#include "results/ui/ResultPainter.h"
#include "results/ui/ResultScrolling.h"

namespace {

// A click this soon after the window was activated only activated it.
constexpr uint32_t kClickGuardMs = 100;

}  // namespace

SolutionView::SolutionView(QWidget* parent) : QAbstractScrollArea(parent), tabs_(new QTabBar(this)) {
  setWindowTitle(QStringLiteral("Solution"));
  setFocusPolicy(Qt::StrongFocus);
  viewport()->setBackgroundRole(QPalette::Base);
  QFont tabFont = font();
  tabFont.setPointSize(8);
  tabs_->setFont(tabFont);
  tabs_->setDrawBase(false);
  tabs_->hide();
  connect(tabs_, &QTabBar::currentChanged, this, [this](int) { viewport()->update(); });
  ResetDisplay();
}

void SolutionView::ResetDisplay() {
  const ResultFontSet fonts = DisplayFonts();
  charWidth_ = AverageCharWidth(fonts);
  lineHeight_ = DisplayLineHeightOf(fonts) + 2;
  verticalScrollBar()->setSingleStep(lineHeight_);
  horizontalScrollBar()->setSingleStep(charWidth_);
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  viewport()->update();
}

void SolutionView::Activate() {
  activatedTick_ = ThePlatform().TickCount();
  setWindowTitle(FromZolText(SolutionCaption()));
  const QSignalBlocker block(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  if (Preferences.ShowLocalValues != 0) {
    for (const std::string& caption : SolutionTabCaptions()) tabs_->addTab(FromZolText(caption));
    tabs_->setCurrentIndex(0);
    tabs_->show();
  } else {
    tabs_->hide();
  }
  PlaceTabs();
  viewport()->update();
}

QSize SolutionView::ContentSize(int availableWidth) {
  const ResultFontSet fonts = DisplayFonts();
  QtTextMeasurer measurer(fonts, viewport());
  // Measured as the paint will measure them: before the window first shows
  // on its screen, the metrics kept from its creation can be another
  // scale's.
  charWidth_ = AverageCharWidth(fonts);
  lineHeight_ = DisplayLineHeightOf(fonts) + 2;
  // The columns that fit with the scroll range's margin, so that the window
  // needs no scrolling across; then laid out again in only the columns its
  // entries use, so that a few entries make a narrow window.
  ResultCanvas fitting(measurer, charWidth_, lineHeight_);
  const int32_t used =
      DisplaySolution(fitting, SolutionRun, ShownTab(), false,
                      std::max((availableWidth - kSolutionRangeMargin) / charWidth_, 1))
          .UsedColumns;
  ResultCanvas canvas(measurer, charWidth_, lineHeight_);
  const SolutionPaintRec paint = DisplaySolution(canvas, SolutionRun, ShownTab(), false, std::max(used, 1));
  const int tabs = tabs_->isHidden() ? 0 : tabs_->sizeHint().height();
  return {std::max(paint.HorizontalRange, TextRightEdge(canvas.Ops)), paint.VerticalRange + tabs};
}

void SolutionView::PlaceTabs() {
  const int32_t height = tabs_->isHidden() ? 0 : tabs_->sizeHint().height();
  setViewportMargins(0, height, 0, 0);
  tabs_->setGeometry(frameWidth(), frameWidth(), viewport()->width(), height);
}

void SolutionView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  PlaceTabs();
}

std::string SolutionView::ShownTab() const {
  if (tabs_->isHidden() || tabs_->currentIndex() < 0) return "Main";
  return ToZolText(tabs_->tabText(tabs_->currentIndex()));
}

void SolutionView::SetRanges(int32_t vertical, int32_t horizontal) {
  const int32_t height = viewport()->height();
  const int32_t width = viewport()->width();
  verticalScrollBar()->setPageStep(height);
  horizontalScrollBar()->setPageStep(width);
  const int32_t vmax = std::max(vertical - height, 0);
  const int32_t hmax = horizontal > width ? horizontal - width : 0;
  if (verticalScrollBar()->maximum() != vmax) verticalScrollBar()->setRange(0, vmax);
  if (horizontalScrollBar()->maximum() != hmax) horizontalScrollBar()->setRange(0, hmax);
}

SolutionPaintRec SolutionView::DrawWindow(ResultCanvas& canvas, bool selectAll) {
  canvas.ViewTop = verticalScrollBar()->value();
  canvas.ViewHeight = viewport()->height();
  return DisplaySolution(canvas, SolutionRun, ShownTab(), selectAll, viewport()->width() / charWidth_);
}

void SolutionView::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), Qt::white);
  const ResultFontSet fonts = DisplayFonts();
  QtTextMeasurer measurer(fonts, viewport());
  charWidth_ = AverageCharWidth(fonts);
  lineHeight_ = DisplayLineHeightOf(fonts) + 2;
  // The layout reads the display's character width as this window's; the
  // program's own stays as it was, since the table windows size their label
  // column by it and must come out alike whether or not a solution was shown.
  const int32_t displayCharWidth = std::exchange(DisplayMetrics.DisplayCharWidth, charWidth_);
  ResultCanvas canvas(measurer, charWidth_, lineHeight_);
  const SolutionPaintRec paint = DrawWindow(canvas, false);
  DisplayMetrics.DisplayCharWidth = displayCharWidth;
  painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
  ReplayOps(painter, canvas.Ops, fonts);
  lastOps_ = std::move(canvas.Ops);
  SetRanges(paint.VerticalRange, paint.HorizontalRange);
}

void SolutionView::mousePressEvent(QMouseEvent* event) {
  if (ThePlatform().TickCount() - activatedTick_ < kClickGuardMs) return;
  const int32_t x = event->position().toPoint().x() + horizontalScrollBar()->value();
  const int32_t y = event->position().toPoint().y() + verticalScrollBar()->value();
  if (event->button() == Qt::RightButton) {
    DoubleClickAt(x, y);
  } else if (event->button() == Qt::LeftButton) {
    ClickSelection(x, y);
    viewport()->update();
  }
}

void SolutionView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  DoubleClickAt(event->position().toPoint().x() + horizontalScrollBar()->value(),
                event->position().toPoint().y() + verticalScrollBar()->value());
}

void SolutionView::DoubleClickAt(int32_t x, int32_t y) {
  const VariableRefRec target = FormatTargetAt(x, y);
  viewport()->update();
  if (target.Variable > 0) OpenFormatDialog(target);
  UnselectAll();
  activatedTick_ = ThePlatform().TickCount();
  CurrentProblem = MainProblem;
}

void SolutionView::OpenFormatDialog(VariableRefRec target) {
  if (target.Variable <= 0 || target.Problem < 0 || target.Problem >= static_cast<int32_t>(ProblemList.size())) return;
  CurrentProblem = ProblemList[target.Problem].get();
  {
    FormatSolnDlg dialog(target.Variable, this);
    dialog.exec();
  }
  CurrentProblem = MainProblem;
  viewport()->update();
}

void SolutionView::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    if (const VariableRefRec target = FormatTargetForEnter(); target.Variable > 0) {
      OpenFormatDialog(target);
      UnselectAll();
    }
  } else if (!ScrollResultView(*this, key, lineHeight_)) {
    QAbstractScrollArea::keyPressEvent(event);
    return;
  }
  event->accept();
}

void SolutionView::UnselectAll() {
  Unselect();
  viewport()->update();
}

void SolutionView::SelectAll() {
  // The drawing pass itself selects what it draws: what is selected is
  // exactly what the window shows.
  Unselect();
  const ResultFontSet fonts = DisplayFonts();
  QtTextMeasurer measurer(fonts, viewport());
  ResultCanvas canvas(measurer, charWidth_, lineHeight_);
  DrawWindow(canvas, true);
  viewport()->update();
}

void SolutionView::Undo() {
  DoFormatUndo();
  viewport()->update();
}

int32_t SolutionView::DrawPicture(ResultCanvas& canvas) {
  canvas.Metafile = true;
  canvas.TopOffset = 5;
  DisplaySolution(canvas, SolutionRun, ShownTab(), false, viewport()->width() / charWidth_);
  return canvas.PrintLine;
}

QSize SolutionView::PictureSize() {
  const ResultFontSet fonts = DisplayFonts(true);
  QtTextMeasurer measurer(fonts);
  ResultCanvas canvas(measurer, charWidth_, DisplayLineHeightOf(fonts) + 2);
  const int32_t lines = DrawPicture(canvas);
  return {viewport()->width(), std::min((lines + 1) * canvas.LineHeight + 4, viewport()->height())};
}

QImage SolutionView::PictureImage() {
  const ResultFontSet fonts = DisplayFonts(true);
  QImage image(PictureSize(), QImage::Format_RGB32);
  image.fill(Qt::white);
  QtTextMeasurer measurer(fonts, &image);
  ResultCanvas canvas(measurer, charWidth_, DisplayLineHeightOf(fonts) + 2);
  DrawPicture(canvas);
  QPainter painter(&image);
  ReplayOps(painter, canvas.Ops, fonts);
  return image;
}

QByteArray SolutionView::PictureSvg() {
  const ResultFontSet fonts = DisplayFonts(true);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  const QSize size = PictureSize();
  svg.setSize(size);
  svg.setViewBox(QRect(QPoint(0, 0), size));
  svg.setTitle(windowTitle());
  QtTextMeasurer measurer(fonts);
  ResultCanvas canvas(measurer, charWidth_, DisplayLineHeightOf(fonts) + 2);
  DrawPicture(canvas);
  QPainter painter(&svg);
  ReplayOps(painter, canvas.Ops, fonts);
  painter.end();
  return bytes;
}

void SolutionView::Print() {
  const std::string tab = ShownTab();
  PrintResultPicture([&tab](ResultCanvas& canvas) { DisplaySolution(canvas, SolutionRun, tab, false, PrintColumns()); });
}

void SolutionView::Copy() {
  auto* mime = new QMimeData;
  mime->setText(FromZolText(SolutionCopyText()));
  const QImage image = PictureImage();
  mime->setImageData(image);
  QByteArray png;
  QBuffer pngBuffer(&png);
  image.save(&pngBuffer, "PNG");
  mime->setData(QStringLiteral("image/png"), png);
  mime->setData(QStringLiteral("image/svg+xml"), PictureSvg());
  QGuiApplication::clipboard()->setMimeData(mime);
  UnselectAll();
  RecordMacroLine("COPY SolutionWindow");
}
