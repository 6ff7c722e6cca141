// The diagnostics window (slot 10, Tag 11): explains a problem that could not
// be solved because its numbers of equations and unknowns differ. A click on
// a listed variable jumps to its equation; a click on "Residuals" shows the
// Residuals window. The window is released when closed or when a new
// calculation starts, and then the compiled problem is disposed of.
#pragma once

#include <QAbstractScrollArea>
#include <QRect>
#include <cstdint>

#include "foundation/ui/GForm.h"
#include "solver/DebugReport.h"

class TDebugForm;

// The window's text, drawn in lines of the display font.
class DebugView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit DebugView(TDebugForm* form);

  const DebugReportRec& Report() const { return report_; }
  int32_t LineHeight() const { return lineHeight_; }
  int32_t CharWidth() const { return charWidth_; }
  // The report for the problem shown, and the scroll ranges that fit it.
  void Recompute();
  // The room the report takes: its widest line plus 10 pixels, its lines
  // plus two.
  QSize ContentSize() const;
  // Where text number Index of the report stands, in content coordinates.
  QRect TextRect(int32_t index) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void FitScrollRanges();

  TDebugForm* form_;
  DebugReportRec report_;
  std::vector<QRect> rects_;
  int32_t lineHeight_ = 16;
  int32_t charWidth_ = 8;
  int32_t widest_ = 0;
};

constexpr uint8_t kConstrainedMode = 1;
constexpr uint8_t kCheckUnitsMode = 2;

class TDebugForm : public TGForm {
  Q_OBJECT
 public:
  explicit TDebugForm(QWidget* parent = nullptr);

  // The compiled problem that the window explained is disposed of, so that
  // the next command compiles again. This happens when the window is
  // released, not when it is destroyed later: by then a new calculation may
  // have compiled the problem afresh.
  void FormRelease() override;

  // 0 Debug, 1 Constrained Variable Information (kConstrainedMode), 2 Check
  // Units (kCheckUnitsMode).
  uint8_t Mode = 0;
  DebugView* View;

  void FormActivate();
  // Shows the report of Mode for DebugProblem in a window as large as its
  // text (within the document area), where it stood when last closed.
  void ShowReport();
  // A click at a point of the window's content: only while the window is the
  // active one, and not within 100 ms of its activation. Right: the right
  // button, which opens an equation's unknowns in Variable Information.
  void FormMouseDown(QPoint contentPoint, bool right = false);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  uint32_t activatedAt_ = 0;
  bool placed_ = false;  // at a place remembered from an earlier opening
};

// The diagnostics window of slot 10, made when it does not exist; nullptr
// before the main window exists.
TDebugForm* DebugForm();
TDebugForm* CreateDebugForm();
