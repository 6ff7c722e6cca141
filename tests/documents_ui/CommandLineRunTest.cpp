// The program run on a macro file without a person: the batch mode. A script
// that starts it relies on the exit status, on standard error and on the log
// beside the macro.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <QImage>

#include "diagram/DiagramContent.h"
#include "documents/DistributableWriter.h"
#include "documents/DocumentCodec.h"
#include "documents/DocumentState.h"
#include "documents/DocumentWindowServices.h"
#include "foundation/Globals.h"
#include "foundation/Preferences.h"
#include "foundation/UnitSettings.h"
#include "frame/FactoryDefaults.h"
#include "language/CharacterSets.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"
#include "language/UnitsTable.h"
#include "language/Variables.h"
#include "plots/PlotImages.h"
#include "tests/common/FileText.h"
#include "tests/common/GermanLocale.h"
#include "tests/common/ProgramStateTest.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/SolvedDocuments.h"
#include "tests/common/UserGasFile.h"
#include "tests/real_fluids/MartinHouText.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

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
    if (!process.waitForFinished(milliseconds)) {
      process.kill();
      process.waitForFinished();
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

TEST_F(CommandLineRunTest, TheExampleJobSolvesWritesTheSolutionAndEnds) {
  const JobRec job = Run("solve-circle.zmf");
  const std::string log = Log();
  ASSERT_NE(job.status, -1) << log;
  ASSERT_NE(log.find("Opening circle.txt"), std::string::npos) << log;
  EXPECT_EQ(job.status, 0) << log << job.err;
  const std::string solution = FileText(Job("circle-solution.txt"));
  EXPECT_NE(solution.find("x=3"), std::string::npos) << solution;
  EXPECT_NE(solution.find("y=4"), std::string::npos) << solution;
  // Standard output is the script's own, standard error holds ZOL's
  // messages only (Qt's go to the log); the log lies beside the macro.
  EXPECT_EQ(job.out, "");
  EXPECT_EQ(job.err, "");
  EXPECT_FALSE(fs::exists(folder / "ZOLMacro.log"));
  // A batch run keeps no lists.
  EXPECT_FALSE(fs::exists(folder / "ZOL.FNL"));
}

// The first bytes of the test library: its headers promise segments that
// are not there.
std::string TruncatedLibrary() { return FileText(ZOL_TEST_LIBZOLXT).substr(0, 3000); }

// The shipped units table up to (without) the first occurrence of Text, or
// up to and with Text when it is cut inside a line.
std::string UnitsTextUpTo(const std::string& text) {
  const std::string units = FileText(fs::path(ZOL_RESOURCES_DIR) / "UNITS.TXT");
  const size_t at = units.find(text);
  return text.starts_with("$") ? units.substr(0, at) : units.substr(0, at + text.size());
}

// What a box would say while the program starts goes to standard error,
// nothing waits for an answer, and the job fails.
// A start without a display and without a macro (a document opened to be
// driven through the command server) writes nothing of Qt's on standard
// error: the offscreen platform's notices that it cannot raise windows or
// pass on their size hints are nothing its user can act on.
TEST_F(CommandLineRunTest, AnOffscreenStartWritesNoPlatformNotices) {
  const fs::path runtime = folder / "runtime";
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
  QProcess process;
  process.setWorkingDirectory(QString::fromStdString(Job("").string()));
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
  process.setProcessEnvironment(environment);
  process.start(QString::fromStdString((folder / "zol").string()), {QStringLiteral("circle.txt")});
  ASSERT_TRUE(process.waitForStarted());
  // Up once it serves commands.
  const fs::path server = runtime / "zol" / "ZOL.DDE";
  EXPECT_TRUE(QTest::qWaitFor([&server] { return fs::exists(server); }, 60000)) << "the program never came up";
  QTest::qWait(500);
  process.terminate();
  process.waitForFinished(10000);
  const std::string err = process.readAllStandardError().toStdString();
  EXPECT_EQ(err.find("This plugin does not support"), std::string::npos) << err;
}

TEST_F(CommandLineRunTest, AFaultInTheProgramFolderFailsTheJobAtOnceNamingTheFile) {
  const struct Case {
    const char* name;
    const char* file;  // in the program folder
    std::optional<std::string> content;  // none: the file is removed
    const char* where;  // the line after the file, if any; none: the text ends naming the file
    const char* text;
    bool endsTheProgram;  // for a person too
  } cases[] = {
      {"SubstanceFileRepeatingABuiltInName", "USERLIB/AIR2.IDG", "Air\r\n", "",
       "Attempted duplication of property data for fluid Air.", false},
      {"TruncatedDefaultsFile", "ZOL.DFT", "\x01\x02\x03", nullptr,
       "Unexpected error (file cut short) occurred while reading ", true},
      {"MissingUnitsTable", "UNITS.TXT", std::nullopt, "", "The UNITS.TXT file was not found.", false},
      {"MissingDefaultsFile", "ZOL.DFT", std::nullopt, "", "The ZOL.DFT file is either missing or corrupted.", true},
      {"TruncatedSharedLibrary", "USERLIB/libbad.so", TruncatedLibrary(), "",
       "Unexpected error (truncated or damaged file) occurred while reading libbad.so", false},
      // A units table cut short or damaged gives wrong numbers, or none, long
      // after start-up: the program does not start with one.
      {"UnitsTableCutInsideALine", "UNITS.TXT", UnitsTextUpTo("yr 31536"), ":74",
       "The units file was cut short: its last line has no line end.", true},
      {"EmptyUnitsTable", "UNITS.TXT", "", "",
       "The units file does not define m, a unit that ZOL itself uses.  The file is damaged or incomplete.", true},
      {"UnitsTableWithoutPressures", "UNITS.TXT", UnitsTextUpTo("$Pressure"), "",
       "The units file does not define kPa, a unit that ZOL itself uses.", true},
      {"UnitsTableOfGarbage", "UNITS.TXT", "\x01\x02\r\n$\x03 (L\r\nqq\r\n", ":3",
       "Improper format in Conversions files for qq.", true},
      {"UnitsTableWithABadFactor", "UNITS.TXT", "$Length (L)\r\nm 1\r\nft 0.3048 foot\r\n", ":3",
       "0.3048 foot can not be converted into a number.  Please check the equation ft 0.3048 foot", true},
      {"UnitsTableWithAZeroFactor", "UNITS.TXT", "$Length (L)\r\nm 1\r\nft 0\r\n", ":3",
       "The unit ft has the factor 0: a factor must be a finite number greater than 0.", true},
      {"UnitsTableWithANegativeFactor", "UNITS.TXT", "$Length (L)\r\nm 1\r\nft -0.3048\r\n", ":3",
       "The unit ft has the factor -0.3048: a factor must be a finite number greater than 0.", true},
      {"LibraryThatDoesNotCompile", "USERLIB/BAD.LIB", "FUNCTION F(x)\r\n  F = x +* 2\r\nEND\r\n", ":2",
       "There is a syntax error in this equation.", false},
      {"LibraryWithANulByte", "USERLIB/sub/NUL.LIB", std::string("FUNCTION G(x)\r\n  G = x") + '\0' + " * 2\r\nEND\r\n",
       ":2", "Line 2 of ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path program = ProgramCopy(std::string("program-") + c.name);
    fs::remove(program / c.file);
    if (c.content) {
      fs::create_directories((program / c.file).parent_path());
      WriteFile(program / c.file, *c.content);
    }
    const std::string expected = c.where == nullptr ? c.text + (program / c.file).string()
                                                    : (program / c.file).string() + c.where + ": " + c.text;
    const JobRec job = Finish(*Start(folder / "job", "solve-circle.zmf", program / "zol"), 30000);
    EXPECT_EQ(job.status, 1) << job.err;
    EXPECT_NE(job.err.find(expected), std::string::npos) << job.err;
    if (!c.endsTheProgram) continue;
    // Without a display and without a macro nobody can close the box either.
    const JobRec run = Finish(*Start(folder / "job", "/MULT", program / "zol"), 30000);
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
  }
}

// LOADLIB hands each kind of file to its own loader; one that fails stops
// the job and names the file (a library's error its line).
TEST_F(CommandLineRunTest, LoadLibLoadsEachKindOfLibraryAndNamesTheOneThatFails) {
  WriteFile(Job("myn2.IDG"), kUserGasFile);
  WriteFile(Job("gas.txt"), "m = MolarMass(MyN2)\r\n");
  WriteFile(Job("air.IDG"), "Air\r\n");
  WriteFile(Job("myfluid.MHE"), "MyFluid\r\n");
  WriteFile(Job("libbad.so"), TruncatedLibrary());
  WriteFile(Job("bad.lib"), "FUNCTION F(x)\r\n  F = x +* 2\r\nEND\r\n");
  WriteFile(Job("sq.lib"), "FUNCTION SQ(x)\r\n  SQ := x*x\r\nEND\r\n");
  WriteFile(Job("below.txt"), "y = SQ(3)\r\n$INCLUDE sq.lib\r\n");
  const struct Case {
    const char* name;
    const char* macro;
    int status;
    const char* err;  // on standard error; empty: nothing
  } cases[] = {
      {"IdealGasFile", "LOADLIB myn2.IDG\r\nOPEN gas.txt\r\nSOLVE\r\nSAVESOL out.txt\r\n", 0, ""},
      {"FluidFile", "LOADLIB myfluid.MHE\r\n", 0, ""},
      {"SubstanceNameTaken", "LOADLIB air.IDG\r\n", 1,
       "air.IDG: Attempted duplication of property data for fluid Air.  Please remove this file from USERLIB folder.\n"},
      {"TruncatedSharedLibrary", "LOADLIB libbad.so\r\n", 1,
       "job.zmf:1: Unexpected error (truncated or damaged file) occurred while reading libbad.so\n"},
      {"LibraryThatDoesNotCompile", "LOADLIB bad.lib\r\n", 1, "bad.lib:2: There is a syntax error in this equation.\n"},
      // An included library loads as LOADLIB loads it, before the call above it.
      {"IncludedBelowItsCall", "OPEN below.txt\r\nSOLVE\r\nSAVESOL sq.txt\r\n", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Job("job.zmf"), c.macro);
    const JobRec job = Run("job.zmf");
    EXPECT_EQ(job.status, c.status) << job.err << Log();
    EXPECT_EQ(job.err, c.err);
  }
  EXPECT_NE(FileText(Job("out.txt")).find("m=28.01"), std::string::npos) << FileText(Job("out.txt"));
  EXPECT_NE(FileText(Job("sq.txt")).find("y=9"), std::string::npos) << FileText(Job("sq.txt"));
}

// A FIFO, a folder or a device named like a file the job reads would hold a
// reader for ever (a FIFO's open waits for a writer): every reader refuses
// what is no plain file at once, says so once, and the job fails.
TEST_F(CommandLineRunTest, AFileThatIsNoPlainFileIsRefusedAtOnce) {
  WriteFile(Job("doc.txt"), "x = 1\r\n$INCLUDE i.txt\r\n");
  const struct Case {
    const char* macro;
    const char* special;  // made a FIFO beside the job
    const char* err;      // the start of the line on standard error
  } cases[] = {
      {"LOADLIB x.so", "x.so", "job.zmf:1: Unexpected error (not a regular file) occurred while reading x.so\n"},
      {"LOADLIB TWICE.DLF", "TWICE.DLF",
       "job.zmf:1: Unexpected error (not a regular file) occurred while reading TWICE.DLF\n"},
      {"LOADLIB G.IDG", "G.IDG", "IO error (not a regular file) encountered while trying to read file "},
      {"LOADLIB L.LIB", "L.LIB", "Unexpected error (not a regular file) occurred while reading "},
      {"OPEN d.txt", "d.txt", "Unexpected error (not a regular file) occurred while reading "},
      {"OPEN d.ZOL", "d.ZOL", "Unexpected error (not a regular file) occurred while reading "},
      {"OPEN d.XPT", "d.XPT", "Unexpected error (not a regular file) occurred while reading "},
      {"MERGE m.txt", "m.txt", "Unexpected error (not a regular file) occurred while reading "},
      {"MERGE m.ZOL", "m.ZOL", "Unexpected error (not a regular file) occurred while reading "},
      {"OPENLOOK l.LKT", "l.LKT", "Unexpected error (not a regular file) occurred while reading "},
      {"OPENLOOK l.txt", "l.txt", "(not a regular file)"},
      {"OPEN doc.txt\r\nSOLVE", "i.txt", "doc.txt:2: Unexpected error (not a regular file) occurred while reading "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro);
    ASSERT_EQ(mkfifo(Job(c.special).c_str(), 0600), 0);
    WriteFile(Job("job.zmf"), std::string(c.macro) + "\r\n");
    const JobRec job = Finish(*Start(folder / "job", "job.zmf"), 30000);
    fs::remove(Job(c.special));
    EXPECT_EQ(job.status, 1) << job.err;
    const size_t at = job.err.find(c.err);
    EXPECT_NE(at, std::string::npos) << job.err;
    // Said once, and the file named once.
    EXPECT_EQ(at, job.err.rfind(c.err)) << job.err;
    EXPECT_EQ(job.err.find(c.special), job.err.rfind(c.special)) << job.err;
  }
}

// A file that cannot be read is named once, with what is wrong with it in
// place of a number that says nothing.
TEST_F(CommandLineRunTest, AFileThatCannotBeReadIsNamedOnceWithWhatIsWrong) {
  WriteFile(Job("save.zmf"), "OPEN circle.txt\r\nSAVE whole.ZOL\r\n");
  ASSERT_EQ(Run("save.zmf").status, 0) << Log();
  const std::string whole = FileText(Job("whole.ZOL"));
  ASSERT_GT(whole.size(), 100u);
  std::string badCount = whole;
  // The equations text's length, after the 16-byte header, made negative.
  badCount.replace(16, 4, "\xFF\xFF\xFF\xFF");
  WriteFile(Job("doc.txt"), "y = LOOKUP('l.txt', 2, 1)\r\n");
  const struct Case {
    const char* name;
    const char* file;
    std::string content;
    const char* macro;
    const char* where;
    std::string cause;
  } cases[] = {
      {"DocumentCutInItsHeader", "d.ZOL", whole.substr(0, 10), "OPEN d.ZOL", "job.zmf:1", "(file cut short)"},
      {"DocumentCutShort", "d.ZOL", whole.substr(0, whole.size() / 2), "OPEN d.ZOL", "job.zmf:1",
       "(file cut short)"},
      {"DocumentWithAnImpossibleCount", "d.ZOL", badCount, "OPEN d.ZOL", "job.zmf:1", "(damaged at byte 20)"},
      {"LookupFileWithAWord", "l.txt", "2 2\r\n1 2\r\n3 x\r\n", "OPEN doc.txt\r\nSOLVE", "doc.txt:1",
       "(line 3: \"x\" is not a number)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Job(c.file), c.content);
    WriteFile(Job("job.zmf"), std::string(c.macro) + "\r\n");
    const JobRec job = Run("job.zmf");
    EXPECT_EQ(job.status, 1) << job.err;
    const std::string start = std::string(c.where) + ": Unexpected error " + c.cause + " occurred while reading ";
    EXPECT_EQ(job.err.rfind(start, 0), 0u) << job.err;
    EXPECT_EQ(job.err.find(c.file), job.err.rfind(c.file)) << job.err;
  }
}

// A file of the same name in the folder the job was started from is not the
// one the macro means.
TEST_F(CommandLineRunTest, AJobStartedFromAnotherFolderReadsAndWritesBesideItsMacro) {
  const fs::path elsewhere = folder / "elsewhere";
  fs::create_directories(elsewhere);
  WriteFile(elsewhere / "circle.txt", "x = 11\r\ny = 12\r\n");
  // A file that is not beside the macro is still searched for as before.
  WriteFile(elsewhere / "other.txt", "z = 5\r\n");
  WriteFile(Job("job.zmf"), "OPEN circle.txt\r\nSOLVE\r\nSAVESOL sol.txt\r\nSAVE copy.zol\r\n"
                            "OPEN other.txt\r\nSOLVE\r\nSAVESOL other-sol.txt\r\n");
  const JobRec job = Finish(*Start(elsewhere, Job("job.zmf").string()));
  ASSERT_EQ(job.status, 0) << job.err;
  EXPECT_EQ(job.err, "");
  const std::string solution = FileText(Job("sol.txt"));
  EXPECT_NE(solution.find("x=3"), std::string::npos) << solution;
  EXPECT_TRUE(fs::exists(Job("copy.zol")));
  EXPECT_NE(FileText(Job("other-sol.txt")).find("z=5"), std::string::npos);
  std::vector<fs::path> left(fs::directory_iterator(elsewhere), {});
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<fs::path>{elsewhere / "circle.txt", elsewhere / "other.txt"}));
}

TEST_F(CommandLineRunTest, ADocumentTheJobSavedOpensAndSolvesAgain) {
  WriteFile(Job("again.zmf"),
            "OPEN circle.txt\r\nSOLVE\r\nSAVE Circle.zol\r\nNEW\r\nOPEN Circle.zol\r\nSOLVE\r\n"
            "SAVESOL again.txt\r\n");
  const JobRec job = Run("again.zmf");
  EXPECT_EQ(job.status, 0) << Log() << job.err;
  EXPECT_EQ(FileText(Job("Circle.zol")).substr(1, 6), "X6.111");
  const std::string solution = FileText(Job("again.txt"));
  EXPECT_NE(solution.find("x=3"), std::string::npos) << solution;
  EXPECT_NE(solution.find("y=4"), std::string::npos) << solution;
}

// A solved document that the next job opens and saves at once comes out with
// the same bytes, its never-shown Solution window's place among them. The
// job's windows are open, though not on a screen: opened on the desktop, the
// document shows its Equations window again.
TEST_F(CommandLineRunTest, ADocumentOpenedAndSavedByTheNextJobKeepsItsBytes) {
  WriteFile(Job("first.zmf"), "OPEN circle.txt\r\nSOLVE\r\nSAVE first.zol\r\n");
  WriteFile(Job("second.zmf"), "OPEN first.zol\r\nSAVE second.zol\r\n");
  for (const char* macro : {"first.zmf", "second.zmf"}) {
    const JobRec job = Run(macro);
    ASSERT_EQ(job.status, 0) << macro << Log() << job.err;
  }
  const std::string first = FileText(Job("first.zol"));
  EXPECT_TRUE(first == FileText(Job("second.zol")));
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(first, image, failure));
  ASSERT_FALSE(image.placement.records.empty());
  EXPECT_GT(image.placement.records[0].stacking, 0);
}

