#include "results/ui/SolutionForm.h"

#include <QCloseEvent>
#include <utility>

#include "results/SolutionSelection.h"
#include "results/ui/ResultPlacement.h"
#include "foundation/HelpTopics.h"

namespace {


// Runs Activated each time the sub-window becomes the active one, and
// Deactivated (when given) each time it stops being so.
void OnActivation(QMdiSubWindow* window, std::function<void()> activated,
                  std::function<void()> deactivated = nullptr) {
  QObject::connect(window, &QMdiSubWindow::windowStateChanged, window,
                   [activated, deactivated](Qt::WindowStates before, Qt::WindowStates now) {
                     const bool was = before.testFlag(Qt::WindowActive), is = now.testFlag(Qt::WindowActive);
                     if (is && !was) activated();
                     if (was && !is && deactivated) deactivated();
                   });
}

}  // namespace

TSolutionForm::TSolutionForm(QWidget* parent) : TGForm(kSolutionTag, parent), view_(new SolutionView(this)) {
  setWidget(view_);
  setProperty("helpTopic", kHelpSolutionWindow);
  setWindowTitle(view_->windowTitle());
  OnActivation(this, [this] {
    view_->Activate();
    setWindowTitle(view_->windowTitle());
  });
}

void TSolutionForm::Show() {
  view_->Activate();
  setWindowTitle(view_->windowTitle());
  const auto content = [this](int available) { return view_->ContentSize(available); };
  if (!placed_) {
    placed_ = true;
    PlaceResultWindow(*this, content);
  } else if (!isVisible() && !std::exchange(keepOnce_, false)) {
    // A later solve can bring more variables or longer values.
    GrowResultWindow(*this, content);
  }
  TGForm::Show();
}

bool TSolutionForm::DoEditCommand(EditCommand command) {
  switch (command) {
    case EditCommand::Copy: view_->Copy(); return true;
    case EditCommand::SelectAll: view_->SelectAll(); return true;
    case EditCommand::Undo: view_->Undo(); return true;
    default: return false;
  }
}

void TSolutionForm::closeEvent(QCloseEvent* event) {
  view_->UnselectAll();
  TGForm::closeEvent(event);
}

TResidualForm::TResidualForm(QWidget* parent) : TGForm(kResidualsTag, parent), view_(new ResidualsView(this)) {
  setWidget(view_);
  setProperty("helpTopic", kHelpResidualsWindow);
  setWindowTitle(view_->windowTitle());
  OnActivation(
      this,
      [this] {
        if (ResidualsView::HoldEquationsSelection) ResidualsView::HoldEquationsSelection(true);
        view_->Activate();
      },
      [] {
        if (ResidualsView::HoldEquationsSelection) ResidualsView::HoldEquationsSelection(false);
      });
}

void TResidualForm::Show() {
  const auto content = [this](int) { return view_->ContentSize(); };
  if (!placed_) {
    placed_ = true;
    PlaceResultWindow(*this, content);
  } else if (!isVisible()) {
    GrowResultWindow(*this, content);
  }
  TGForm::Show();
}

bool TResidualForm::DoEditCommand(EditCommand command) {
  if (command != EditCommand::Copy) return false;
  view_->Copy();
  return true;
}

bool TResidualForm::Find(const std::string& text, bool fromCurrent, bool wholeWord, bool matchCase) {
  return !view_->Find(text, fromCurrent, wholeWord, matchCase);
}

TSolutionForm* SolutionForm() { return dynamic_cast<TSolutionForm*>(Children.ChildWindows[kSolutionSlot]); }

TResidualForm* ResidualForm() { return dynamic_cast<TResidualForm*>(Children.ChildWindows[kResidualsSlot]); }
