// The Preferences dialog: its entry checks, and what OK applies.
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QtTest/QTest>

#include "frame/ui/PreferencesDlg.h"
#include "language/ProblemData.h"
#include "foundation/UnitSettings.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class PreferencesDlgTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    UnitSettings = UnitSettingsRec{};
    dialog = std::make_unique<TPreferencesDlg>(window.get(), window->AutoSaveTimer());
    dialog->ScreenPixelsPerInch = 96;
    dialog->UpdateSize();
    dialog->show();
  }
  void TearDown() override {
    dialog.reset();
    UnitSettings = UnitSettingsRec{};
    MainWindowFixture::TearDown();
  }
  std::unique_ptr<TPreferencesDlg> dialog;
};

TEST_F(PreferencesDlgTest, PlotWidthInCentimetresBecomesPixels) {
  dialog->PWidth->setText(QStringLiteral("5"));
  EXPECT_TRUE(dialog->PWidthExit());
  EXPECT_EQ(dialog->SpinWidth, 165);
  dialog->PWidth->setText(QStringLiteral("1"));
  NextSecond();
  EXPECT_FALSE(dialog->PWidthExit());
  EXPECT_EQ(dialog->SpinWidth, 165);
  EXPECT_EQ(dialog->PWidth->selectedText(), QStringLiteral("1"));
  EXPECT_FALSE(platform.beeps.empty());
  // OK stays refused until the entry is mended.
  QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
  EXPECT_TRUE(dialog->isVisible());
  dialog->PWidth->setText(QStringLiteral("5"));
  QTest::mouseClick(dialog->OKBtn, Qt::LeftButton);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(Preferences.PlotWidth, 165);
}

TEST_F(PreferencesDlgTest, UntickingAutosaveStopsTheTimer) {
  dialog->AutosaveCB->setChecked(true);
  dialog->MinuteEd->setText(QStringLiteral("5"));
  dialog->OKBtnClick();
  EXPECT_EQ(Preferences.AutoSaveMinutes, 5);
  EXPECT_TRUE(window->AutoSaveTimer()->isActive());
  EXPECT_EQ(window->AutoSaveTimer()->interval(), 300000);
  dialog->AutosaveCB->setChecked(false);
  dialog->OKBtnClick();
  EXPECT_EQ(Preferences.AutoSaveMinutes, 0);
  EXPECT_FALSE(window->AutoSaveTimer()->isActive());
  // A count of 0 unticks the box as the field is left.
  dialog->AutosaveCB->setChecked(true);
  dialog->MinuteEd->setText(QStringLiteral("0"));
  dialog->MinuteEdExit();
  EXPECT_FALSE(dialog->AutosaveCB->isChecked());
}

TEST_F(PreferencesDlgTest, ComplexAlgebraInDegreesOffersRadians) {
  dialog->doComplexBox->setChecked(true);
  platform.QueueAnswer(kButtonYes);
  dialog->OKBtnClick();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(UnitSettings.AngleMode, 1);
  EXPECT_EQ(UnitSettings.AngleFactor, 1.0L);
  EXPECT_EQ(MainProblem->ComplexMode, 1);
  EXPECT_FALSE(RunState.DocumentSaved);
}

TEST_F(PreferencesDlgTest, ReadOnlyProgramFolderHidesStoreAndKeepsTheFolders) {
  dialog.reset();
  Program.ProgramDirWritable = false;
  Program.FolderList = {"/docs", "/lib", "/macros"};
  dialog = std::make_unique<TPreferencesDlg>(window.get(), window->AutoSaveTimer());
  EXPECT_TRUE(dialog->StoreBtn->isHidden());
  EXPECT_FALSE(dialog->FileListBox->isEnabled());
  EXPECT_FALSE(dialog->FileListBox->isChecked());
  dialog->OKBtnClick();
  EXPECT_EQ(Program.FolderList, (std::vector<std::filesystem::path>{"/docs", "/lib", "/macros"}));
}

TEST_F(PreferencesDlgTest, CancelCompilesNothingButAppliesTheToolBar) {
  Preferences.SpeedBarHidden = 1;
  dialog.reset();
  QTimer::singleShot(0, [] {
    if (auto* open = qobject_cast<TPreferencesDlg*>(QApplication::activeModalWidget())) UserClick(open->CancelBtn);
  });
  window->RunCommand(QStringLiteral("Preferences1"));
  EXPECT_TRUE(window->Speedbar()->isHidden());
}

}  // namespace
