#include "documents/ui/PreviewDlg.h"

#include <QApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfWriter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "documents/PreviewLayout.h"
#include "documents/PrintEngine.h"
#include "documents/PrinterSetup.h"
#include "documents/ui/PrintDevices.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/ui/NamedButton.h"

namespace {

constexpr int32_t kMsgPreviewFailed = 410;
QPointer<TPreviewDlg> previewDlg;
// The window that asked for the preview: the preview stays its transient, in
// front of it and not blocked by it while it is modal.
QPointer<QWidget> previewOwner;

// The preview page: the PDF printer's page as an image of its pixels.
class PreviewPrintDevice : public QtPrintDevice {
 public:
  ~PreviewPrintDevice() override {
    StopPainting();
    // A preview sent back is replayed at once: its window stays up for the
    // replay, so that no other window comes between it and the user.
    if (PrintJob.PreviewState != kPreviewBack) ClosePreview();
  }
  bool Begin(const std::string&, int16_t) override {
    QPdfWriter layout(QStringLiteral("/dev/null"));
    layout.setResolution(300);
    SetUpPdfPage(layout);
    size_ = QSize(layout.width(), layout.height());
    millimetres_ = layout.pageLayout().fullRect(QPageLayout::Millimeter).size();
    page_ = QImage(size_, QImage::Format_RGB32);
    if (page_.isNull()) {
      ErrCode = kMsgPreviewFailed + 1;
      return false;
    }
    page_.setDotsPerMeterX(300 * 10000 / 254);
    page_.setDotsPerMeterY(300 * 10000 / 254);
    page_.fill(Qt::white);
    if (previewDlg == nullptr) {
      QWidget* owner = previewOwner;
      if (owner == nullptr) owner = QApplication::activeModalWidget();
      if (owner == nullptr) owner = QApplication::activeWindow();
      previewDlg = new TPreviewDlg(owner);
    }
    previewDlg->SetSize(size_);
    return StartPainting(&page_);
  }
  int32_t PageWidth() override { return size_.width(); }
  int32_t PageHeight() override { return size_.height(); }
  double PageWidthMillimetres() override { return millimetres_.width(); }
  double PageHeightMillimetres() override { return millimetres_.height(); }
  bool Landscape() override { return PrinterSetup.landscape; }
  void NextPage() override {}
  void ShowPage() override {
    if (previewDlg == nullptr) {
      PrintJob.PreviewState = kPreviewCancel;
      return;
    }
    previewDlg->Draw(page_);
    previewDlg->WaitEvent();
    ClearPage();
  }
  void ClearPage() override {
    painter_.save();
    painter_.resetTransform();
    painter_.fillRect(QRect(QPoint(0, 0), size_), Qt::white);
    painter_.restore();
  }
  bool End() override {
    StopPainting();
    return true;
  }
  void Abandon() override { StopPainting(); }

 private:
  QImage page_;
  QSize size_;
  QSizeF millimetres_;
};

}  // namespace

TPreviewDlg* ThePreviewDlg() { return previewDlg; }

void SetPreviewOwner(QWidget* owner) { previewOwner = owner; }

void ClosePreview() {
  if (previewDlg == nullptr) return;
  previewDlg->hide();
  previewDlg->deleteLater();
  previewDlg = nullptr;
}

std::unique_ptr<PrintDevice> MakePreviewDevice() { return std::make_unique<PreviewPrintDevice>(); }

TPreviewDlg::TPreviewDlg(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("PreviewDlg"));
  setWindowTitle(QStringLiteral("Print Preview"));
  setProperty("helpTopic", kHelpPrint);
  ScrollBox = new QScrollArea(this);
  ScrollBox->setObjectName(QStringLiteral("ScrollBox"));
  PageImage = new QLabel;
  PageImage->setObjectName(QStringLiteral("PageImage"));
  ScrollBox->setWidget(PageImage);
  NextBtn = NamedButton(this, "NextBtn", "Next");
  BackBtn = NamedButton(this, "BackBtn", "Back");
  CancelBtn = NamedButton(this, "CancelBtn", "Cancel");
  ZoomBtn = NamedButton(this, "ZoomBtn", " Zoom In");
  // Everything stands where ApplyLayout puts it.
  connect(NextBtn, &QPushButton::clicked, this, [this] {
    PrintJob.PreviewState = kPreviewNext;
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
  });
  connect(BackBtn, &QPushButton::clicked, this, [this] {
    PrintJob.PreviewState = kPreviewBack;
    page_.fill(Qt::white);
    ShowImage();
  });
  connect(CancelBtn, &QPushButton::clicked, this, [] { PrintJob.PreviewState = kPreviewCancel; });
  connect(ZoomBtn, &QPushButton::clicked, this, [this] { ZoomBtnClick(); });
}

void TPreviewDlg::SetSize(QSize pageSize) {
  pageSize_ = pageSize;
  NextBtn->setEnabled(true);
  CancelBtn->setText(QStringLiteral("Cancel"));
  if (pageSize.width() >= pageSize.height()) Zoomed = false;
  ZoomBtn->setText(Zoomed ? QStringLiteral("Zoom Out") : QStringLiteral(" Zoom In"));
  if (const QScreen* screen = QGuiApplication::primaryScreen()) setGeometry(screen->geometry());
  ApplyLayout();
}

