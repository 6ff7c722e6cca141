// The cross-hair read-out as a mode of the plot window: Ctrl pressed alone
// starts it, a red cross-hair then follows the pointer over the frame and the
// caption shows the values under it; releasing Ctrl or pressing another key
// ends it and gives the caption back. A Ctrl shortcut pressed meanwhile still
// reaches the main window.
#pragma once

#include <QObject>
#include <QPoint>
#include <QString>

#include "plots/PlotReadout.h"

class QWidget;
class TPlotForm;

class PlotReadoutMode : public QObject {
 public:
  // Watches Form's keys from now on.
  explicit PlotReadoutMode(TPlotForm& form);
  ~PlotReadoutMode() override;

  bool Active() const { return active_; }
  // The cross-hair's point in canvas coordinates.
  QPoint CrossHair() const { return crossHair_; }
  // Draws the cross-hair with Painter on the canvas.
  void DrawCrossHair(class QPainter& painter) const;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Start();
  void End();
  void MovePointer(const QPoint& global);

  TPlotForm& form_;
  QWidget* overlay_ = nullptr;
  ReadoutRec readout_;
  QString savedCaption_;
  QPoint crossHair_;
  bool active_ = false;
};