// A state cached in the user's units is never served after the units change:
// the same T and x give the molar enthalpy, the mass one times the molar
// mass, once the basis is molar, whether the UNITS command or an opened
// document changed it (R12 by Martin-Hou, R134a_ha by its Helmholtz equation).
TEST_F(CommandLineRunTest, ChangedUnitsGiveFreshPropertyValues) {
  WriteFile(Job("fluids.txt"),
            "h1 = enthalpy(R12, T=300, x=1)\r\nh2 = enthalpy(R134a_ha, T=300, x=1)\r\n"
            "M1 = molarmass(R12)\r\nM2 = molarmass(R134a_ha)\r\n");
  WriteFile(Job("units.zmf"),
            "OPEN fluids.txt\r\nUNITS K kPa MASS\r\nSOLVE\r\nSAVESOL mass.txt\r\nSAVE mass.zol\r\n"
            "UNITS K kPa MOLAR\r\nSAVE molar.zol\r\nSOLVE\r\nSAVESOL molar.txt\r\n"
            "OPEN mass.zol\r\nSOLVE\r\nOPEN molar.zol\r\nSOLVE\r\nSAVESOL opened.txt\r\n");
  const JobRec job = Run("units.zmf");
  ASSERT_EQ(job.status, 0) << Log() << job.err;
  const auto value = [](const std::string& solution, const std::string& name) {
    const size_t at = solution.find("\n" + name + "=");
    return at == std::string::npos ? 0.0 : std::stod(solution.substr(at + name.size() + 2));
  };
  const std::string mass = "\n" + FileText(Job("mass.txt"));
  for (const char* molarFile : {"molar.txt", "opened.txt"}) {
    const std::string molar = "\n" + FileText(Job(molarFile));
    for (const auto& [h, m] : {std::pair{"h1", "M1"}, std::pair{"h2", "M2"}}) {
      const double expected = value(mass, h) * value(mass, m);
      ASSERT_GT(expected, 1000) << mass;
      // Four digits in a solution file.
      EXPECT_NEAR(value(molar, h), expected, 1e-3 * expected) << molarFile << " " << h << molar;
    }
  }
}

TEST_F(CommandLineRunTest, TheIntegrationExampleWritesTheFinalValues) {
  const JobRec job = Run("solve-logistic.zmf");
  EXPECT_EQ(job.status, 0) << Log() << job.err;
  const std::string solution = FileText(Job("logistic-solution.txt"));
  EXPECT_NE(solution.find("y=0.9996\r\n"), std::string::npos) << solution;
  EXPECT_NE(solution.find("t=10\r\n"), std::string::npos) << solution;
}

