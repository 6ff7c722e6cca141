// The Solution window (slot 1) and the Residuals window (slot 2) as child
// windows of the main window: hidden rather than closed, and handing the
// main window's edit commands to their views.
#pragma once

#include <string>

#include "foundation/ui/GForm.h"
#include "results/ui/ResidualsView.h"
#include "results/ui/SolutionView.h"

class TSolutionForm : public TGForm {
  Q_OBJECT
 public:
  explicit TSolutionForm(QWidget* parent = nullptr);

  SolutionView* View() const { return view_; }
  void Show() override;
  void KeepPlace() override {
    placed_ = true;
    keepOnce_ = true;
  }
  bool HasSelection() const override { return true; }
  bool DoEditCommand(EditCommand command) override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  SolutionView* view_;
  bool placed_ = false;
  bool keepOnce_ = false;  // the next Show keeps the document's size
};

class TResidualForm : public TGForm {
  Q_OBJECT
 public:
  explicit TResidualForm(QWidget* parent = nullptr);

  ResidualsView* View() const { return view_; }
  void Show() override;
  bool HasSelection() const override { return true; }
  bool DoEditCommand(EditCommand command) override;
  // The Find dialog's search; true when the text was not found.
  bool Find(const std::string& text, bool fromCurrent, bool wholeWord, bool matchCase);

 private:
  ResidualsView* view_;
  bool placed_ = false;
};

// The two windows, made hidden at start-up.
TSolutionForm* SolutionForm();
TResidualForm* ResidualForm();
