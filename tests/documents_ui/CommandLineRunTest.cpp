// The program run on a macro file without a person: the batch mode. A script
// that starts it relies on the exit status, on standard error and on the log
// beside the macro.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "documents/DistributableWriter.h"
#include "documents/DocumentCodec.h"
#include "documents/DocumentState.h"
#include "foundation/Globals.h"
#include "language/UnitsTable.h"
#include "tests/common/FileText.h"
#include "tests/common/GermanLocale.h"
#include "tests/common/Patience.h"
#include "tests/common/ScratchFolder.h"
#include "tests/common/SolvedDocuments.h"
#include "tests/common/UserGasFile.h"
#include "tests/documents_ui/CommandLineRunFixture.h"
#include "tests/real_fluids/MartinHouText.h"

namespace {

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
  const ScratchFolder runtimeFolder("runtime", ScratchFolder::ForSockets{});
  const fs::path& runtime = runtimeFolder.path();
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
  EXPECT_TRUE(QTest::qWaitFor([&server] { return fs::exists(server); }, Patience(60000))) << "the program never came up";
  QTest::qWait(500);
  process.terminate();
  process.waitForFinished(Patience(10000));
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
       "air.IDG: Attempted duplication of property data for fluid Air.  Please remove this file from USERLIB "
       "folder.\n"},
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
  // A block of zeros in a later section, where the counts it holds read as
  // no table and no plot: the document does not read whole, and the job
  // saves nothing over it.
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(whole, image, failure));
  std::string zeros = whole;
  zeros.insert(image.sectionStarts[3], 93, '\0');
  ASSERT_FALSE(DecodeDocument(zeros, image, failure));
  ASSERT_EQ(failure.param.rfind("(damaged at byte ", 0), 0u) << failure.param;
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
      {"DocumentWithZerosInALaterSection", "d.ZOL", zeros, "OPEN d.ZOL\r\nSAVE d.ZOL", "job.zmf:1", failure.param},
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
    // What follows the failure writes nothing over the file.
    EXPECT_TRUE(FileText(Job(c.file)) == c.content);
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
       "job.zmf",
       "job.zmf:2: Unrecognized item Rx in the command: COPY LOOKUPTABLE 'Data' R2:Rx.  (Items are separated by "
       "blanks, \"=\" or \",\".)\n"},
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
       "job.zmf", "job.zmf:1: UNITS does not know the word KPS: it takes SI, ENG, C, K, F, R, KPA, BAR, PSIA, ATM, "
       "MASS, MOLAR, DEG and RAD.  Nothing was changed.\n"},
      // The directive reads the same words: a unit of another kind or a long
      // form is refused at its line, not passed over for kPa or degrees C.
      {"UnknownUnitWordOfTheDirective", "$UNITS SI K MPa MASS\r\nv = volume(Steam, T=500, P=1)\r\n", "",
       kSolveDoc, "job.zmf", "doc.txt:1: $UNITS does not know the word MPa: it takes SI, ENG, C, K, F, R, KPA, "
       "BAR, PSIA, ATM, MASS, MOLAR, DEG and RAD.  Nothing was changed.\n"},
      {"LongUnitWordInAnIncludedText", "$INCLUDE part.txt\r\nv = volume(Steam, T=500, P=1)\r\n",
       "x = 1\r\n$UNITS SI Kelvin bar\r\n", kSolveDoc, "job.zmf", "part.txt:2: $UNITS does not know the word "
       "Kelvin: it takes SI, ENG, C, K, F, R, KPA, BAR, PSIA, ATM, MASS, MOLAR, DEG and RAD.  Nothing was changed.\n"},
      {"SwitchWordItDoesNotKnow", "$COMPLEX YES\r\nx = 1\r\n", "", kSolveDoc, "job.zmf",
       "doc.txt:1: $COMPLEX does not know the word YES: it takes ON or OFF.  Nothing was changed.\n"},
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
      // Nobody could choose the file a "?" asks for: the job stops at the
      // directive's line instead of waiting for ever.
      {"OpenLookupAskingForItsFile", "x = 2\r\n$OPENLOOKUP ?\r\ny = x + 1\r\n", "", kSolveDoc, "job.zmf",
       "doc.txt:2: The $OpenLookup directive asks for a file with ?, but nobody is there to choose one: name the file "
       "in the directive.\n"},
      {"OpenLookupAskingEveryTime", "x = 2\r\n$OPENLOOKUP ?? t$\r\ny = x + 1\r\n", "", kSolveDoc, "job.zmf",
       "doc.txt:2: The $OpenLookup directive asks for a file with ?, but nobody is there to choose one: name the file "
       "in the directive.\n"},
      {"SaveLookupAskingForItsFile", "x = 2\r\n$SAVELOOKUP 'data' ?\r\ny = x + 1\r\n", "",
       "OPEN doc.txt\r\nNEWLOOK 'data' ROWS 1 COLS 1\r\nSOLVE\r\nSAVESOL out.txt\r\n", "job.zmf",
       "doc.txt:2: The $SaveLookup directive asks for a file with ?, but nobody is there to choose one: name the file "
       "in the directive.\n"},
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