TEST_F(CommandLineRunTest, AFailingJobEndsWithStatusOneAndSaysWhereOnStandardError) {
  constexpr const char* kSolveDoc = "OPEN doc.txt\r\nSOLVE\r\nSAVESOL out.txt\r\n";
  const struct Case {
    const char* name;
    const char* document;  // doc.txt, when not empty
    const char* part;      // part.txt, which doc.txt may include
    const char* macro;     // job.zmf, when not empty
    const char* job;       // the macro the program is given
    const char* line;      // expected on standard error
  } cases[] = {
      {"SyntaxErrorOnLine3", "x = 1\r\ny = 2\r\nz = 3 +* 4\r\n", "", kSolveDoc, "job.zmf",
       "doc.txt:3: There is a syntax error in this equation.\n"},
      {"ErrorInAnIncludedFile", "x = 1\r\n$INCLUDE part.txt\r\n", "y = 2\r\nz = 3 +* 4\r\n", kSolveDoc, "job.zmf",
       "part.txt:2: There is a syntax error in this equation.\n"},
      {"MissingInclude", "x = 1\r\n$INCLUDE missing.txt\r\ny = 2\r\n", "", kSolveDoc, "job.zmf",
       "doc.txt:2: File missing.txt was not found.\n"},
      {"EvaluationErrorOnItsOwnLine", "x = 2\r\ny = sqrt(-x)\r\nz = x + y\r\n", "", kSolveDoc, "job.zmf",
       "doc.txt:2: A square root of a negative number was attempted in this equation."},
      // The lines after a DUPLICATE loop count on from its END.
      {"SyntaxErrorAfterALoop", "DUPLICATE i=1,3\r\nx[i] = i\r\nEND\r\nq = 1\r\nr = 2\r\ny = sin(1,2)\r\n", "",
       kSolveDoc, "job.zmf", "doc.txt:6: The sin function should have 1 argument(s)."},
      {"EvaluationErrorAfterALoop", "DUPLICATE i=1,2\r\nx[i] = i\r\nEND\r\ny = sqrt(-x[2])\r\n", "", kSolveDoc,
       "job.zmf", "doc.txt:4: A square root of a negative number was attempted in this equation."},
      {"IterationLimit", "x^2 + y^2 = 25\r\ny = x + 1\r\n", "", "STOPCRIT IT 2\r\nOPEN doc.txt\r\nSOLVE\r\n",
       "job.zmf", "doc.txt:2: The problem failed to converge in the allowable number of iterations.\n"},
      {"SolutionIntoAMissingFolder", "x = 1\r\n", "", "OPEN doc.txt\r\nSOLVE\r\nSAVESOL nofolder/out.txt\r\n",
       "job.zmf", "nofolder/out.txt: Unexpected I/O error: number 3 (No such folder)\n"},
      {"TableIntoAMissingFolder", "", "", "NEWLOOK 'T' ROWS 1 COLS 1\r\nSAVELOOK 'T' nofolder/out.txt\r\n", "job.zmf",
       "nofolder/out.txt: Unexpected I/O error: number 3 (No such folder)\n"},
      {"DocumentIntoAMissingFolder", "x = 1\r\n", "", "OPEN doc.txt\r\nSAVE nofolder/doc.zol\r\n", "job.zmf",
       "nofolder/doc.zol: Unexpected I/O error: number 3 (No such folder)\n"},
      {"MissingDocument", "", "", "OPEN missing.txt\r\nSOLVE\r\n", "job.zmf",
       "job.zmf:1: File missing.txt was not found.\n"},
      {"UnknownCommand", "x = 1\r\n", "", "OPEN doc.txt\r\nBOGUS 1\r\nSOLVE\r\n", "job.zmf",
       "job.zmf:2: Unrecognized command: BOGUS 1.\n"},
      {"SolutionShownBeforeSolving", "x = 1\r\n", "", "OPEN doc.txt\r\nSHOW SOLUTION\r\nSOLVE\r\nSAVESOL out.txt\r\n",
       "job.zmf", "job.zmf:2: There is no solution to show.\n"},
      {"MissingMacro", "", "", "", "absent.zmf", "File absent.zmf was not found.\n"},
      {"NoWordProcessor", "", "", "WORD.NEW\r\nNEW\r\n", "job.zmf", "job.zmf:1: WORD object was not created.\n"},
      {"CopyRowThatIsNoNumber", "", "", "NEWLOOK 'Data' ROWS 3 COLS 3\r\nCOPY LOOKUPTABLE 'Data' R2:Rx\r\n",
       "job.zmf", "job.zmf:2: Unrecognized command: COPY LOOKUPTABLE 'Data' R2:Rx.\n"},
      {"PrintOfAPlotThatDoesNotExist", "x = 1\r\n", "",
       "OPEN doc.txt\r\nSOLVE\r\nPRINTSETUP FILE='out.txt'\r\nPRINT PLOT2\r\n", "job.zmf",
       "job.zmf:4: Error encountered while attempting to print the Plot Window 2.  Perhaps the Plot Window 2 does "
       "not exist.\n"},
      {"SaveArraysWithoutArrays", "x = 1\r\n", "", "OPEN doc.txt\r\nSOLVE\r\nSAVEARR out.txt\r\n", "job.zmf",
       "job.zmf:3: An Arrays table must exist to use this command.\n"},
      {"PasteWithoutAParametricTable", "x = 1\r\n", "", "OPEN doc.txt\r\nPASTE PARAMETRIC R1 C1\r\nSAVE out.txt\r\n",
       "job.zmf", "job.zmf:2: A Parametric table must exist to use this command.\n"},
      // Known only once the solve has compiled the equations.
      {"VarInfoOfAVariableTheEquationsDoNotHave", "x = 1\r\n", "",
       "OPEN doc.txt\r\nVARINFO xx GUESS=3\r\nSOLVE\r\nSAVESOL out.txt\r\n", "job.zmf",
       "job.zmf:3: Variable xx (VARINFO xx GUESS=3) does not exist.\n"},
      {"UnknownUnitWord", "x = 1\r\n", "", "UNITS K KPS\r\nOPEN doc.txt\r\nSOLVE\r\nSAVESOL out.txt\r\n",
       "job.zmf", "job.zmf:1: Unrecognized command: UNITS K KPS.\n"},
      {"SolveTableOfAMisnamedTable", "y = 2*x\r\n", "", "OPEN doc.txt\r\nNEWTABLE 'Runs' 2 x y\r\nSOLVETABLE 'Run'\r\n"
       "SAVETABLE 'Runs' out.txt\r\n", "job.zmf",
       "job.zmf:3: Parametric table 'Run' does not exist.\n"},
      {"UnknownStopCriterion", "x = 1\r\n", "", "STOPCRIT IT 5 ITS 5\r\nOPEN doc.txt\r\nSOLVE\r\nSAVESOL out.txt\r\n",
       "job.zmf", "job.zmf:1: Unrecognized command: STOPCRIT IT 5 ITS 5.\n"},
      // The values miss the tolerance, and nobody can be offered more
      // information: the job stops, told without the question.
      {"ConstrainedSolve", "x + y = 1\r\nx - y = 5\r\n", "",
       "OPEN doc.txt\r\nVARINFO Y LOWER=0 GUESS=1\r\nSOLVE\r\nSAVESOL out.txt\r\n", "job.zmf",
       "doc.txt:1: One or more equations are constrained and could not be solved to the specified tolerance.\n"},
      // A table name with a slip in it does not save the table shown.
      {"TableSavedByAMisspeltName", "y = 2*x\r\n", "",
       "OPEN doc.txt\r\nNEWTABLE 'Alpha' 2 x y\r\nSAVETABLE 'Alpah' out.txt\r\n", "job.zmf",
       "job.zmf:3: Parametric table 'Alpah' does not exist.\n"},
      {"LookupTableSavedByAMisspeltName", "", "", "NEWLOOK 'Alpha' ROWS 1 COLS 1\r\nSAVELOOK 'Alpah' out.txt\r\n",
       "job.zmf", "job.zmf:2: Lookup table 'Alpah' does not exist.\n"},
      {"PasteIntoAMisnamedLookupTable", "x = 1\r\n", "",
       "OPEN doc.txt\r\nNEWLOOK 'Data' ROWS 3 COLS 2\r\nLOOKUP['Data',1,1]=7\r\n"
       "COPY LOOKUPTABLE 'Data' R1 C1:R1 C1\r\nPASTE LOOKUP 'Nope' R2 C2\r\nSAVELOOK 'Data' out.txt\r\n",
       "job.zmf", "job.zmf:5: Lookup table 'Nope' does not exist.\n"},
      {"PasteIntoAMisnamedParametricTable", "y = 2*x\r\n", "",
       "OPEN doc.txt\r\nNEWTABLE 'Runs' 2 x y\r\nPARAMETRIC['Runs',1,1]=3\r\n"
       "COPY PARAMETRICTABLE 'Runs' R1 C1:R1 C1\r\nPASTE PARAMETRIC 'Other' R2 C1\r\nSAVETABLE 'Runs' out.txt\r\n",
       "job.zmf", "job.zmf:5: Parametric table 'Other' does not exist.\n"},
      {"ArraysTableSavedByAName", "a[1] = 1\r\na[2] = 2\r\n", "",
       "OPEN doc.txt\r\nSOLVE\r\nSAVEARR 'Alpah' out.txt\r\n", "job.zmf",
       "job.zmf:3: The Arrays table has no name, so 'Alpah' names none: SAVEARR takes a file name and APPEND only.\n"},
      // Nobody can choose between the table there and the file's: the file
      // is not opened, and no user is said to have cancelled.
      {"LookupFileOverATableOfItsName", "", "",
       "NEWLOOK 'data' ROWS 1 COLS 1\r\nSAVELOOK 'data' data.txt\r\nOPENLOOK data.txt\r\nSAVELOOK 'data' out.txt\r\n",
       "job.zmf", "job.zmf:3: A Lookup table with name data exists already, so the file was not opened as one.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(Job("doc.txt"));
    fs::remove(Job("job.zmf"));
    fs::remove(Job("out.txt"));
    if (*c.document) WriteFile(Job("doc.txt"), c.document);
    if (*c.part) WriteFile(Job("part.txt"), c.part);
    if (*c.macro) WriteFile(Job("job.zmf"), c.macro);
    const JobRec job = Run(c.job);
    EXPECT_EQ(job.status, 1) << job.err;
    EXPECT_NE(job.err.find(c.line), std::string::npos) << job.err;
    // The message is written once, with its most precise place.
    EXPECT_EQ(job.err.find(c.line), job.err.rfind(c.line)) << job.err;
    EXPECT_EQ(job.out, "");
    EXPECT_FALSE(fs::exists(Job("out.txt")));
    // The log beside the macro tells where the run stopped.
    if (*c.macro) { EXPECT_NE(Log().find("*** Error *** "), std::string::npos) << Log(); }
  }
}

TEST_F(CommandLineRunTest, AWordLineIsReportedAndTheJobCopiesAndPastesOnItsOwnClipboard) {
  WriteFile(Job("job.zmf"),
            "WORD.SHOW\r\nNEWLOOK 'Data' ROWS 2 COLS 2\r\nLOOKUP['Data',1,1]=7\r\n"
            "COPY LOOKUPTABLE 'Data' R1 C1:R1 C1\r\nPASTE LOOKUP 'Data' R2 C2\r\nSAVELOOK 'Data' data.txt\r\n");
  const JobRec job = Run("job.zmf");
  const std::string report =
      "WORD must be opened with the WORD.FILENEW or WORD.FILEOPEN commands before this command can be accepted.";
  EXPECT_EQ(job.status, 1);
  EXPECT_NE(job.err.find("job.zmf:1: " + report + "\n"), std::string::npos) << job.err;
  EXPECT_NE(Log().find("\r\n" + report + "\r\n"), std::string::npos) << Log();
  // The lines after it ran: the copied cell reached the other corner.
  const std::string table = FileText(Job("data.txt"));
  const size_t first = table.find("7.00000000E+00");
  ASSERT_NE(first, std::string::npos) << table;
  EXPECT_NE(table.find("7.00000000E+00", first + 1), std::string::npos) << table;
}

TEST_F(CommandLineRunTest, TrigonometryFollowsTheAngleUnitTheJobSets) {
  const struct Case {
    const char* units;
    const char* solution;
  } cases[] = {
      {"UNITS C RAD", "y=1\r\n"},
      {"UNITS C DEG", "y=0.02741\r\n"},
  };
  WriteFile(Job("sine.txt"), "y = sin(pi/2)\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.units);
    // Opening a document starts from the default units: UNITS comes after.
    WriteFile(Job("job.zmf"), "OPEN sine.txt\r\n" + std::string(c.units) + "\r\nSOLVE\r\nSAVESOL out.txt\r\n");
    const JobRec job = Run("job.zmf");
    EXPECT_EQ(job.status, 0) << job.err;
    EXPECT_EQ(FileText(Job("out.txt")), std::string(c.solution) + "\r\n");
  }
}

TEST_F(CommandLineRunTest, RealFluidPropertiesInAJob) {
  WriteFile(Job("fluids.txt"),
            "v = Volume(Nitrogen, T=300, P=1000)\r\nh = Enthalpy(Steam_IAPWS, T=450, P=200)\r\n"
            "p = Pressure(R134a_ha, T=300, x=0.5)\r\nrho = Density(R134a_ha, T=250, P=1000)\r\n");
  WriteFile(Job("job.zmf"), "OPEN fluids.txt\r\nUNITS K KPA MASS\r\nSOLVE\r\nSAVESOL out.txt\r\n");
  const JobRec job = Run("job.zmf");
  EXPECT_EQ(job.status, 0) << job.err;
  const std::string out = FileText(Job("out.txt"));
  EXPECT_NE(out.find("h=2824 [kJ/kg]\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("v=0.08889 [m^3/kg]\r\n"), std::string::npos) << out;
  EXPECT_NE(out.find("p=702.8 "), std::string::npos) << out;
  EXPECT_NE(out.find("rho=1370 "), std::string::npos) << out;
}

TEST_F(CommandLineRunTest, RefrigerantPropertiesInAJob) {
  WriteFile(Job("r134a.txt"), "h = Enthalpy(R134a, T=560, P=20)\r\n");
  WriteFile(Job("job.zmf"), "OPEN r134a.txt\r\nUNITS R PSIA MASS\r\nSOLVE\r\nSAVESOL out.txt\r\n");
  const JobRec job = Run("job.zmf");
  EXPECT_EQ(job.status, 0) << job.err;
  const std::string out = FileText(Job("out.txt"));
  // 122.037 Btu/lb_m; the automatic format drops the trailing zero.
  EXPECT_NE(out.find("h=122 [Btu/lb_m]"), std::string::npos) << out;
  // R114 from its 1974 block: its normal boiling point, 498.48 R.
  WriteFile(Job("r114.txt"), "T = Temperature(R114, P=14.696, x=0)\r\n");
  WriteFile(Job("job.zmf"), "OPEN r114.txt\r\nUNITS R PSIA MASS\r\nSOLVE\r\nSAVESOL out114.txt\r\n");
  const JobRec r114 = Run("job.zmf");
  EXPECT_EQ(r114.status, 0) << r114.err;
  const std::string boiling = FileText(Job("out114.txt"));
  EXPECT_NE(boiling.find("T=498.5 [R]"), std::string::npos) << boiling;
}

// A property call that its formulation refuses ends the job on its line
// with the substance's message, not a fault of the arithmetic; an inverse
// call on a state a forward call made solves.
TEST_F(CommandLineRunTest, PropertyCallsOutsideTheirFormulationEndTheJob) {
  const struct Case {
    const char* what;
    const char* equations;
    const char* line;  // on standard error; empty for a job that solves
  } cases[] = {
      {"vapour of Water above 800 K from T and v", "v = Volume(Water, T=850, P=100)\r\np = Pressure(Water, T=850, v=v)\r\n",
       ""},
      {"compressed liquid of Water from T and v", "x = 1\r\np = Pressure(Water, T=300, v=0.001002)\r\n",
       "doc.txt:2: Water takes its liquid as incompressible, so T and v do not fix the pressure of a liquid state."},
      {"Water near the critical point from h and s",
       "T = Temperature(Water, h=Enthalpy(Water, T=650, P=25000), s=Entropy(Water, T=650, P=25000))\r\n",
       "doc.txt:1: These values of h and s fit both a two-phase mixture and a vapour of the Water correlations"},
      {"Steam above its temperatures", "h = Enthalpy(Steam, T=20000, P=100)\r\n",
       "doc.txt:1: Temperature is out of range.  The allowable range is 173.15 K to 2500 K. The temperature provided "
       "to this function is 20000 K.\n"},
      {"Steam from a negative volume", "p = Pressure(Steam, T=400, v=-1)\r\n",
       "doc.txt:1: The specific volume supplied to this property function is not positive.\n"},
      {"Steam_IAPWS beyond its temperatures", "x = 2\r\ny = Temperature(Steam_IAPWS, P=100, h=1e7)\r\nz = x + y\r\n",
       "doc.txt:2: Temperature is out of range.  The allowable range is 273.1 < T [K] < 5000. The temperature provided "
       "to this function is above 5000 K."},
      {"CarbonDioxide beyond its pressures", "x = 2\r\ny = Density(CarbonDioxide, T=400, P=900000)\r\nz = x + y\r\n",
       "doc.txt:2: Pressure is out of range.  The allowable range is 0.000001 < P [kPa] < 800000."},
      {"Steam_IAPWS from a negative volume", "x = 2\r\ny = Pressure(Steam_IAPWS, T=400, v=-1)\r\nz = x + y\r\n",
       "doc.txt:2: The specific volume supplied to this property function is not positive."},
      {"R134a far above its fitted range", "x = 2\r\ny = Enthalpy(R134a, T=1500, P=100)\r\nz = x + y\r\n",
       "doc.txt:2: Temperature is out of range.  The allowable range is 149.7 < T [K] < 598.8. The temperature "
       "provided to this function is 1500 K."},
      {"supersaturated moist air", "R = RelHum(AirH2O, T=298.15, P=101.325, w=0.05)\r\n",
       "doc.txt:1: The humidity ratio is above the saturation humidity ratio at this temperature and pressure"},
  };
  WriteFile(Job("job.zmf"), "OPEN doc.txt\r\nUNITS K KPA MASS\r\nSOLVE\r\nSAVESOL out.txt\r\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(Job("out.txt"));
    WriteFile(Job("doc.txt"), c.equations);
    const JobRec job = Run("job.zmf");
    if (*c.line == 0) {
      EXPECT_EQ(job.status, 0) << job.err;
      EXPECT_NE(FileText(Job("out.txt")).find("p=100 [kPa]"), std::string::npos) << FileText(Job("out.txt"));
      continue;
    }
    EXPECT_EQ(job.status, 1) << job.err;
    EXPECT_NE(job.err.find(c.line), std::string::npos) << job.err;
    EXPECT_FALSE(fs::exists(Job("out.txt")));
  }
}

TEST_F(CommandLineRunTest, ArrayElementsAreSavedInTheOrderOfTheirSubscripts) {
  std::string equations;
  for (int i : {10, 2, 11, 1, 9, 3, 8, 4, 7, 5, 6})
    equations += "X[" + std::to_string(i) + "] = " + std::to_string(i) + "\r\n";
  WriteFile(Job("array.txt"), equations);
  WriteFile(Job("job.zmf"), "OPEN array.txt\r\nSOLVE\r\nSAVESOL out.txt\r\nSAVEARR arrays.txt\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err;
  // The elements are left to the Arrays table, one row per subscript.
  EXPECT_EQ(FileText(Job("out.txt")), "\r\n");
  std::string expected = "X[i]\r\n";
  for (int i = 1; i <= 9; ++i) expected += " " + std::to_string(i) + ".00000E+0000\r\n";
  expected += " 1.00000E+0001\r\n 1.10000E+0001\r\n";
  EXPECT_EQ(FileText(Job("arrays.txt")), expected);
}

// MINIMIZE leaves array elements to the Arrays table, as the Min/Max
// command and SOLVE do, and SAVESOL writes the other variables.
TEST_F(CommandLineRunTest, ArrayElementsAreLeftToTheArraysTableAfterMinimize) {
  WriteFile(Job("min.txt"), "duplicate i=1,3\r\n  a[i] = i*x\r\nend\r\nf = (x - 2)^2 + 1\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN min.txt\r\nVARINFO X GUESS=0 LOWER=-10 UPPER=10\r\nMINIMIZE F X\r\nSAVESOL out.txt\r\n"
            "SAVEARR arrays.txt\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  const std::string solution = FileText(Job("out.txt"));
  EXPECT_EQ(solution.find("a["), std::string::npos) << solution;
  EXPECT_NE(solution.find("f=1\r\n"), std::string::npos) << solution;
  std::istringstream arrays(FileText(Job("arrays.txt")));
  std::string header;
  std::getline(arrays, header);
  EXPECT_EQ(header, "a[i]\r");
  for (const double expected : {2.0, 4.0, 6.0}) {
    double value = 0;
    ASSERT_TRUE(arrays >> value) << FileText(Job("arrays.txt"));
    EXPECT_NEAR(value, expected, 1e-3);
  }
}

// A document saved after its equations were solved, by any command that
// solves, opens in the next job with that solution: SAVESOL writes what it
// wrote before the save, array variables left to the Arrays table, and the
// document saved again is the same file.
TEST_F(CommandLineRunTest, ASavedSolutionIsTheReopenedDocumentsSolution) {
  for (const SolvedDocumentCase& c : kSolvedDocuments) {
    SCOPED_TRACE(c.name);
    WriteFile(Job("eqs.txt"), c.equations);
    WriteFile(Job("make.zmf"), std::string("OPEN eqs.txt\r\n") + c.solving + "SAVESOL made.txt\r\nSAVE d.ZOL\r\n");
    WriteFile(Job("reopen.zmf"), "OPEN d.ZOL\r\nSAVESOL reopened.txt\r\nSAVE again.ZOL\r\n");
    for (const char* macro : {"make.zmf", "reopen.zmf"}) {
      const JobRec job = Run(macro);
      ASSERT_EQ(job.status, 0) << macro << job.err << Log();
    }
    EXPECT_EQ(FileText(Job("made.txt")), c.solution);
    EXPECT_EQ(FileText(Job("reopened.txt")), c.solution);
    EXPECT_TRUE(FileText(Job("again.ZOL")) == FileText(Job("d.ZOL"))) << "saved again, the document differs";
  }
}

// Paths as long as the system allows: a document saved into a folder whose
// path passes 255 bytes, or under a name of 247 bytes, is a document there
// and opens again.
TEST_F(CommandLineRunTest, ADocumentSavedUnderALongPathOpensAgain) {
  const fs::path deep = Job(std::string(200, 'd')) / std::string(60, 'e');
  fs::create_directories(deep);
  WriteFile(Job("doc.txt"), "x = 2\r\ny = x^2\r\n");
  for (const fs::path& document : {deep / "doc.ZOL", Job(std::string(243, 'n') + ".ZOL")}) {
    SCOPED_TRACE(document.string().size());
    WriteFile(Job("job.zmf"), "OPEN doc.txt\r\nSAVE " + document.string() + "\r\n");
    JobRec job = Run("job.zmf");
    EXPECT_EQ(job.status, 0) << job.err;
    fs::remove(Job("out.txt"));
    WriteFile(Job("job.zmf"), "OPEN " + document.string() + "\r\nSOLVE\r\nSAVESOL out.txt\r\n");
    job = Run("job.zmf");
    EXPECT_EQ(job.status, 0) << job.err;
    EXPECT_EQ(FileText(Job("out.txt")), "x=2\r\ny=4\r\n\r\n");
  }
}

// A German user's job: the C library's locale and ZOL's separators take the
// decimal comma. The numbers of a fluid file in USERLIB and the factor of
// ALTERVAL's MULT are read with the point all the same, and the table file
// written for other programs has points.
TEST_F(CommandLineRunTest, AJobUnderALocaleWithADecimalCommaReadsAndWritesPoints) {
  if (!GermanLocaleInstalled()) GTEST_SKIP() << kNoGermanLocale;
  const fs::path program = ProgramCopy("german");
  WriteFile(program / "USERLIB" / "R134gb.MHE", PlainR134a("\r\n", "R134gb|R134a once more"));
  WriteFile(Job("doc.txt"),
            "d = enthalpy(R134gb, T=25, P=500) - enthalpy(R134a, T=25, P=500)\r\n"
            "m = molarmass(R134gb)\r\nB = A^2 + 1\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN doc.txt\r\nNEWTABLE 'RUNS' RUNS=3 A B D M\r\nALTERVAL 'RUNS' A ROWS 1..3 FIRST 1 MULT 1.5\r\n"
            "SOLVETABLE 'RUNS' 1..3\r\nSAVETABLE 'RUNS' table.txt\r\n");
  locale = kGermanLocale;
  const JobRec job = Finish(*Start(folder / "job", "job.zmf", program / "zol"));
  ASSERT_EQ(job.status, 0) << job.err << Log();
  // The file's fluid is R134a's record under another name: the same
  // enthalpy, and its molar mass.
  EXPECT_EQ(FileText(Job("table.txt")),
            "A\tB\tD\tM\r\n"
            " 1.00000E+0000\t 2.00000E+0000\t 0.00000E+0000\t 1.02030E+0002\r\n"
            " 1.50000E+0000\t 3.25000E+0000\t 0.00000E+0000\t 1.02030E+0002\r\n"
            " 2.25000E+0000\t 6.06250E+0000\t 0.00000E+0000\t 1.02030E+0002\r\n");
}

// A document means the same in every locale, its directives included: made
// under one, opened, solved and saved under the other and opened once more
// where it was made, it gives the same values, the same Integral table (read
// back by INTEGRALVALUE), the same imported, included and shared values, the
// same exported file and a string constant with every character it had.
TEST_F(CommandLineRunTest, ADocumentWithDirectivesSolvesAlikeUnderEitherSeparator) {
  if (!GermanLocaleInstalled()) GTEST_SKIP() << kNoGermanLocale;
  const std::string pointText =
      "FUNCTION f(u)\r\n$COMMON k, m\r\nf := u*k + m\r\nEND\r\n"
      "$INTEGRALTABLE t:0.5, y\r\ny = INTEGRAL(2*t, t, 0, 2)\r\nyh = INTEGRALVALUE(1.5, y)\r\n"
      "$EXPORT 'ex.txt' x, z\r\nx = 1.5; z = x*2\r\n$IMPORT 'in.txt' a, b\r\nc = a + b\r\n"
      "$INCLUDE inc.txt\r\nk = 2.5; m = 0.5\r\nr = f(2)\r\ns$ = 'x; \"q\" {y}'\r\n";
  const std::string commaText =
      "{$DS,}\r\nFUNCTION f(u)\r\n$COMMON k; m\r\nf := u*k + m\r\nEND\r\n"
      "$INTEGRALTABLE t:0,5; y\r\ny = INTEGRAL(2*t; t; 0; 2)\r\nyh = INTEGRALVALUE(1,5; y)\r\n"
      "$EXPORT 'ex.txt' x; z\r\nx = 1,5: z = x*2\r\n$IMPORT 'in.txt' a; b\r\nc = a + b\r\n"
      "$INCLUDE inc.txt\r\nk = 2,5: m = 0,5\r\nr = f(2)\r\ns$ = 'x; \"q\" {y}'\r\n";
  const std::string pointSolution =
      "a=3\r\nb=4\r\nc=7\r\nk=2.5\r\nm=0.5\r\nq=2.5\r\nr=5.5\r\ns$=x; \"q\" {y}\r\nt=2\r\nw=1.5\r\nx=1.5\r\ny=4\r\n"
      "yh=2.25\r\nz=3\r\n\r\n";
  const std::string commaSolution =
      "a=3\r\nb=4\r\nc=7\r\nk=2,5\r\nm=0,5\r\nq=2,5\r\nr=5,5\r\ns$=x; \"q\" {y}\r\nt=2\r\nw=1,5\r\nx=1,5\r\ny=4\r\n"
      "yh=2,25\r\nz=3\r\n\r\n";
  const std::string header = "-1 -2\r\nA3 x \r\nA3 z \r\n";
  struct LocaleRun {
    std::string locale, text, solution, exported;
  };
  const LocaleRun kC{"C", pointText, pointSolution, header + "1.50000000E+00,3.00000000E+00\r\n"},
      kGerman{kGermanLocale, commaText, commaSolution, header + "1,50000000E+00;3,00000000E+00\r\n"};
  WriteFile(Job("in.txt"), "3 4\r\n");
  WriteFile(Job("inc.txt"), "{$DS.}w = 1.5\r\nq = max(w, 2.5)\r\n");
  WriteFile(Job("make.zmf"), "OPEN eqs.txt\r\nSOLVE\r\nSAVESOL sol.txt\r\nSAVE d.ZOL\r\n");
  WriteFile(Job("other.zmf"), "OPEN d.ZOL\r\nSOLVE\r\nSAVESOL sol.txt\r\nSAVE e.ZOL\r\n");
  WriteFile(Job("back.zmf"), "OPEN e.ZOL\r\nSOLVE\r\nSAVESOL sol.txt\r\n");
  for (const auto& [maker, other] : {std::pair{kC, kGerman}, std::pair{kGerman, kC}}) {
    SCOPED_TRACE("made under " + maker.locale);
    WriteFile(Job("eqs.txt"), maker.text);
    for (const auto& [macro, where] : {std::pair{"make.zmf", maker}, std::pair{"other.zmf", other},
                                       std::pair{"back.zmf", maker}}) {
      SCOPED_TRACE(std::string(macro) + " under " + where.locale);
      fs::remove(Job("sol.txt"));
      fs::remove(Job("ex.txt"));
      locale = where.locale;
      const JobRec job = Run(macro);
      ASSERT_EQ(job.status, 0) << job.err << Log();
      EXPECT_EQ(FileText(Job("sol.txt")), where.solution);
      EXPECT_EQ(FileText(Job("ex.txt")), where.exported);
    }
  }
}

TEST_F(CommandLineRunTest, JobsStartedAtOnceInTheirOwnFoldersEachKeepTheirOwnLog) {
  constexpr int kJobs = 12;
  std::vector<std::unique_ptr<QProcess>> processes;
  for (int k = 1; k <= kJobs; ++k) {
    const fs::path job = folder / ("job" + std::to_string(k));
    fs::create_directories(job);
    fs::copy_file(Job("circle.txt"), job / "circle.txt");
    WriteFile(job / "job.zmf", "; job " + std::to_string(k) + "\r\nOPEN circle.txt\r\nSOLVE\r\nSAVESOL out.txt\r\n");
  }
  for (int k = 1; k <= kJobs; ++k) processes.push_back(Start(folder / ("job" + std::to_string(k)), "job.zmf"));
  for (int k = 1; k <= kJobs; ++k) {
    SCOPED_TRACE(k);
    const JobRec job = Finish(*processes[k - 1]);
    EXPECT_EQ(job.status, 0) << job.err;
    const std::string log = FileText(folder / ("job" + std::to_string(k)) / "ZOLMacro.log");
    EXPECT_TRUE(log.starts_with("Starting execution of job.zmf at: ")) << log;
    EXPECT_NE(log.find("\r\n; job " + std::to_string(k) + "\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Saving Solution Window to file out.txt\r\nStopping at: "), std::string::npos) << log;
  }
  EXPECT_FALSE(fs::exists(folder / "ZOLMacro.log"));
}

TEST_F(CommandLineRunTest, VarInfoChoosesTheRootAndABadNumberStopsTheJob) {
  std::ofstream(folder / "job" / "root.txt", std::ios::binary) << "x^2 = 4\r\n";
  std::ofstream(folder / "job" / "root.zmf", std::ios::binary)
      << "OPEN root.txt\r\nVARINFO X GUESS=-3 UPPER=0\r\nSOLVE\r\nSAVESOL root-sol.txt\r\nQUIT\r\n";
  EXPECT_EQ(Run("root.zmf").status, 0) << Log();
  const std::string solution = FileText(folder / "job" / "root-sol.txt");
  EXPECT_NE(solution.find("x=-2"), std::string::npos) << solution;

  std::ofstream(folder / "job" / "bad.zmf", std::ios::binary)
      << "OPEN root.txt\r\nVARINFO X LOWER=ABC\r\nSOLVE\r\nQUIT\r\n";
  EXPECT_EQ(Run("bad.zmf").status, 1);
  const std::string log = Log();
  EXPECT_NE(log.find("Numerical conversion error in VarInfo statement: VARINFO X LOWER=ABC."), std::string::npos)
      << log;
  EXPECT_EQ(log.find("Solving"), std::string::npos) << log;
}

TEST_F(CommandLineRunTest, MaximizeSearchesBetweenTheBoundsTheJobSets) {
  std::ofstream(folder / "job" / "box.txt", std::ios::binary) << "V = x*(10-2*x)^2\r\n";
  std::ofstream(folder / "job" / "box.zmf", std::ios::binary)
      << "OPEN box.txt\r\nVARINFO x LOWER=0.1 UPPER=4.9\r\nMAXIMIZE V x\r\nSAVESOL box-sol.txt\r\nQUIT\r\n";
  EXPECT_EQ(Run("box.zmf").status, 0) << Log();
  const std::string solution = FileText(folder / "job" / "box-sol.txt");
  EXPECT_NE(solution.find("V=74.07"), std::string::npos) << solution;
  EXPECT_NE(solution.find("x=1.667"), std::string::npos) << solution;

  // Without bounds the search cannot start.
  std::ofstream(folder / "job" / "unbounded.zmf", std::ios::binary)
      << "OPEN box.txt\r\nMAXIMIZE V x\r\nSAVESOL unbounded-sol.txt\r\nQUIT\r\n";
  const JobRec job = Run("unbounded.zmf");
  EXPECT_EQ(job.status, 1);
  EXPECT_NE(job.err.find("The lower and upper bounds of each independepent variable must be set."), std::string::npos)
      << job.err << Log();
  EXPECT_FALSE(fs::exists(folder / "job" / "unbounded-sol.txt"));
}

// Property functions of the substance library in a job (SI with C).
struct PropertyJobCase {
  const char* name;
  const char* equations;
  int status;
  std::vector<const char*> solutionLines;
  const char* logText;  // a line the log must hold
};

class PropertyJobTest : public CommandLineRunTest, public ::testing::WithParamInterface<PropertyJobCase> {};

TEST_P(PropertyJobTest, SolvesAndSavesTheSolution) {
  const PropertyJobCase& c = GetParam();
  std::ofstream(folder / "job" / "property.txt", std::ios::binary) << c.equations;
  std::ofstream(folder / "job" / "property.zmf", std::ios::binary)
      << "OPEN property.txt\r\nSOLVE\r\nSAVESOL property-solution.txt\r\nQUIT\r\n";
  EXPECT_EQ(Run("property.zmf").status, c.status) << Log();
  EXPECT_NE(Log().find(c.logText), std::string::npos) << Log();
  if (c.solutionLines.empty()) return;
  const std::string solution = FileText(folder / "job" / "property-solution.txt");
  for (const char* line : c.solutionLines) EXPECT_NE(solution.find(line), std::string::npos) << solution;
}

INSTANTIATE_TEST_SUITE_P(
    Jobs, PropertyJobTest,
    ::testing::Values(PropertyJobCase{"AirEnthalpyAndItsInverse",
                                      "h = Enthalpy(Air, T=200)\r\nT2 = Temperature(Air, h=h+100)\r\n", 0,
                                      {"h=475.6", "T2=296.8"}, "Solving"},
                      // Only moist air has a wet-bulb temperature: the solve fails.
                      PropertyJobCase{"WetBulbOfNitrogen", "w = WetBulb(N2, T=20, P=100)\r\n", 1, {},
                                      "WetBulb data are not available for this substance."}),
    [](const ::testing::TestParamInfo<PropertyJobCase>& info) { return std::string(info.param.name); });

}  // namespace

TEST_F(CommandLineRunTest, AJobMakesFillsSolvesAndSavesAParametricTable) {
  WriteFile(Job("eqs.txt"), "B = A^2 + 1\r\n");
  const std::string make =
      "OPEN eqs.txt\r\nNEWTABLE 'RUNS' RUNS=4 A B\r\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2\r\n";
  WriteFile(Job("job.zmf"), make + "SOLVETABLE 'RUNS' 1..4\r\nSAVETABLE 'RUNS' table.txt\r\nQUIT\r\n");
  JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  EXPECT_EQ(FileText(Job("table.txt")),
            "A\tB\r\n"
            " 5.00000E-0001\t 1.25000E+0000\r\n"
            " 1.00000E+0000\t 2.00000E+0000\r\n"
            " 2.00000E+0000\t 5.00000E+0000\r\n"
            " 4.00000E+0000\t 1.70000E+0001\r\n");
  EXPECT_NE(Log().find("Solving Table 'RUNS'  Runs 1..4\r\n"), std::string::npos) << Log();

  // A run without its entry stops the job there; the runs before it are saved.
  WriteFile(Job("job.zmf"),
            make + "PARAMETRIC['RUNS',3,1]=\r\nSOLVETABLE 'RUNS' 1..4\r\nSAVETABLE 'RUNS' table.txt\r\nQUIT\r\n");
  job = Run("job.zmf");
  EXPECT_EQ(job.status, 1) << Log();
  EXPECT_NE(job.err.find("Error in Run 3: There is one equation and 2 variables"), std::string::npos) << job.err;
}

namespace {

TEST_F(CommandLineRunTest, AJobOpensALookupFileAndItsEquationsReadItByTabAndByFile) {
  WriteFile(Job("steam.txt"),
            "3 -2\r\nF2 T [C]\r\nE4 Pressure [kPa]\r\n20 2.339\r\n50 12.35 extra text\r\n100 101.42\r\n");
  WriteFile(Job("eqs.txt"),
            "p = LOOKUP('steam', 2.25, 'Pressure')\r\nq = LOOKUP('steam.txt', 3, 'Pressure')\r\n"
            "$SaveLookup 'steam' 'copy.csv'\r\n");
  WriteFile(Job("job.zmf"), "OPEN eqs.txt\r\nOPENLOOK steam.txt\r\nSOLVE\r\nSAVESOL out.txt\r\nQUIT\r\n");
  JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  EXPECT_NE(Log().find("Opening Lookup File steam.txt"), std::string::npos) << Log();
  const std::string solution = FileText(Job("out.txt"));
  EXPECT_NE(solution.find("p=34.62"), std::string::npos) << solution;
  EXPECT_NE(solution.find("q=101.4"), std::string::npos) << solution;
  EXPECT_EQ(FileText(Job("copy.csv")).rfind("2.00000000E+01,2.33900000E+00,", 0), 0u) << FileText(Job("copy.csv"));

  WriteFile(Job("job.zmf"), "OPEN eqs.txt\r\nOPENLOOK gone.txt\r\nQUIT\r\n");
  job = Run("job.zmf");
  EXPECT_EQ(job.status, 1) << Log();
  EXPECT_NE(job.err.find("A Lookup table or file with name gone.txt was not found."), std::string::npos) << job.err;
}

}  // namespace

// A document whose diagram holds the problem's inputs: the pipe with D and Q
// typed into input fields and V and A shown in output fields. The equations
// alone leave D and Q unknown.
static std::string PipeDocumentWithDiagram() {
  LoadFactoryDefaults();
  UnitSettings = DefaultUnitSettings;
  StopCriteria = DefaultStopCriteria;
  LetterDefaults = DefaultLetterDefaults;
  Preferences = DefaultPreferences;
  BuildCharacterSets('.');
  DisposeAllProblemData();
  InitMainProblem();
  TheDocumentWindow().SetEquationsText("A = pi*D^2/4\r\nV = Q/A\r\n");
  DiagramContent& diagram = TheDiagram();
  diagram = DiagramContent{};
  int16_t top = 20;
  const auto field = [&](uint8_t kind, const char* name, Extended value, int16_t digits, const char* units) {
    const int32_t v = NewVariable(name);
    VariableRec& var = *MainProblem->Variables[static_cast<size_t>(v)];
    var.Guess = var.Value = value;
    var.Style = 1;
    var.Digits = digits;
    var.Units = units;
    DiagramText& item = NewDiagramText(diagram, kind, "", 0, 0);
    item.Variable = static_cast<int16_t>(v);
    item.Value = value;
    item.Hidden = 0;
    item.Rect = {20, top, kNotMeasured, kNotMeasured};
    top = static_cast<int16_t>(top + 30);
  };
  field(kInputField, "D", 0.1L, 3, "m");
  field(kInputField, "Q", 0.02L, 4, "m^3/s");
  field(kOutputField, "V", 1, 3, "m/s");
  field(kOutputField, "A", 1, 5, "m^2");
  const std::string bytes = EncodeDocument(CaptureDocument(false), DocumentLayout::Current);
  diagram = DiagramContent{};
  DisposeAllProblemData();
  TheDocumentWindow().ResetEquationsWindow();
  ResetFoundationState();
  return bytes;
}

TEST_F(CommandLineRunTest, AJobSolvesADocumentFromTheInputsOfItsDiagram) {
  WriteFile(Job("pipe.zol"), PipeDocumentWithDiagram());
  WriteFile(Job("job.zmf"), "OPEN pipe.zol\r\nSHOW DIAG\r\nSOLVE\r\nSAVESOL out.txt\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  const std::string solution = FileText(Job("out.txt"));
  // V = 0.02/(pi 0.1^2/4)
  EXPECT_NE(solution.find("V=2.546 [m/s]"), std::string::npos) << solution;
  EXPECT_NE(solution.find("A=0.00785 [m^2]"), std::string::npos) << solution;

  // Without the diagram window its inputs feed nothing: D and Q stay unknown.
  WriteFile(Job("job.zmf"), "OPEN pipe.zol\r\nSOLVE\r\nSAVESOL hidden.txt\r\nQUIT\r\n");
  const JobRec hidden = Run("job.zmf");
  EXPECT_EQ(hidden.status, 1) << hidden.err;
  EXPECT_NE(hidden.err.find("2 equations and 4 variables"), std::string::npos) << hidden.err;
  EXPECT_FALSE(fs::exists(Job("hidden.txt")));
}

// ---- Printing in a job ----

// Standard output of a tool run on File; empty when the tool is missing.
static std::string ToolOutput(const char* tool, const QStringList& arguments) {
  QProcess process;
  process.start(QString::fromLatin1(tool), arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
  return process.readAllStandardOutput().toStdString();
}

TEST_F(CommandLineRunTest, AJobPrintsEquationsAndSolutionIntoALandscapePdf) {
  std::string document = "x1 = 1\r\n";
  for (int i = 2; i <= 60; ++i) document += "x" + std::to_string(i) + " = x" + std::to_string(i - 1) + " + 1\r\n";
  WriteFile(Job("beam.txt"), document);
  WriteFile(Job("job.zmf"),
            "OPEN beam.txt\r\nSOLVE\r\nPRINTSETUP PRINTER='PDF file' ORIENTATION=LANDSCAPE FILE='beam.pdf'\r\n"
            "PRINT EQU SOL\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err;
  ASSERT_TRUE(FileText(Job("beam.pdf")).starts_with("%PDF"));
  const QString pdf = QString::fromStdString(Job("beam.pdf").string());
  const std::string info = ToolOutput("pdfinfo", {pdf});
  if (info.empty()) GTEST_SKIP() << "pdfinfo and pdftotext are not installed";
  // "Page size:       842 x 595 pts (A4)": wider than high.
  const size_t size = info.find("Page size:");
  ASSERT_NE(size, std::string::npos);
  double width = 0, height = 0;
  ASSERT_EQ(std::sscanf(info.c_str() + size, "Page size: %lf x %lf", &width, &height), 2);
  EXPECT_GT(width, height);
  const std::string text = ToolOutput("pdftotext", {pdf, QStringLiteral("-")});
  std::vector<std::string> pages;
  std::stringstream split(text);
  for (std::string page; std::getline(split, page, '\f');) {
    if (!page.empty()) pages.push_back(page);
  }
  ASSERT_GE(pages.size(), 2u);
  EXPECT_NE(info.find("Pages:           " + std::to_string(pages.size())), std::string::npos) << info;
  for (size_t n = 0; n < pages.size(); ++n) {
    EXPECT_NE(pages[n].find("File:beam.txt"), std::string::npos) << n;
    EXPECT_NE(pages[n].find("Page " + std::to_string(n + 1)), std::string::npos) << n;
    EXPECT_NE(pages[n].find("ZOL Ver. 6.111"), std::string::npos) << n;
  }
  // The equations in their order, then the solution.
  size_t at = 0;
  for (int i = 1; i <= 60; ++i) {
    const std::string equation = i == 1 ? "x1 = 1" : "x" + std::to_string(i) + " = x" + std::to_string(i - 1) + " + 1";
    const size_t found = text.find(equation, at);
    ASSERT_NE(found, std::string::npos) << equation;
    at = found;
  }
  EXPECT_NE(text.find("x60 = 60", at), std::string::npos);
}

TEST_F(CommandLineRunTest, PrintingResidualsBeforeSolvingFailsTheJob) {
  WriteFile(Job("doc.txt"), "x = 1\r\n");
  WriteFile(Job("job.zmf"), "OPEN doc.txt\r\nPRINT RES\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  EXPECT_EQ(job.status, 1);
  EXPECT_NE(job.err.find("Error encountered while attempting to print the Residuals.  Perhaps the Residuals does "
                         "not exist."),
            std::string::npos)
      << job.err;
}

TEST_F(CommandLineRunTest, AParametricTableWiderThanThePagePrintsInBlocks) {
  std::string document, columns;
  // A macro line holds at most 255 characters.
  for (int i = 1; i <= 12; ++i) {
    const std::string name = "tsec_long_name_" + std::to_string(i);
    document += name + " = " + std::to_string(i) + "\r\n";
    columns += " " + name;
  }
  WriteFile(Job("wide.txt"), document);
  WriteFile(Job("job.zmf"), "OPEN wide.txt\r\nNEWTABLE 'Table 1' RUNS=3" + columns +
                                "\r\nPRINTSETUP PRINTER='PDF file' FILE='wide.pdf'\r\nPRINT PAR1\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err;
  const QString pdf = QString::fromStdString(Job("wide.pdf").string());
  const std::string text = ToolOutput("pdftotext", {pdf, QStringLiteral("-")});
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  // NEWTABLE keeps its title as written.
  const std::string title = "Parametric Table: Table 1";
  size_t blocks = 0;
  for (size_t at = text.find(title); at != std::string::npos; at = text.find(title, at + 1)) ++blocks;
  EXPECT_GE(blocks, 2u) << text;
  // The names are printed as the header shows them: TSEC with the subscript
  // LONG,NAME,1.
  EXPECT_NE(text.find("TSECLONG,NAME,1\n"), std::string::npos) << text;
  EXPECT_NE(text.find("TSECLONG,NAME,12"), std::string::npos) << text;
  EXPECT_NE(text.find("Run 3"), std::string::npos);
}

TEST_F(CommandLineRunTest, AJobLoadsAnExternalLibraryAndCallsItsFunction) {
  fs::copy_file(ZOL_TEST_LIBZOLXT, Job("libzolxt.so"));
  WriteFile(Job("twice.txt"), "y = TWICE(3.5)\r\n");
  WriteFile(Job("twice.zmf"), "LOADLIB libzolxt.so\r\nOPEN twice.txt\r\nSOLVE\r\nSAVESOL twice-sol.txt\r\nQUIT\r\n");
  const JobRec job = Run("twice.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  EXPECT_NE(FileText(Job("twice-sol.txt")).find("y=7"), std::string::npos) << FileText(Job("twice-sol.txt"));
}

// A distributable program made from this program carries its document,
// units, constants and defaults: it runs in a folder that holds nothing else.
TEST_F(CommandLineRunTest, ADistributableProgramSolvesItsDocumentWithNothingBesideIt) {
  WriteFile(Job("C.txt"), "a = g#\r\n");
  WriteFile(Job("make.zmf"), "OPEN C.txt\r\nSAVE C.ZOL\r\n");
  ASSERT_EQ(Run("make.zmf").status, 0) << Log();

  // Factory defaults (four significant digits), the shipped units and constants.
  ASSERT_TRUE(ReadUnitsFile(fs::path(ZOL_RESOURCES_DIR) / "UNITS.TXT"));
  Program.ProgramDir = ZOL_RESOURCES_DIR;
  DefaultsBlockWriter = [](std::string& block) {
    block = FileText(fs::path(ZOL_RESOURCES_DIR) / "ZOL.DFT");
    return !block.empty();
  };
  DistributableSetupRec setup;
  setup.Pages[0].FileName = Job("C.ZOL").string();
  const fs::path run = folder / "run";
  fs::create_directories(run);
  const bool written = WriteDistributable(ZOL_PROGRAM, run / "cprog", setup);
  UnitConvList.clear();
  DefaultsBlockWriter = nullptr;
  ResetFoundationState();
  ASSERT_TRUE(written);

  WriteFile(run / "job.zmf", "OPEN C.ZOL\r\nSOLVE\r\nSAVESOL out.txt\r\nQUIT\r\n");
  EXPECT_EQ(Finish(*Start(run, "job.zmf", run / "cprog")).status, 0) << FileText(run / "ZOLMacro.log");
  EXPECT_NE(FileText(run / "out.txt").find("a=9.807 [m/s^2]"), std::string::npos) << FileText(run / "out.txt");

  // A distributable program writes no documents.
  WriteFile(run / "save.zmf", "OPEN C.ZOL\r\nSAVE D.ZOL\r\nQUIT\r\n");
  EXPECT_EQ(Finish(*Start(run, "save.zmf", run / "cprog")).status, 1);
  EXPECT_FALSE(fs::exists(run / "D.ZOL"));
}

// A plot made and printed by a job: its frame and, where its axes put them,
// its four points in black (printing in colour is off).
TEST_F(CommandLineRunTest, AJobPrintsAPlotIntoAPdf) {
  WriteFile(Job("eqs.txt"), "B = A^2 + 1\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN eqs.txt\r\nNEWTABLE 'RUNS' RUNS=4 A B\r\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2\r\n"
            "SOLVETABLE 'RUNS' 1..4\r\nNEWPLOT TABLE=PAR1 X=A Y=B\r\nSAVE plot.zol\r\n"
            "PRINTSETUP FILE='plot.pdf'\r\nPRINT PLOT1\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  ASSERT_TRUE(FileText(Job("plot.pdf")).starts_with("%PDF"));
  EXPECT_NE(Log().find("Printing  PLOT1"), std::string::npos) << Log();

  // The axes the job's plot took, from the document it saved.
  const std::string saved = FileText(Job("plot.zol"));
  DocumentImageRec document;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(saved, document, failure));
  ASSERT_EQ(document.carried.plots.size(), 1u);
  PlotLine curve;
  const std::vector<uint8_t>& record = document.carried.plots[0].curves.at(0).image;
  ASSERT_TRUE(DecodePlotLine(record.data(), record.size(), curve));
  ASSERT_EQ(curve.LogX + curve.LogY, 0);

  const QString prefix = QString::fromStdString(Job("page").string());
  ToolOutput("pdftoppm", {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"), QStringLiteral("1"),
                          QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                          QStringLiteral("-png"), QString::fromStdString(Job("plot.pdf").string()), prefix});
  const QImage page(prefix + QStringLiteral(".png"));
  if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
  auto black = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= page.width() || y >= page.height()) return false;
    const QColor c = page.pixelColor(x, y);
    return c.red() < 110 && c.green() < 110 && c.blue() < 110;
  };
  // The frame: the first and last rows and columns with long black runs.
  auto run = [&](bool row, int at) {
    int longest = 0, length = 0;
    for (int i = 0; i < (row ? page.width() : page.height()); ++i) {
      length = (row ? black(i, at) : black(at, i)) ? length + 1 : 0;
      longest = std::max(longest, length);
    }
    return longest;
  };
  int top = -1, bottom = -1, left = -1, right = -1;
  for (int y = 0; y < page.height(); ++y)
    if (run(true, y) > page.width() / 3) (top < 0 ? top : bottom) = y;
  ASSERT_GT(bottom, top + 50) << "a frame on the page";
  for (int x = 0; x < page.width(); ++x)
    if (run(false, x) > (bottom - top) * 9 / 10) (left < 0 ? left : right) = x;
  ASSERT_GT(right, left + 100);
  for (const auto& [a, b] : std::vector<std::pair<double, double>>{{0.5, 1.25}, {1, 2}, {2, 5}, {4, 17}}) {
    const double fx = (a - static_cast<double>(curve.XMin)) / static_cast<double>(curve.XMax - curve.XMin);
    const double fy = (b - static_cast<double>(curve.YMin)) / static_cast<double>(curve.YMax - curve.YMin);
    const int x = left + static_cast<int>(std::lround(fx * (right - left)));
    const int y = bottom - static_cast<int>(std::lround(fy * (bottom - top)));
    bool found = false;
    for (int dy = -3; dy <= 3 && !found; ++dy)
      for (int dx = -3; dx <= 3 && !found; ++dx) found = black(x + dx, y + dy);
    EXPECT_TRUE(found) << "point " << a << ", " << b << " at " << x << ", " << y;
  }
}

// The scale a job asked for before PRINT is the one printed: an axis that
// scales itself follows the table the job solved again.
TEST_F(CommandLineRunTest, APrintedPlotShowsTheScaleTheJobAskedFor) {
  WriteFile(Job("eqs.txt"), "B = A^2 + 1\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN eqs.txt\r\nNEWTABLE 'RUNS' RUNS=4 A B\r\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 0.5 MULT 2\r\n"
            "SOLVETABLE 'RUNS' 1..4\r\nNEWPLOT TABLE=PAR1 X=A Y=B\r\nMODIFYAX Y MIN 0 MAX 1000 INT 200\r\n"
            "MODIFYAX Y AUTOSCALE\r\nALTERVAL 'RUNS' A ROWS 1..4 FIRST 10 MULT 2\r\nSOLVETABLE 'RUNS' 1..4\r\n"
            "PRINTSETUP FILE='scale.pdf'\r\nPRINT PLOT1\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  const std::string text = ToolOutput("pdftotext", {QString::fromStdString(Job("scale.pdf").string()), "-"});
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  // B now runs from 101 to 6401: the left axis ends at 7000, not at the
  // 1000 of the scale set before AUTOSCALE.
  EXPECT_NE(text.find("7000"), std::string::npos) << text;
  EXPECT_EQ(text.find("800\n"), std::string::npos) << text;
}

// A variable that NEWTABLE adds after the solve has no value yet: the saved
// and the printed solution show it empty, not as the internal mark.
TEST_F(CommandLineRunTest, AVariableWithoutAValueIsShownEmpty) {
  WriteFile(Job("eqs.txt"), "A = 2\r\nB = A^2 + 1\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN eqs.txt\r\nSOLVE\r\nNEWTABLE 'RUNS' RUNS=2 A B C\r\nSAVESOL out.txt\r\n"
            "PRINTSETUP FILE='sol.pdf'\r\nPRINT SOL\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  EXPECT_EQ(FileText(Job("out.txt")), "A=2\r\nB=5\r\nC=\r\n\r\n");
  const std::string text = ToolOutput("pdftotext", {QString::fromStdString(Job("sol.pdf").string()), "-"});
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  // Entries are placed to the pixel, so the text tool may or may not read a
  // blank before the "=".
  EXPECT_TRUE(std::regex_search(text, std::regex("B ?=5"))) << text;
  EXPECT_EQ(text.find("3998"), std::string::npos) << text;
}

namespace {

// Small jobs whose answer depends on what the solver is given before and
// after it solves: the files beside the macro, the macro, and what the job
// must end with. A file whose text is "<library>" is a copy of the test
// library of external routines.
struct SolveJobCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  const char* macro;
  int status;
  std::vector<const char*> solutionLines;  // in sol.txt
  const char* errText;                     // on standard error, when not empty
  const char* errAbsent = "";              // never on standard error, when not empty
};

class SolveJobTest : public CommandLineRunTest, public ::testing::WithParamInterface<SolveJobCase> {};

TEST_P(SolveJobTest, EndsAsItShould) {
  const SolveJobCase& c = GetParam();
  for (const auto& [name, text] : c.files) {
    fs::create_directories(Job(name).parent_path());
    if (text == "<library>")
      fs::copy_file(ZOL_TEST_LIBZOLXT, Job(name));
    else
      WriteFile(Job(name), text);
  }
  WriteFile(Job("job.zmf"), c.macro);
  const JobRec job = Run("job.zmf");
  EXPECT_EQ(job.status, c.status) << job.err << Log();
  if (*c.errText != 0) EXPECT_NE(job.err.find(c.errText), std::string::npos) << job.err;
  if (*c.errAbsent != 0) EXPECT_EQ(job.err.find(c.errAbsent), std::string::npos) << job.err;
  // A job that failed wrote no values as if they were a solution.
  if (c.status != 0) EXPECT_FALSE(fs::exists(Job("sol.txt")));
  if (c.solutionLines.empty()) return;
  const std::string solution = FileText(Job("sol.txt"));
  for (const char* line : c.solutionLines) EXPECT_NE(solution.find(line), std::string::npos) << line << "\n" << solution;
}

// The discrete Bratu problem x'' + exp(x) = 0, x(0) = x(1) = 0, written as
// differences without dividing by h^2: every term of an equation lies below
// the residual criterion near x = 0. Its middle value, from an independent
// Newton solution to 1e-15: 0.1405391820 with 2000 inner points, 0.1405265066
// with 100.
std::string Bratu(int inner) {
  const std::string n = std::to_string(inner), last = std::to_string(inner + 1);
  return "h=1/" + last + "\r\nx[0]=0\r\nx[" + last + "]=0\r\nDUPLICATE i=1," + n +
         "\r\n x[i-1]-2*x[i]+x[i+1]+h^2*exp(x[i])=0\r\nEND\r\ny=x[" + std::to_string(inner / 2 + 1) + "]\r\n";
}

constexpr const char* kSolveY = "OPEN eqs.txt\r\nVARINFO Y DISPLAY=E9\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n";
constexpr const char* kSolveV = "OPEN eqs.txt\r\nVARINFO V DISPLAY=E9\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n";
constexpr const char* kSolve = "OPEN eqs.txt\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n";
// x to four places: the stop criteria give the root to a millionth of it.
constexpr const char* kSolveX = "OPEN eqs.txt\r\nVARINFO X DISPLAY=F4\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n";
// x guessed at -2.5 and kept between -10 and 0.
const std::string kNegativeRoot = "X\t-2.5\t-1.0000E+01\t0.0000E+00\tA4\t1\t\r\n";

INSTANTIATE_TEST_SUITE_P(
    Jobs, SolveJobTest,
    ::testing::Values(
        SolveJobCase{"UnscaledBratuOf2000PointsIsSolved", {{"eqs.txt", Bratu(2000)}}, kSolveY, 0, {"y=1.40539"}, ""},
        SolveJobCase{"UnscaledBratuOf100PointsIsSolved", {{"eqs.txt", Bratu(100)}}, kSolveY, 0, {"y=1.40526"}, ""},
        // Out of iterations where the residuals passed: no solution, and why.
        SolveJobCase{"UnscaledBratuOutOfIterationsSaysWhy",
                     {{"eqs.txt", Bratu(100)}},
                     "OPEN eqs.txt\r\nSTOPCRIT IT 1\r\nSOLVE\r\nQUIT\r\n",
                     1,
                     {},
                     "eqs.txt:5: Block 1 could not be settled: its residuals pass, but its Newton step is still "
                     "larger than the Stop Criteria allow.  In 100 equations, such as"},
        // Equations whose terms all lie below the residual criterion: solved
        // to the root, or refused, never answered at a point near it.
        SolveJobCase{"SmallTermsOfOneUnknownGiveTheRoot", {{"eqs.txt", "1e-9*(x^3-8)=0\r\n"}}, kSolveX, 0,
                     {"x=2.0000\r\n"}, ""},
        SolveJobCase{"SmallTermsOfABlockGiveTheRoot", {{"eqs.txt", "1e-9*(x^3 - 8*y) = 0\r\nx + y = 3\r\n"}},
                     kSolveX, 0, {"x=2.0000\r\n"}, ""},
        SolveJobCase{"SmallTermsWithoutARootAreRefused", {{"eqs.txt", "1e-9*(x^2 + y^2 + 1) = 0\r\nx - y = 0\r\n"}},
                     kSolveX, 1, {},
                     "eqs.txt:1: Block 1 could not be settled: its residuals pass, but its Newton step is still "
                     "larger than the Stop Criteria allow.  In the equation shown all terms"},
        // All terms tiny and a limit that holds x away from both roots: not
        // answered at the limit as if solved.
        SolveJobCase{"SmallTermsHeldAtALimitAreConstrained",
                     {{"eqs.txt", "1e-9*(x^2+y^2-25)=0\r\n1e-9*(x-y-1)=0\r\n"}},
                     "OPEN eqs.txt\r\nVARINFO X LOWER=0 UPPER=3.5\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n", 1, {},
                     "eqs.txt:1: One or more equations are constrained and could not be solved to the specified "
                     "tolerance."},
        // Started on the lower bounds beside the minimum at (5, 0.02).
        SolveJobCase{"MinimumBesideTheLowerBounds", {{"eqs.txt", "f = (x-5)^2 + 100*(y-0.02)^2\r\n"}},
                     "OPEN eqs.txt\r\nVARINFO X GUESS=0 LOWER=0 UPPER=10 DISPLAY=F3\r\n"
                     "VARINFO Y GUESS=0 LOWER=0 UPPER=1 DISPLAY=F3\r\nMINIMIZE f x y\r\nSAVESOL sol.txt\r\nQUIT\r\n",
                     0, {"x=5.000\r\n", "y=0.020\r\n"}, ""},
        // A double root at 0 is refused, not called no solution.
        SolveJobCase{"DoubleRootAtZeroCouldNotBeSettled", {{"eqs.txt", "x^2 + y^2 = 0\r\nx = y\r\n"}}, kSolveX, 1,
                     {},
                     "eqs.txt:1: Block 1 could not be settled: its residuals pass, but its Newton step is still "
                     "larger than the Stop Criteria allow.  In the equation shown all terms are "
                     "below the criterion.  Scale it, or allow more iterations (Stop Criteria).\n"},
        SolveJobCase{"SmallTermOfOneUnknownWithoutARootIsRefused", {{"eqs.txt", "1e-9*(x^2 + 1) = 0\r\n"}}, kSolveX,
                     1, {}, "eqs.txt:1: Convergence not obtained"},
        // Near a double root the steps halve only: within 3e-6 of 3 shows
        // as 3.00000, and the old answer 2.9999937 as 2.99999.
        SolveJobCase{"DoubleRootOfSmallTermsIsWithinTheStopCriteria", {{"eqs.txt", "1e-6*(x-3)^2=0\r\n"}},
                     "OPEN eqs.txt\r\nVARINFO X DISPLAY=F5\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n", 0,
                     {"x=3.00000\r\n"}, ""},
        SolveJobCase{"MinimumOnTheUpperBound", {{"eqs.txt", "f=(x-10)^2\r\n"}},
                     "OPEN eqs.txt\r\nVARINFO X GUESS=0 LOWER=0 UPPER=10\r\nVARINFO X DISPLAY=F5\r\nMINIMIZE f x\r\n"
                     "SAVESOL sol.txt\r\nQUIT\r\n",
                     0, {"x=10.00000\r\n"}, ""},
        // Nobody can update the guesses and go on: the error, no question.
        SolveJobCase{"BlockWithoutARootIsRefusedWithoutAQuestion", {{"eqs.txt", "x^2+y^2=-1\r\nx=y\r\n"}}, kSolve, 1,
                     {}, "The problem failed to converge in the allowable number of iterations.\n", "continue?"},
        // Guesses and limits of an included file hold before any equation
        // is solved, wherever the include line stands.
        SolveJobCase{"VarFileAfterAOneUnknownEquation",
                     {{"eqs.txt", "x^2 = 4\r\ny = x*3\r\n$INCLUDE g.VAR\r\n"}, {"g.VAR", kNegativeRoot}},
                     kSolve,
                     0,
                     {"x=-2\r\n", "y=-6\r\n"},
                     ""},
        SolveJobCase{"VarFileBeforeItsVariablesExist",
                     {{"eqs.txt", "$INCLUDE g.VAR\r\nx^2 = 4\r\ny = x*3\r\n"}, {"g.VAR", kNegativeRoot}},
                     kSolve,
                     0,
                     {"x=-2\r\n", "y=-6\r\n"},
                     ""},
        SolveJobCase{"VarFileBeforeANewtonBlock",
                     {{"eqs.txt", "$INCLUDE g.VAR\r\nx^2 + z = 4\r\nz = x + 2\r\n"}, {"g.VAR", kNegativeRoot}},
                     kSolve,
                     0,
                     {"x=-2\r\n"},
                     ""},
        // A key is a name in any case: a file written by hand in lower case
        // holds before the solve, wherever the include line stands.
        SolveJobCase{"LowerCaseVarKeyBeforeTheEquation",
                     {{"eqs.txt", "$INCLUDE g.VAR\r\nx^2 = 4\r\n"}, {"g.VAR", "x\t-3\t-10\t10\tF4\t0\t\r\n"}},
                     kSolve,
                     0,
                     {"x=-2.0000\r\n"},
                     ""},
        SolveJobCase{"LowerCaseVarKeyAfterTheEquation",
                     {{"eqs.txt", "x^2 = 4\r\n$INCLUDE g.VAR\r\n"}, {"g.VAR", "x\t-3\t-10\t10\tF4\t0\t\r\n"}},
                     kSolve,
                     0,
                     {"x=-2.0000\r\n"},
                     ""},
        // What has no answer is refused, never solved to a value.
        SolveJobCase{"ZeroToANegativePowerIsRefused", {{"eqs.txt", "b = 0^(-1)\r\n"}}, kSolve, 1, {},
                     "eqs.txt:1: This statement produced a division by zero exception."},
        SolveJobCase{"ZeroToANegativeFractionalPowerIsRefused", {{"eqs.txt", "b = 0^(-2.5)\r\n"}}, kSolve, 1, {},
                     "eqs.txt:1: This statement produced a division by zero exception."},
        SolveJobCase{"ComplexZeroToANegativePowerIsRefused", {{"eqs.txt", "$COMPLEX ON\r\nb = 0^(-1)\r\n"}}, kSolve,
                     1, {}, "eqs.txt:2: Evaluation of this equation resulted in division by zero."},
        SolveJobCase{"ZeroToAPositiveOrZeroPowerIsSolved", {{"eqs.txt", "b = 0^2.5\r\nc = 0^0\r\n"}}, kSolve, 0,
                     {"b=0\r\n", "c=1\r\n"}, ""},
        SolveJobCase{"EquationWithoutAVariableAloneIsRefused", {{"eqs.txt", "2 = 3\r\n"}}, kSolve, 1, {},
                     "eqs.txt:1: This equation does not contain a variable."},
        SolveJobCase{"NamedConstantAloneIsRefused", {{"eqs.txt", "pi = 3\r\n"}}, kSolve, 1, {},
                     "eqs.txt:1: This equation does not contain a variable."},
        SolveJobCase{"SolveWithoutADocumentSaysSo", {}, "SOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n", 1, {},
                     "The problem is underspecified and cannot be solved."},
        SolveJobCase{"RepeatWithoutUntilInAFunctionIsRefused",
                     {{"eqs.txt", "FUNCTION factorial(n)\r\n  f := 1\r\n  k := 1\r\n  REPEAT\r\n    f := f*k\r\n"
                                  "    k := k + 1\r\n  factorial := f\r\nEND\r\ny = factorial(5)\r\n"}},
                     kSolve, 1, {}, "eqs.txt:4: Unbalanced REPEAT - UNTIL statements."},
        SolveJobCase{"RepeatWithoutUntilInAProcedureIsRefused",
                     {{"eqs.txt", "PROCEDURE total(n : s)\r\n  s := 0\r\n  REPEAT\r\n    s := s + n\r\nEND\r\n"
                                  "CALL total(3 : t)\r\n"}},
                     kSolve, 1, {}, "eqs.txt:3: Unbalanced REPEAT - UNTIL statements."},
        // Limits that leave no root: the job fails, it never keeps x = 2.
        SolveJobCase{"VarFileWhoseLimitsHoldNoRoot",
                     {{"eqs.txt", "x^2 = 4\r\n$INCLUDE g.VAR\r\n"}, {"g.VAR", "X\t7\t5\t10\tA4\t1\t\r\n"}},
                     kSolve,
                     1,
                     {},
                     "eqs.txt:1: Convergence not obtained"},
        // A constant point of the integral table is read once the
        // integration has filled it: y = x^2 there.
        SolveJobCase{"IntegralValueAtAFixedPoint",
                     {{"eqs.txt", "$IntegralTable x:0.25, y\r\ny = INTEGRAL(2*x, x, 0, 1, 0.05)\r\n"
                                  "v = INTEGRALVALUE(0.5, y)\r\n"}},
                     kSolveV,
                     0,
                     {"v=2.500000000E-01"},
                     ""},
        SolveJobCase{"IntegralValueWrittenBeforeTheIntegral",
                     {{"eqs.txt", "$IntegralTable x:0.25, y\r\nv = INTEGRALVALUE(0.5, y)\r\n"
                                  "y = INTEGRAL(2*x, x, 0, 1, 0.05)\r\n"}},
                     kSolveV,
                     0,
                     {"v=2.500000000E-01"},
                     ""},
        // A routine that leaves its folder finds it current again at its
        // next call: 21.5 * 2 = a + b with a - b = 1, a Newton block that
        // calls it again and again.
        SolveJobCase{"ARoutineThatChangesFolderFindsItsOwnAgain",
                     {{"lib/DATATIMES.DLF", "<library>"}, {"lib/data.txt", "21.5\n"},
                      {"eqs.txt", "x = 2\r\na + b = DATATIMES(x)\r\na - b = 1\r\n"}},
                     "LOADLIB lib/DATATIMES.DLF\r\nOPEN eqs.txt\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n",
                     0,
                     {"a=22\r\n", "b=21\r\n"},
                     ""},
        // Include lines load libraries of routines for the lines after them;
        // the job's files stay in its folder.
        SolveJobCase{"IncludedRoutineLibraries",
                     {{"lib/MYLIB.so", "<library>"}, {"lib/DATATIMES.DLF", "<library>"}, {"lib/data.txt", "21.5\n"},
                      {"eqs.txt", "$INCLUDE lib/MYLIB.so\r\n$INCLUDE lib/DATATIMES.DLF\r\ny = TWICE(3.5)\r\n"
                                  "w = DATATIMES(2)\r\n"}},
                     kSolve,
                     0,
                     {"w=43\r\n", "y=7\r\n"},
                     ""},
        SolveJobCase{"IncludedRoutineLibraryWithoutItsRoutine",
                     {{"lib/NOPE.DLF", "<library>"}, {"eqs.txt", "$INCLUDE lib/NOPE.DLF\r\nz = NOPE(4)\r\n"}},
                     kSolve,
                     1,
                     {},
                     "eqs.txt:1: Did not find function NOPE"},
        // Complex mode: a text has no imaginary part, and an integration
        // variable is real, its table listing the real parts.
        SolveJobCase{"ComplexModeShowsATextOnce",
                     {{"eqs.txt", "$COMPLEX ON\r\nc$ = 'cplx'\r\nz = 3 + 4*i\r\n"}},
                     kSolve,
                     0,
                     {"c$=cplx\r\n", "z_i=4\r\n", "z_r=3\r\n"},
                     ""},
        SolveJobCase{"ComplexModeIntegralTable",
                     {{"eqs.txt", "$COMPLEX ON\r\n$IntegralTable x:0.25, y\r\ny = INTEGRAL(2*x, x, 0, 1, 0.05)\r\n"}},
                     "OPEN eqs.txt\r\nSOLVE\r\nSHOW INTEGRAL\r\nSAVESOL sol.txt\r\nQUIT\r\n",
                     0,
                     {"x_i=0\r\n", "y_i=0\r\n", "y_r=1\r\n"},
                     ""},
        // Nobody answers in a job: a name the table cannot list stops it as
        // itself, not as a cancel.
        SolveJobCase{"IntegralTableOfAnUnknownName",
                     {{"eqs.txt", "$IntegralTable x:0.25, q\r\ny = INTEGRAL(2*x, x, 0, 1, 0.05)\r\n"}},
                     kSolve,
                     1,
                     {},
                     "Variable Q was not found.",
                     "cancelled"},
        // A module whose counts differ is named at its header, not at the
        // job's SOLVE line.
        SolveJobCase{"AModuleThatDoesNotAddUpIsNamedAtItsHeader",
                     {{"eqs.txt", "x = 1\r\nMODULE N(a : b)\r\n  b = a + 1\r\n  d = b*2\r\n  d = 3\r\nEND\r\n"
                                  "CALL N(2 : y)\r\n"}},
                     kSolve,
                     1,
                     {},
                     "eqs.txt:2: There are 3 equations and 2 variables.  Module N is overspecified",
                     "job.zmf:"}),
    [](const ::testing::TestParamInfo<SolveJobCase>& info) { return std::string(info.param.name); });

}  // namespace
