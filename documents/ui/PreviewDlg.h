// The print preview: one page at a time with Next, Back, Cancel and Zoom, and
// the "Printing in progress..." box that can abort a print.
#pragma once

#include <QDialog>
#include <QImage>
#include <memory>

#include "documents/PrintDevice.h"

class QLabel;
class QPushButton;
class QScrollArea;

class TPreviewDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPreviewDlg(QWidget* parent = nullptr);

  // Covers the screen and lays the window out for a page of Size (printer
  // pixels).
  void SetSize(QSize pageSize);
  // Shows Page scaled into the page area.
  void Draw(const QImage& page);
  // Waits until the user chooses Next, Back or Cancel (PreviewState).
  void WaitEvent();
  // The last page: no Next, and Cancel says "Done".
  void LastPage();
  // A page is shown and waits for the user's answer.
  bool Waiting() const { return waiting_; }

  QPushButton *NextBtn, *BackBtn, *CancelBtn, *ZoomBtn;
  QLabel* PageImage;
  QScrollArea* ScrollBox;
  bool Zoomed = false;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ZoomBtnClick();
  // Places the page area, the picture and the buttons for the page and zoom.
  void ApplyLayout();
  void ShowImage();
  QImage page_;
  QSize pageSize_;
  QSize imageSize_;
  bool waiting_ = false;
};

// The preview window of the running preview job (nullptr outside one).
TPreviewDlg* ThePreviewDlg();
// The window the next preview stands in front of (nullptr: the active one).
void SetPreviewOwner(QWidget* owner);
// Closes the preview window, which a preview sent back keeps for its replay.
void ClosePreview();

// The page of a preview job: an RGB image of the printer's page.
std::unique_ptr<PrintDevice> MakePreviewDevice();

class TPrintProgressDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPrintProgressDlg(QWidget* parent = nullptr);
  // Whether the user asked to stop: a key pressed in the box or its Abort button.
  bool Aborted();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool aborted_ = false;
};
