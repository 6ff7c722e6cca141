// A program folder of its own for each batch job a test starts, and the
// program run there on a macro file without a person, for the tests of the
// batch mode: what the job left for the script that started it.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "tests/common/FileText.h"
#include "tests/common/Patience.h"
#include "tests/common/ProgramStateTest.h"
#include "tests/common/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

inline void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// What a finished job left for the script that started it; status -1 when it
// did not end by itself.
struct JobRec {
  int status = -1;
  std::string out;
  std::string err;
};

// A program folder of its own in a unique temporary folder: the program (a
// hard link where the file system allows) beside its defaults file, so that
// its lists stay in the test's folder.
class CommandLineRunTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    folder = MakeScratchFolder("batch");
    ASSERT_FALSE(folder.empty());
    fs::create_directories(folder / "job");
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
      fs::copy_file(fs::path(ZOL_RESOURCES_DIR) / name, folder / name);
    std::error_code error;
    fs::create_hard_link(ZOL_PROGRAM, folder / "zol", error);
    if (error) fs::copy_file(ZOL_PROGRAM, folder / "zol");
    for (const char* example : {"circle.txt", "solve-circle.zmf", "logistic.txt", "solve-logistic.zmf"}) {
      fs::copy_file(fs::path(ZOL_EXAMPLES_DIR) / example, folder / "job" / example);
    }
  }
  void TearDown() override { fs::remove_all(folder); }

  // Starts the program (or another one) on Macro with Job as its current folder.
  std::unique_ptr<QProcess> Start(const fs::path& job, const std::string& macro, const fs::path& program = {}) const {
    auto process = std::make_unique<QProcess>();
    process->setWorkingDirectory(QString::fromStdString(job.string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    if (!locale.empty()) environment.insert(QStringLiteral("LC_ALL"), QString::fromStdString(locale));
    process->setProcessEnvironment(environment);
    process->start(QString::fromStdString((program.empty() ? folder / "zol" : program).string()),
                   {QString::fromStdString(macro)});
    return process;
  }
  static JobRec Finish(QProcess& process, int milliseconds = 120000) {
    JobRec job;
    if (!process.waitForFinished(Patience(milliseconds))) {
      process.kill();
      process.waitForFinished(Patience(30000));
      return job;
    }
    job.out = process.readAllStandardOutput().toStdString();
    job.err = process.readAllStandardError().toStdString();
    if (process.exitStatus() == QProcess::NormalExit) job.status = process.exitCode();
    return job;
  }
  JobRec Run(const std::string& macro) { return Finish(*Start(folder / "job", macro)); }

  // A second program folder with the same files, for a job whose program
  // finds something wrong there.
  fs::path ProgramCopy(const std::string& name) const {
    const fs::path copy = folder / name;
    fs::create_directories(copy / "USERLIB");
    for (const char* file : {"zol", "ZOL.DFT", "UNITS.TXT", "Constants.txt"}) {
      std::error_code error;
      fs::create_hard_link(folder / file, copy / file, error);
      if (error) fs::copy_file(folder / file, copy / file);
    }
    return copy;
  }

  fs::path Job(const std::string& name) const { return folder / "job" / name; }
  std::string Log() const { return FileText(Job("ZOLMacro.log")); }

  fs::path folder;
  // The user's locale the program starts in; empty: the test's own.
  std::string locale;
};
