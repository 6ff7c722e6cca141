// The question of the auto-save timer when the document has no name yet, and
// the timer's handler.
#pragma once

#include <QDialog>

class QTimer;

class TAutoSaveDlg : public QDialog {
 public:
  // The dialog's results: "Save File As..." and "Disable Autosave".
  static constexpr int kSaveFileAs = 1;
  static constexpr int kDisableAutosave = 2;

  explicit TAutoSaveDlg(QWidget* parent);
};

// A tick of Timer: writes the copy, or for an untitled document stops the
// timer and asks until the user disables auto-save or Save As names the
// document (the timer then runs again).
void AutoSaveTimerTimer(QWidget* parent, QTimer* timer);
