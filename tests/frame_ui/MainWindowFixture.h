// A main window in a program folder of its own, with a scripted platform that
// records boxes and beeps. The window runs offscreen.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "platform/script/ScriptPlatform.h"
#include "tables/TableState.h"
#include "tests/common/UserClicks.h"
#include "tests/common/ProgramStateTest.h"

class MainWindowFixture : public ProgramStateTest {
 protected:
  void SetUp() override {
    ResetFoundationState();
    folder = std::filesystem::temp_directory_path() / ("zol-window-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
      std::filesystem::copy_file(std::filesystem::path(ZOL_RESOURCES_DIR) / name, folder / name,
                                 std::filesystem::copy_options::overwrite_existing);
    Program.ProgramDir = folder;
    Program.UserDir = folder;
    QApplication::clipboard()->clear();
    window = std::make_unique<TZOL_D>();
    window->resize(1000, 700);
    ASSERT_TRUE(window->Initialized);
    window->show();
    QApplication::processEvents();
    form = EquationForm();
    ASSERT_NE(form, nullptr);
    memo = form->Memo;
  }
  void TearDown() override {
    // A shortcut that moved the focus or hid its widget leaves Qt's record of
    // held modifiers behind; Ctrl held into the next test would make it skip
    // the substance files.
    const std::pair<Qt::KeyboardModifier, Qt::Key> modifierKeys[] = {
        {Qt::ControlModifier, Qt::Key_Control}, {Qt::ShiftModifier, Qt::Key_Shift}, {Qt::AltModifier, Qt::Key_Alt}};
    for (const auto& [modifier, key] : modifierKeys)
      if (window && QGuiApplication::queryKeyboardModifiers().testFlag(modifier)) QTest::keyRelease(window.get(), key);
    window.reset();
    // The tables outlive the main window, as they do in the program; a test
    // must not find the last one's.
    DisposeTableWindows();
    std::filesystem::remove_all(folder);
    ResetFoundationState();
  }

  // Lets ErrorBeep sound again (it beeps at most once a second).
  void NextSecond() { platform.AdvanceClock(1001); }

  ScriptPlatform platform;
  std::filesystem::path folder;
  std::unique_ptr<TZOL_D> window;
  TEquationForm* form = nullptr;
  TOwnerDrawMemo* memo = nullptr;
};
