// What a dialog keeps from one showing to the next lives in the program's
// state: the next showing finds it, and the one reset of that state forgets
// it, as a program just started would. Kept in a window's own file it would
// outlive the reset and reach the next test.
#include <QTabBar>
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "frame/ProgramState.h"
#include "frame/ui/ConstantDlg.h"
#include "frame/ui/SettingsDialogs.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class DialogMemoryTest : public MainWindowFixture {};

struct DialogMemoryCase {
  const char* dialog;
  // Shows the dialog, changes what it keeps and closes it.
  std::function<void(QWidget* parent)> change;
  // What a fresh showing of the dialog shows of it.
  std::function<std::string(QWidget* parent)> shown;
};

TEST_F(DialogMemoryTest, ADialogKeepsItsChoicesUntilTheProgramStateIsReset) {
  const std::vector<DialogMemoryCase> cases = {
      {"Tolerances page",
       [](QWidget* parent) {
         TStopCritDlg dialog(parent);
         dialog.show();
         dialog.TabSet->setCurrentIndex(1);
         dialog.reject();
       },
       [](QWidget* parent) {
         TStopCritDlg dialog(parent);
         dialog.show();
         return "page " + std::to_string(dialog.TabSet->currentIndex());
       }},
      {"Constants size and columns",
       [](QWidget* parent) {
         TConstantDlg dialog(parent);
         dialog.show();
         dialog.resize(dialog.width() + 120, dialog.height() + 60);
         dialog.Grid->setColumnWidth(0, dialog.Grid->columnWidth(0) + 50);
         dialog.reject();
       },
       [](QWidget* parent) {
         TConstantDlg dialog(parent);
         dialog.show();
         return std::to_string(dialog.width()) + "x" + std::to_string(dialog.height()) + ", first column " +
                std::to_string(dialog.Grid->columnWidth(0));
       }},
  };
  for (const DialogMemoryCase& c : cases) {
    ResetProgramState();
    const std::string first = c.shown(window.get());
    c.change(window.get());
    EXPECT_NE(c.shown(window.get()), first) << c.dialog << " was not kept";
    ResetProgramState();
    EXPECT_EQ(c.shown(window.get()), first) << c.dialog << " outlived the reset";
  }
}

}  // namespace