void TPreviewDlg::ApplyLayout() {
  const QSize button = CancelBtn->sizeHint();
  PreviewScreenRec screen{width(), height(), logicalDpiX(), button.width(), button.height(),
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent)};
  const PreviewLayoutRec layout = PreviewLayout(screen, pageSize_.width(), pageSize_.height(), Zoomed);
  const auto place = [](QWidget* widget, const PreviewRectRec& r) { widget->setGeometry(r.Left, r.Top, r.Width, r.Height); };
  place(ScrollBox, layout.Area);
  ScrollBox->setHorizontalScrollBarPolicy(Zoomed ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
  place(NextBtn, layout.Next);
  place(BackBtn, layout.Back);
  place(CancelBtn, layout.Cancel);
  place(ZoomBtn, layout.Zoom);
  ZoomBtn->setVisible(layout.ZoomShown);
  // The picture fills the area less its frame, or is the zoomed page.
  const int frame = 2 * ScrollBox->frameWidth();
  imageSize_ = Zoomed ? QSize(layout.Image.Width - frame, layout.Image.Height)
                      : QSize(layout.Image.Width - frame, layout.Image.Height - frame);
  ShowImage();
}

void TPreviewDlg::Draw(const QImage& page) {
  page_ = page.copy();
  ShowImage();
}

void TPreviewDlg::ShowImage() {
  if (page_.isNull() || imageSize_.isEmpty()) return;
  PageImage->setPixmap(QPixmap::fromImage(page_.scaled(imageSize_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  PageImage->resize(imageSize_);
}

void TPreviewDlg::WaitEvent() {
  BackBtn->setEnabled(PrintJob.PrintPageNumber >= 2);
  if (PrintJob.PreviewState > kPreviewNext) return;
  show();
  raise();
  activateWindow();
  PrintJob.PreviewState = kPreviewWaiting;
  QApplication::restoreOverrideCursor();
  waiting_ = true;
  while (PrintJob.PreviewState == kPreviewWaiting && isVisible()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents, 50);
  }
  waiting_ = false;
  if (PrintJob.PreviewState == kPreviewWaiting) PrintJob.PreviewState = kPreviewCancel;
}

void TPreviewDlg::LastPage() {
  NextBtn->setEnabled(false);
  CancelBtn->setText(QStringLiteral("Done"));
}

void TPreviewDlg::ZoomBtnClick() {
  Zoomed = !Zoomed;
  ZoomBtn->setText(Zoomed ? QStringLiteral("Zoom Out") : QStringLiteral(" Zoom In"));
  if (!Zoomed) {
    ScrollBox->horizontalScrollBar()->setValue(0);
    ScrollBox->verticalScrollBar()->setValue(0);
  }
  ApplyLayout();
}

void TPreviewDlg::keyPressEvent(QKeyEvent* event) {
  QScrollBar* v = ScrollBox->verticalScrollBar();
  QScrollBar* h = ScrollBox->horizontalScrollBar();
  if (!Zoomed) {
    if (event->key() == Qt::Key_Escape) PrintJob.PreviewState = kPreviewCancel;
    return;
  }
  const int page = ScrollBox->viewport()->height() - 24;
  switch (event->key()) {
    case Qt::Key_PageUp: v->setValue(v->value() - page); break;
    case Qt::Key_PageDown: v->setValue(v->value() + page); break;
    case Qt::Key_Home: v->setValue(0); h->setValue(0); break;
    case Qt::Key_End: v->setValue(v->maximum()); h->setValue(h->maximum()); break;
    case Qt::Key_Up: v->setValue(v->value() - 8); break;
    case Qt::Key_Down: v->setValue(v->value() + 8); break;
    case Qt::Key_Left: h->setValue(h->value() - 8); break;
    case Qt::Key_Right: h->setValue(h->value() + 8); break;
    case Qt::Key_Escape: PrintJob.PreviewState = kPreviewCancel; break;
    default: QDialog::keyPressEvent(event);
  }
}

void TPreviewDlg::closeEvent(QCloseEvent* event) {
  PrintJob.PreviewState = kPreviewCancel;
  QDialog::closeEvent(event);
}

void TPreviewDlg::showEvent(QShowEvent* event) {
  PrintState.PreviewActive = true;
  QDialog::showEvent(event);
}

void TPreviewDlg::hideEvent(QHideEvent* event) {
  PrintState.PreviewActive = false;
  QDialog::hideEvent(event);
}

// ---- Progress ----

TPrintProgressDlg::TPrintProgressDlg(QWidget* parent) : QDialog(parent, Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("PrintProgressDlg"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(QStringLiteral("Printing in progress..."), this));
  auto* abort = NamedButton(this, "AbortBtn", "Abort");
  layout->addWidget(abort);
  connect(abort, &QPushButton::clicked, this, [this] {
    ErrorBeep();
    aborted_ = true;
  });
}

bool TPrintProgressDlg::Aborted() {
  QApplication::processEvents();
  return aborted_;
}

void TPrintProgressDlg::keyPressEvent(QKeyEvent*) { aborted_ = true; }
