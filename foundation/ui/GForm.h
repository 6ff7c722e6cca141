// The base of every document window of the program: a child window of the
// main window's multiple-document area that is hidden rather than closed.
#pragma once

#include <QMdiSubWindow>

#include "frame/ChildWindows.h"

class QAbstractScrollArea;

class TGForm : public QMdiSubWindow, public ChildWindowBase {
  Q_OBJECT
 public:
  // Tag: the window's kind (slot + 1, or 99 for the macro window).
  explicit TGForm(int32_t tag, QWidget* parent = nullptr);
  ~TGForm() override;

  // Shows the window, restoring it when minimised, and repaints it.
  void Show() override;
  // Hides the window; shown becomes false.
  void Hide() override;
  // Shows the window raised and active among the document windows.
  void ShowInFront();
  // Moves and shrinks the window as far as needed for all of it to lie in
  // the visible part of the document area.
  void KeepInWorkspace();
  // The room a window may take: the visible document area, or the screen
  // while the area is not shown.
  QSize WorkspaceRoom() const;
  // The width and height the window adds around its widget's content: its
  // border and title, and a scroll area's own frame.
  QSize ContentFrame() const;
  // Sizes the window to show Content (the pixels its widget's content needs)
  // whole, at At, or further left and up where it would reach past the
  // visible document area, and never larger than that area. With GrowOnly
  // the window keeps any room it has beyond its content.
  void FitToContent(QSize content, QPoint at, bool growOnly);

  // Event handlers for descendants: Show when not shown, Hide when shown.
  void FormShow();
  void FormHide();

  // How often Show asked for a repaint (tests read it).
  int32_t RepaintRequests = 0;

  // The window is being released: what must not wait for its destruction,
  // which follows once the pending events have run.
  virtual void FormRelease() {}
  // The place an opened document gave the window: a window that sizes itself
  // to its content keeps it at its next showing instead.
  virtual void KeepPlace() {}
  // Whether the window's size means anything to keep: one that sizes itself
  // to its content has none before it was laid out on a screen or placed by
  // a document (in a job without a screen it never is).
  virtual bool SizeKnown() const { return true; }

 protected:
  // The user's close hides the window and leaves it alive; when it was the
  // active one, the next child window becomes active.
  void closeEvent(QCloseEvent* event) override;
};

// Sets the scroll ranges of View for content of Content pixels. Content
// that fits the view without scroll bars gets none, even while bars shown
// for an earlier size still take room.
void FitScrollRanges(QAbstractScrollArea& view, QSize content);

// Releases the window of a slot (its FormRelease runs now, its destruction
// once the pending events have run) and empties the slot.
void ReleaseChildSlot(int32_t slot);
