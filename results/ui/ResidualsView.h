// The Residuals window's content: every equation of the last calculation
// with its block and residuals, Find, Copy, and the jump to an equation's
// text on a double click.
#pragma once

#include <QAbstractScrollArea>
#include <functional>
#include <vector>

#include "results/ResidualsLayout.h"

class ResidualsView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit ResidualsView(QWidget* parent = nullptr);

  // Brings the Equations window forward with an equation's text selected;
  // the main window installs it.
  static inline std::function<void(const EquationNode&)> ShowEquationText;
  // The values entered for the current calculation that are listed as
  // pseudo-equations, and the Equations window's line of a CALL statement.
  static inline std::function<ResidualsRunRec()> CurrentRun;
  // Keeps the Equations window's selection while this window is active
  // (Held) and gives it back when it is left; the main window installs it.
  static inline std::function<void(bool held)> HoldEquationsSelection;

  // The window became active: lines and marks are rebuilt.
  void Activate();
  // The size of the content.
  QSize ContentSize();
  // Finds Text; false (and a beep) when there is none further.
  bool Find(const std::string& text, bool fromCurrent, bool wholeWord, bool matchCase);
  // Edit > Copy: the residuals as TAB-separated lines.
  void Copy();
  // Prints the residuals into the running print job.
  void Print();
  // The equation on the line at drawing point Y, brought forward in the
  // Equations window.
  void JumptoEqns(int32_t y);

  const ResidualsState& State() const { return state_; }
  // Chosen with the mouse while Ctrl was held: drawn without colours.
  void SetPlainColours(bool plain);
  const std::vector<DrawOpRec>& LastOps() const { return lastOps_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  ResidualsState state_;
  std::vector<DrawOpRec> lastOps_;
  int32_t lineHeight_ = 16;
  int32_t clickY_ = 0;
};
