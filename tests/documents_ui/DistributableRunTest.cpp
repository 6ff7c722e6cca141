// A distributable program made from the built program and run on a macro in a
// folder that holds nothing else: it carries its document, units, constants
// and defaults inside itself.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "documents/DistributableWriter.h"
#include "foundation/Globals.h"
#include "foundation/TextFiles.h"
#include "language/UnitsTable.h"

namespace {

namespace fs = std::filesystem;

std::string FileText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

class DistributableRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::path(ZOL_SCRATCH_DIR) / ("distributable-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "make");
    fs::create_directories(folder / "run");
    for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
      fs::copy_file(fs::path(ZOL_RESOURCES_DIR) / name, folder / name);
    std::error_code error;
    fs::create_hard_link(ZOL_PROGRAM, folder / "zol", error);
    if (error) fs::copy_file(ZOL_PROGRAM, folder / "zol");
  }
  void TearDown() override {
    UnitConvList.clear();
    DefaultsBlockWriter = nullptr;
    ResetFoundationState();
    fs::remove_all(folder);
  }

  // Runs Program on Macro in Folder; the exit status, -1 when it did not end.
  static int Run(const fs::path& program, const fs::path& where, const std::string& macro) {
    QProcess process;
    process.setWorkingDirectory(QString::fromStdString(where.string()));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(program.string()), {QString::fromStdString(macro)});
    if (!process.waitForFinished(180000)) {
      process.kill();
      process.waitForFinished();
      return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  fs::path folder;
};

TEST_F(DistributableRunTest, ProgramMadeFromZolSolvesItsDocumentWithNothingBesideIt) {
  // The document, saved by the program itself.
  WriteFile(folder / "make" / "C.txt", "a = g#\r\n");
  WriteFile(folder / "make" / "make.zmf", "OPEN C.txt\r\nSAVE C.ZOL\r\n");
  ASSERT_EQ(Run(folder / "zol", folder / "make", "make.zmf"), 0) << FileText(folder / "make" / "ZOLMacro.log");

  // Factory defaults (four significant digits), the shipped units and constants.
  ASSERT_TRUE(ReadUnitsFile(fs::path(ZOL_RESOURCES_DIR) / "UNITS.TXT"));
  ProgramDir = ZOL_RESOURCES_DIR;
  DefaultsBlockWriter = [](std::string& block) {
    block = FileText(fs::path(ZOL_RESOURCES_DIR) / "ZOL.DFT");
    return !block.empty();
  };
  DistributableSetupRec setup;
  setup.Pages[0].FileName = (folder / "make" / "C.ZOL").string();
  const fs::path program = folder / "run" / "cprog";
  ASSERT_TRUE(WriteDistributable(ZOL_PROGRAM, program, setup)) << ErrCode;

  WriteFile(folder / "run" / "job.zmf", "OPEN C.ZOL\r\nSOLVE\r\nSAVESOL out.txt\r\nQUIT\r\n");
  EXPECT_EQ(Run(program, folder / "run", "job.zmf"), 0) << FileText(folder / "run" / "ZOLMacro.log");
  EXPECT_NE(FileText(folder / "run" / "out.txt").find("a=9.807 [m/s^2]"), std::string::npos)
      << FileText(folder / "run" / "out.txt");

  // A distributable program writes no documents.
  WriteFile(folder / "run" / "save.zmf", "OPEN C.ZOL\r\nSAVE D.ZOL\r\nQUIT\r\n");
  EXPECT_EQ(Run(program, folder / "run", "save.zmf"), 1);
  EXPECT_FALSE(fs::exists(folder / "run" / "D.ZOL"));
}

}  // namespace
