// The editing layer of the plot window: a transparent widget over the drawn
// plot that takes the mouse and the keys for the plot editor and paints what
// the editor's state describes on top of the plot (selected texts, the frame
// outline while it is dragged, the new line or box while it is drawn).
#pragma once

#include <QWidget>
#include <functional>

#include "plots/PlotEditor.h"

class PlotToolBar;
class TPlotForm;

class PlotEditLayer : public QWidget {
 public:
  PlotEditLayer(TPlotForm& form, QWidget* canvas);
  ~PlotEditLayer() override;

  PlotToolBar* ToolBar = nullptr;

  // Tool bar shown where the model says, or hidden.
  void PlaceToolBar();
  // The tool buttons.
  void TextButtonClick();
  void ObjectButtonClick(int32_t kind);
  void AlignButtonClick();

  // Forwarded by the tool bar (points in this widget's coordinates).
  void ToolBarPress(QPoint at);
  void ToolBarMove(QPoint at);
  void ToolBarRelease(QPoint at);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetCursor(PlotCursor cursor);
  void Refresh();
  RectRec ToolBarRect() const;

  TPlotForm& form_;
  QWidget* canvas_;
};

// Keys held during a mouse or key event.
PlotKeysRec PlotKeysOf(Qt::KeyboardModifiers modifiers);

class QDialog;
// Runs the editing dialogs modally; tests replace it to drive them. It gets
// the prepared dialog and returns its result.
inline std::function<int(QDialog&)> RunPlotEditDialog;
