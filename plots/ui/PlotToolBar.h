// The plot window's drawing tool bar: a small panel on the plot with the
// buttons Add text, Add line, Add rectangle, Add ellipse and Align, a grip to
// drag it by and a picture that closes it. It lies on the drawn plot, so its
// place is in plot coordinates.
#pragma once

#include <QFrame>
#include <QIcon>

class QLabel;
class QToolButton;
class PlotEditLayer;

// The pictures of the drawing tools that plots and diagrams share, drawn
// rather than loaded: 0 text, 1 line, 2 rectangle, 3 ellipse, 4 align.
QIcon DrawingToolIcon(int kind);

class PlotToolBar : public QFrame {
 public:
  PlotToolBar(PlotEditLayer& layer, QWidget* parent);

  QToolButton* TextButton = nullptr;
  QToolButton* lineButton = nullptr;
  QToolButton* BoxButton = nullptr;
  QToolButton* CircleButton = nullptr;
  QToolButton* AlignButton = nullptr;
  QLabel* Image1 = nullptr;        // the grip
  QLabel* CloseToolBar = nullptr;  // the closing picture

  // The line, rectangle and ellipse buttons pop up.
  void PopUpObjectButtons();

 protected:
  // A press on the panel or the grip drags the tool bar (the window's own
  // press handler with the tool-bar move).
  void mousePressEvent(class QMouseEvent* event) override;
  void mouseMoveEvent(class QMouseEvent* event) override;
  void mouseReleaseEvent(class QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  PlotEditLayer& layer_;
};