// In a folder everybody may write (as the system's temporary folder),
// another user leaves a link named as the job's output, leading to a file of
// the job's user. Every command that writes a file refuses to follow it:
// the job fails naming the file and why, and the file the link leads to
// keeps what it held.
TEST_F(CommandLineRunTest, NoCommandWritesThroughALinkAnotherUserLeftInASharedFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give links and folders to other users";
  WriteFile(Job("doc.txt"), "x = 2\r\n");
  const fs::path shared = Job("shared");
  fs::create_directories(shared);
  ASSERT_EQ(::chown(shared.c_str(), 4322, 4322), 0);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string precious = "the user's own work\r\n";
  WriteFile(Job("precious.txt"), precious);
  for (const char* name : {"out.txt", "out.zol", "out.pdf"}) {
    fs::create_symlink(Job("precious.txt"), shared / name);
    ASSERT_EQ(::lchown((shared / name).c_str(), 4321, 4321), 0);
  }
  const struct Case {
    const char* name;
    const char* lines;  // after the document was opened and solved
    const char* file;
  } cases[] = {
      {"solution", "SAVESOL shared/out.txt\r\n", "shared/out.txt"},
      {"solution appended", "SAVESOL shared/out.txt APPEND\r\n", "shared/out.txt"},
      {"parametric table", "NEWTABLE 'Runs' 2 x y\r\nSAVETABLE 'Runs' shared/out.txt\r\n", "shared/out.txt"},
      {"lookup table appended", "NEWLOOK 'T' ROWS 1 COLS 1\r\nSAVELOOK 'T' shared/out.txt APPEND\r\n",
       "shared/out.txt"},
      {"document", "SAVE shared/out.zol\r\n", "shared/out.zol"},
      {"printed pages", "PRINTSETUP FILE='shared/out.pdf'\r\nPRINT EQU SOL\r\n", "shared/out.pdf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(Job("job.zmf"), std::string("OPEN doc.txt\r\nSOLVE\r\n") + c.lines);
    const JobRec job = Run("job.zmf");
    EXPECT_EQ(job.status, 1) << job.err;
    EXPECT_NE(job.err.find(std::string(c.file) +
                           ": Unexpected I/O error: number (a link in a shared folder that another user made)\n"),
              std::string::npos)
        << job.err;
    EXPECT_EQ(FileText(Job("precious.txt")), precious);
    EXPECT_TRUE(fs::is_symlink(shared / "out.txt") && fs::is_symlink(shared / "out.zol") &&
                fs::is_symlink(shared / "out.pdf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(shared), {}), 3);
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

// A fluid file's name line is text like the rest: an accent written in UTF-8
// names the fluid that an equation calls with that accent. A name no call
// could write (a blank inside) refuses the file at start-up, and the message
// names the file in its folder, letters beyond Windows-1252 included.
TEST_F(CommandLineRunTest, AFluidFileIsCalledByItsNameOrRefusedNamingItsFolder) {
  const fs::path program = ProgramCopy("\xCE\xA9\xCE\xBC\xCE\xAD\xCE\xB3\xCE\xB1 prog");  // Greek
  WriteFile(program / "USERLIB" / "accent.MHE", PlainR134a("\r\n", "R134\xC3\xA4|R134a with an accent"));
  WriteFile(Job("doc.txt"), "d = enthalpy(R134\xC3\xA4, T=25, P=500) - enthalpy(R134a, T=25, P=500)\r\n");
  WriteFile(Job("job.zmf"), "OPEN doc.txt\r\nSOLVE\r\nSAVESOL out.txt\r\n");
  JobRec job = Finish(*Start(folder / "job", "job.zmf", program / "zol"));
  ASSERT_EQ(job.status, 0) << job.err << Log();
  EXPECT_EQ(FileText(Job("out.txt")), "d=0\r\n\r\n");

  const fs::path blank = program / "USERLIB" / "blank.MHE";
  WriteFile(blank, PlainR134a("\r\n", "My R134|a blank inside"));
  job = Finish(*Start(folder / "job", "job.zmf", program / "zol"));
  EXPECT_EQ(job.status, 1) << job.err;
  EXPECT_NE(job.err.find("Line 1 of " + blank.string() + " names the substance My R134, which no equation could call: "
                         "a substance name holds no blank"),
            std::string::npos)
      << job.err;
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

// Every included text is read by its own separator mark, none meaning the
// point: not by the mark of the document that includes it, nor by the
// separator it was saved under. The same document gives the same values when
// first opened, after SAVE and OPEN, and in the other locale.
TEST_F(CommandLineRunTest, IncludedTextsReadAlikeBeforeAndAfterSaveInEitherLocale) {
  if (!GermanLocaleInstalled()) GTEST_SKIP() << kNoGermanLocale;
  WriteFile(Job("plain.txt"), "z = MAX(2,5)\r\nx = 4.5\r\n$INCLUDE inner.txt\r\n");
  WriteFile(Job("inner.txt"), "q = MAX(x,1.25)*2\r\n");
  WriteFile(Job("comma.txt"), "{$DS,}\r\ny = MAX(1,5;2): u = 0,75\r\n");
  WriteFile(Job("make.zmf"), "OPEN eqs.txt\r\nSOLVE\r\nSAVESOL sol.txt\r\nSAVE d.ZOL\r\nSAVE d.txt\r\n");
  WriteFile(Job("again.zmf"), "OPEN d.ZOL\r\nSOLVE\r\nSAVESOL sol.txt\r\n");
  WriteFile(Job("again-text.zmf"), "OPEN d.txt\r\nSOLVE\r\nSAVESOL sol.txt\r\n");
  const std::string body = "$INCLUDE plain.txt\r\n$INCLUDE comma.txt\r\nt = z + y\r\n";
  // A text ZOL saved under the point and one without a mark read alike.
  const std::string heads[] = {"", "{$DS,}"};
  const struct Where {
    std::string locale, solution;
  } c{"C", "q=9\r\nt=7\r\nu=0.75\r\nx=4.5\r\ny=2\r\nz=5\r\n\r\n"},
      german{kGermanLocale, "q=9\r\nt=7\r\nu=0,75\r\nx=4,5\r\ny=2\r\nz=5\r\n\r\n"};
  for (const std::string& head : heads) {
    for (const auto& [maker, other] : {std::pair{c, german}, std::pair{german, c}}) {
      SCOPED_TRACE("document head '" + head + "' made under " + maker.locale);
      WriteFile(Job("eqs.txt"), head + body);
      for (const auto& [macro, where] : {std::pair{"make.zmf", maker}, std::pair{"again.zmf", maker},
                                         std::pair{"again-text.zmf", maker}, std::pair{"again.zmf", other},
                                         std::pair{"again-text.zmf", other}}) {
        SCOPED_TRACE(std::string(macro) + " under " + where.locale);
        fs::remove(Job("sol.txt"));
        locale = where.locale;
        const JobRec job = Run(macro);
        ASSERT_EQ(job.status, 0) << job.err << Log();
        EXPECT_EQ(FileText(Job("sol.txt")), where.solution);
      }
    }
  }
}

// Unit words apart by commas are the same words as apart by blanks, in the
// directive and the macro line alike: the job computes in kelvin and bar.
TEST_F(CommandLineRunTest, UnitWordsApartByCommasMeanWhatTheySay) {
  const std::string equations =
      "v = volume(Steam, T=500, P=1)\r\nk = UnitSystem('K')\r\nb = UnitSystem('bar')\r\ns = UnitSystem('SI')\r\n";
  const struct Case {
    const char* head;   // of doc.txt
    const char* units;  // the macro's line before OPEN
  } cases[] = {{"$UNITS SI K BAR\r\n", ""}, {"$UNITS SI, K, bar\r\n", ""}, {"", "UNITS SI,K, bar\r\n"}};
  std::string first;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.head) + c.units);
    WriteFile(Job("doc.txt"), c.head + equations);
    WriteFile(Job("job.zmf"), std::string(c.units) + "OPEN doc.txt\r\n" + c.units + "SOLVE\r\nSAVESOL out.txt\r\n");
    fs::remove(Job("out.txt"));
    const JobRec job = Run("job.zmf");
    ASSERT_EQ(job.status, 0) << job.err << Log();
    const std::string solution = FileText(Job("out.txt"));
    for (const char* set : {"b=1\r\n", "k=1\r\n", "s=1\r\n", "v=2.298 [m^3/kg]\r\n"})
      EXPECT_NE(solution.find(set), std::string::npos) << solution;
    if (first.empty()) first = solution;
    EXPECT_EQ(solution, first);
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

}  // namespace
