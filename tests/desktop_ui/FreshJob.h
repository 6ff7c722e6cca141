// The document the session saved, opened and solved by ZOL started afresh
// on a macro file, as a job: what the open session gives after an edit must
// be what that fresh start gives.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <string>

#include "documents/MacroInterpreter.h"
#include "tests/common/FileText.h"
#include "tests/common/Patience.h"

struct FreshJobRec {
  int status = -1;  // -1: it did not end by itself
  std::string err;
  std::string written;  // the file the job's lines wrote, as written
};

// Runs ZOL in a program folder of its own under Folder on a macro file of
// "OPEN" Document and Lines, which are to write the file named Written
// (SAVESOL, SAVETABLE) in the job's folder.
inline FreshJobRec RunFreshJob(const std::filesystem::path& folder, const std::filesystem::path& document,
                               const std::string& lines, const std::string& written) {
  namespace fs = std::filesystem;
  const fs::path program = folder / "fresh-start";
  fs::remove_all(program);
  fs::create_directories(program / "job");
  for (const char* name : {"ZOL.DFT", "UNITS.TXT", "Constants.txt"})
    fs::copy_file(fs::path(ZOL_RESOURCES_DIR) / name, program / name);
  std::error_code error;
  fs::create_hard_link(ZOL_PROGRAM, program / "zol", error);
  if (error) fs::copy_file(ZOL_PROGRAM, program / "zol");
  std::ofstream(program / "job" / "job.zmf", std::ios::binary) << "OPEN '" << document.string() << "'\r\n" << lines;
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString((program / "job").string()));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  process.setProcessEnvironment(environment);
  process.start(QString::fromStdString((program / "zol").string()), {QStringLiteral("job.zmf")});
  FreshJobRec job;
  if (!process.waitForFinished(Patience(120000))) {
    process.kill();
    process.waitForFinished(Patience(30000));
    return job;
  }
  job.err = process.readAllStandardError().toStdString();
  if (process.exitStatus() == QProcess::NormalExit) job.status = process.exitCode();
  job.written = FileText(program / "job" / written);
  return job;
}

// The open document saved as File, by the macro line a user would write.
inline void SaveAs(const std::filesystem::path& file) {
  bool handled = false;
  DoMacroCommand("SAVE '" + file.string() + "'", handled);
  ASSERT_TRUE(handled);
  ASSERT_LE(ErrCode, 0) << "the document was not saved as " << file.string();
}

// Writing (macro lines that write the file of their last item, as SAVESOL
// or SAVETABLE do) writes it from the session; a fresh start that opens
// Document, runs Solving and then Writing must write the same.
inline void ExpectAFreshStartWritesAlike(const std::filesystem::path& folder, const std::filesystem::path& document,
                                         const std::string& solving, const std::string& writing) {
  namespace fs = std::filesystem;
  const fs::path session = folder / (document.stem().string() + "-session.txt");
  fs::remove(session);
  bool handled = false;
  DoMacroCommand(writing + " '" + session.string() + "'", handled);
  ASSERT_TRUE(handled) << writing;
  const std::string written = FileText(session);
  ASSERT_FALSE(written.empty()) << writing << " wrote nothing in the session";
  const FreshJobRec job = RunFreshJob(folder, document, solving + "\r\n" + writing + " 'fresh.txt'\r\n", "fresh.txt");
  EXPECT_EQ(job.status, 0) << job.err;
  EXPECT_EQ(job.written, written) << document.filename().string() << ": the fresh start differs from the session";
}

// The open document saved in Folder as Name.ZOL, and what the session
// writes against what a fresh start writes from it.
inline void ExpectAFreshStartGivesTheSession(const std::filesystem::path& folder, const std::string& name,
                                             const std::string& solving, const std::string& writing) {
  const std::filesystem::path document = folder / (name + ".ZOL");
  SaveAs(document);
  ExpectAFreshStartWritesAlike(folder, document, solving, writing);
}
