// External routines at run time, through the test library: functions,
// node-list and array procedures with their caches and messages, the folder
// and floating-point state around a call, JANAF's data records and ZOLREFP6
// over a stand-in property library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../common/ExternalFixture.h"
#include "SolveFixture.h"
#include "foundation/BinaryIO.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "language/CompileState.h"
#include "language/ExternalRoutines.h"
#include "language/FunctionInfo.h"
#include "language/SolveRun.h"
#include "solver/Evaluator.h"
#include "tables/TableState.h"
#include "tables/WindowTableServices.h"

namespace fs = std::filesystem;

namespace {

// A symbol of a loaded copy of a test library: the library stays loaded
// while the test runs, so a routine's counters survive being freed by ZOL.
class LibraryProbe {
 public:
  explicit LibraryProbe(const fs::path& file) : handle_(dlopen(file.c_str(), RTLD_NOW)) {}
  ~LibraryProbe() {
    if (handle_) dlclose(handle_);
  }
  LibraryProbe(const LibraryProbe&) = delete;
  LibraryProbe& operator=(const LibraryProbe&) = delete;
  template <typename F>
  F* Symbol(const char* name) const {
    return reinterpret_cast<F*>(dlsym(handle_, name));
  }

 private:
  void* handle_;
};

class ExternalCallsTest : public SolveTest {
 protected:
  void SetUp() override {
    SolveTest::SetUp();
    start = fs::current_path();
    LoadExternalLibraryFile(libs.root / "lib", "libzolxt.so");
    ASSERT_EQ(ErrCode, 0);
  }
  void TearDown() override {
    fs::current_path(start);
    SolveTest::TearDown();
  }

  int Calls() const { return probe.Symbol<int()>("ZolxtCalls")(); }
  double Number(const std::string& name) const { return static_cast<double>(Value(name)); }

  ExternalFolder libs{"extcalls"};
  const fs::path library = libs.Copy("lib/libzolxt.so");
  LibraryProbe probe{library};
  fs::path start;
};

TEST_F(ExternalCallsTest, FunctionGivesItsValue) {
  ASSERT_EQ(Compile("y = TWICE(3.5)"), 0) << MessageText;
  EXPECT_EQ(Number("y"), 7);
}

TEST_F(ExternalCallsTest, FunctionRunsInItsLibraryFolderAndTheCallerKeepsHis) {
  fs::current_path(libs.root);
  ASSERT_EQ(Compile("y = CWDOK(0)"), 0) << MessageText;
  EXPECT_EQ(Number("y"), 1);
  EXPECT_EQ(fs::current_path(), libs.root);
}

// Changing the folder and back costs more than most routines: inside a
// solve run the library's folder stays current from call to call, and the
// caller's folder comes back when the run ends.
TEST_F(ExternalCallsTest, ASolveRunKeepsTheLibraryFolderUntilItEnds) {
  fs::current_path(libs.root);
  CompileState.CompileOnly = true;
  ASSERT_EQ(Compile("y = CWDOK(x)"), 0) << MessageText;
  EquationNode& equation = *Nodes()[0];
  Mutable("y").Value = 0;
  ExternalFuncRec& routine = *FindExternalFunction("CWDOK");
  const std::string folder = routine.Folder;
  {
    const SolveRunScope solveRun;
    EXPECT_EQ(EvalResidual(equation, 0), -1);
    EXPECT_EQ(fs::current_path(), fs::canonical(libs.root / "lib"));
    EXPECT_EQ(EvalResidual(equation, 0), -1);
    // A routine without a folder of its own runs in the caller's.
    routine.Folder.clear();
    EXPECT_EQ(EvalResidual(equation, 0), 0);
    EXPECT_EQ(fs::current_path(), libs.root);
    routine.Folder = folder;
    EXPECT_EQ(EvalResidual(equation, 0), -1);
  }
  EXPECT_EQ(fs::current_path(), libs.root);
  // A whole solve, Newton iteration and all, ends where it began.
  CompileState.CompileOnly = false;
  ASSERT_EQ(Compile("a + b = CWDOK(0) + 1\na - b = CWDOK(1)"), 0) << MessageText;
  EXPECT_EQ(Number("a"), 1.5);
  EXPECT_EQ(Number("b"), 0.5);
  EXPECT_EQ(fs::current_path(), libs.root);
}

// A file the solve itself names in the middle of a run is the user's, found
// and written in his folder although a routine's folder was current; and a
// routine called after that runs in its own folder again.
TEST_F(ExternalCallsTest, ARunsOwnFilesStayInTheCallersFolder) {
  InstallWindowTableServices();
  fs::current_path(libs.root);
  {
    std::ofstream table(libs.root / "steam.txt");
    table << "3 -2\nF2 T [C]\nE4 Pressure [kPa]\n20 2.339\n50 12.35\n100 101.42\n";
  }
  ASSERT_EQ(Compile("f$ = 'steam.txt'\n"
                    "a + b = CWDOK(0) + LOOKUP(f$, 3, 'Pressure')\n"
                    "a - b = CWDOK(1)\n"
                    "$EXPORT 'out.txt' a, b"),
            0)
      << MessageText;
  EXPECT_NEAR(Number("a"), 51.71, 1e-9);
  EXPECT_NEAR(Number("b"), 50.71, 1e-9);
  EXPECT_TRUE(fs::exists(libs.root / "out.txt"));
  EXPECT_FALSE(fs::exists(libs.root / "lib" / "out.txt"));
  EXPECT_EQ(fs::current_path(), libs.root);
  DisposeTableWindows();
  InstallTableServices(nullptr);
}

// The way back is a descriptor of the caller's folder, not its name.
TEST_F(ExternalCallsTest, CallerFolderRenamedDuringTheCallIsFoundAgain) {
  libs.Copy("lib/MOVECALLER.DLF");
  LoadExternalLibraryFile(libs.root / "lib", "MOVECALLER.DLF");
  fs::create_directories(libs.root / "caller");
  fs::current_path(libs.root / "caller");
  ASSERT_EQ(Compile("y = MOVECALLER(0)"), 0) << MessageText;
  EXPECT_EQ(Number("y"), 1);
  EXPECT_EQ(fs::current_path(), libs.root / "moved");
}

TEST_F(ExternalCallsTest, MessageInTheStringStopsTheCalculation) {
  EXPECT_EQ(Compile("y = TWICE(-1)"), kMsgComposedText);
  EXPECT_EQ(MessageText, "negative input");
}

TEST_F(ExternalCallsTest, ProcedureOutputsOfOneCallStatementCostOneCall) {
  const int before = Calls();
  ASSERT_EQ(Compile("CALL POLAR(3, 4 : r, th)"), 0) << MessageText;
  EXPECT_EQ(Number("r"), 5);
  EXPECT_NEAR(Number("th"), 53.1301, 1e-4);
  EXPECT_EQ(Calls() - before, 1);
}

TEST_F(ExternalCallsTest, ArrayProcedureOutputsOfOneCallStatementCostOneCall) {
  const int before = Calls();
  ASSERT_EQ(Compile("CALL SUMS(1.5, 2, 3 : s, n)"), 0) << MessageText;
  EXPECT_EQ(Number("s"), 6.5);
  EXPECT_EQ(Number("n"), 3);
  EXPECT_EQ(Calls() - before, 1);
}

// A status without a text names the routine; the failed inputs are not kept,
// so an equal call runs the routine again.
TEST_F(ExternalCallsTest, ArrayProcedureStatusWithoutTextGives324AndRunsAgain) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    const int before = Calls();
    EXPECT_EQ(Compile("CALL SUMS(-1, 2 : s, n)"), 324);
    EXPECT_EQ(GetMessageText(324), "Error 3 in external routine SUMS.");
    EXPECT_GE(Calls() - before, 1);
  }
}

// An array procedure is registered without its entry; calling it says so
// instead of jumping nowhere.
TEST_F(ExternalCallsTest, ArrayProcedureWithoutEntryIsNotFound) {
  libs.Copy("lib/NOENTRY.FDL");
  LoadExternalLibraryFile(libs.root / "lib", "NOENTRY.FDL");
  ASSERT_NE(FindExternalProcedure("NOENTRY"), nullptr);
  EXPECT_EQ(Compile("CALL NOENTRY(1 : a)"), 382);
  EXPECT_EQ(GetMessageText(382), "External procedure NOENTRY was not found");
}

// A routine that lowers the precision and leaves a fault flag raised
// changes nothing for the solver.
TEST_F(ExternalCallsTest, FloatingPointStateSurvivesACarelessRoutine) {
  libs.Copy("lib/SLOPPY.DLF");
  LoadExternalLibraryFile(libs.root / "lib", "SLOPPY.DLF");
  ASSERT_EQ(ErrCode, 0) << MessageText;
  ASSERT_EQ(Compile("y = SLOPPY(2)"), 0) << MessageText;
  EXPECT_EQ(Number("y"), 4);
  EXPECT_EQ(std::fetestexcept(FE_INVALID), 0);
  ASSERT_EQ(Compile("d = (1 + 2^(-60)) - 1"), 0) << MessageText;
  EXPECT_EQ(Value("d"), std::ldexp(1.0L, -60));
}

TEST_F(ExternalCallsTest, FunctionInformationAsksEachRoutineForItsExample) {
  RegisterBuiltinExtProc();
  std::vector<std::string> examples;
  std::string viewFile;
  for (const FunctionItemRec& item : FunctionItems(kExternalCategory))
    examples.push_back(item.text + ": " + FunctionExample(kExternalCategory, item.number, -1, viewFile));
  EXPECT_EQ(examples, (std::vector<std::string>{
                          "CWDOK: no example available", "POLAR: CALL POLAR(x,y : r,theta)",
                          "SPLIT: no example available", "SUMS: CALL SUMS(a,b : sum,n)", "TWICE: y = TWICE(x)",
                          "ZOLREFP6: Call ZOLREFP6('fluid1+fluid2+...' or 'mixture',Code,V1,V2 : "
                          "T,P,rho,v,h,s,Q,Cv,Cp,w)  {Press Info to see other calling options.}"}));
}

// The data records of a JANAF.DLP behind some bytes of a library.
std::string JanafFile() {
  std::string bytes = "a library for another system";
  const int32_t offset = static_cast<int32_t>(bytes.size());
  const auto record = [&](const std::string& name, std::vector<long double> values) {
    uint8_t r[181] = {};
    PutShortString(r, name, 20);
    for (size_t i = 0; i < values.size(); ++i) PutExtended(r + 21 + 10 * i, values[i]);
    bytes.append(reinterpret_cast<const char*>(r), sizeof r);
  };
  record("OTHER", {200, 6000, 3.5, 0, 0, 0, 0, 0, 0, 3.5, 0, 0, 0, 0, 0, 0});
  record("TESTGAS", {300, 5000, 3.0, 1E-3, -2E-7, 0, 0, -1000, 5.0, 3.2, 0, 0, 0, 0, -1050, 4.0});
  uint8_t trailer[4];
  PutInt32(trailer, offset);
  bytes.append(reinterpret_cast<const char*>(trailer), 4);
  return bytes;
}

struct JanafCase {
  const char* name;
  const char* call;
  std::vector<double> values;  // cp, h, s
  const char* message;         // nullptr: solved
};

class JanafTest : public ExternalCallsTest, public ::testing::WithParamInterface<JanafCase> {};

// The data file a case reads: too short for its index, with its last record
// cut short, or whole.
std::string JanafFileOf(const JanafCase& c) {
  const std::string message = c.message != nullptr ? c.message : "";
  if (message.starts_with("JANAF")) return "abc";
  std::string bytes = JanafFile();
  if (message.starts_with("Error while reading")) bytes.erase(bytes.size() - 4 - 50, 50);
  return bytes;
}

TEST_P(JanafTest, AnswersFromTheDataRecords) {
  const JanafCase& c = GetParam();
  libs.Write("janaf/JANAF.DLP", JanafFileOf(c));
  LoadExternalLibraryFile(libs.root / "janaf", "JANAF.DLP");
  if (!c.message) {
    ASSERT_EQ(Compile(c.call), 0) << MessageText;
    EXPECT_NEAR(Number("cp"), c.values[0], 1e-4);
    EXPECT_NEAR(Number("h"), c.values[1], 1e-3);
    EXPECT_NEAR(Number("s"), c.values[2], 1e-5);
  } else {
    EXPECT_EQ(Compile(c.call), kMsgComposedText);
    EXPECT_EQ(MessageText, c.message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, JanafTest,
    ::testing::Values(
        JanafCase{"HighRange", "CALL JANAF('testgas', 1500 : cp, h, s)", {33.6717, 36581.6, 234.57669}, nullptr},
        JanafCase{"HighRangeFrom1000", "CALL JANAF('TestGas', 1000 : cp, h, s)", {31.5932, 20230.733, 221.34583},
                  nullptr},
        JanafCase{"LowRange", "CALL JANAF('TESTGAS', 500 : cp, h, s)", {26.6048, 4572.7, 198.59441}, nullptr},
        JanafCase{"OutsideTheRange", "CALL JANAF('testgas', 250 : cp, h, s)", {},
                  "The data for TESTGAS are valid for temperatures between  300 and 5000 K"},
        JanafCase{"UnknownSubstance", "CALL JANAF('argon', 500 : cp, h, s)", {},
                  "ARGON was not found in the database."},
        JanafCase{"WrongOutputs", "CALL JANAF('testgas', 500 : cp, h)", {}, "Wrong number of outputs for JANAF."},
        JanafCase{"FileTooShort", "CALL JANAF('testgas', 500 : cp, h, s)", {},
                  "JANAF.DLP was not found or unreadable. "},
        // The file the data come from is named, with where it is damaged.
        JanafCase{"RecordCutShort", "CALL JANAF('testgas', 500 : cp, h, s)", {},
                  "Error while reading JANAF.DLP (a record is cut short at byte 209)"}),
    CaseName());

// ZOLREFP6 over the stand-in library, which remembers its last call and
// answers O[i] = i + 0.5.
class ExtPropTest : public ExternalCallsTest {
 protected:
  void SetUp() override {
    ExternalCallsTest::SetUp();
    RegisterBuiltinExtProc();
    for (const char* fluid : {"R32.FLD", "R125.FLD", "r134a.fld"}) libs.Write(std::string("prop/FLUIDS/") + fluid, "");
    uint8_t mix[581 + 2 * 32] = {};
    PutShortString(mix + 1, "R410A", 255);
    PutInt16(mix + 257, 2);
    PutExtended(mix + 309, 0.7L);
    PutShortString(mix + 581, "R32", 31);
    PutShortString(mix + 613, "R125", 31);
    libs.Write("prop/MIXTURES/R410A.MIX", std::string(reinterpret_cast<const char*>(mix), sizeof mix));
  }

  std::string Folder() const { return (libs.root / "prop").string() + "/"; }
  std::vector<double> LastInputs() const {
    std::vector<double> inputs;
    for (int i = 0; i < fake.Symbol<int()>("FakeCount")(); ++i) inputs.push_back(fake.Symbol<double(int)>("FakeInput")(i));
    return inputs;
  }

  const fs::path refp = libs.Copy("prop/REFP32.so", ZOL_TEST_REFP32);
  LibraryProbe fake{refp};
};

TEST_F(ExtPropTest, PropertyCallPassesCodeValuesAndFractions) {
  ASSERT_EQ(Compile("CALL ZOLREFP6('" + Folder() + "R32+R125', 12, 300, 1000, 0.6 : T, P, rho)"), 0) << MessageText;
  EXPECT_EQ(Number("T"), 1.5);
  EXPECT_EQ(Number("P"), 2.5);
  EXPECT_EQ(Number("rho"), 3.5);
  EXPECT_EQ(LastInputs(), (std::vector<double>{1.01, 300, 1000, 0.6, 0.4}));
  EXPECT_EQ(std::string(fake.Symbol<const char*()>("FakeText")()), Folder() + "FLUIDS/|HMX.BNC|R32.FLD|R125.FLD|");
}

// h, s and Q skip entries of the library's vector; a quality outside 0..1
// is the mass-based one as well.
TEST_F(ExtPropTest, PropertyOutputsMapTheLibraryVector) {
  ASSERT_EQ(Compile("CALL ZOLREFP6('" + Folder() + "R32', 12, 300, 1000 : T, P, rho, v, h, s, Q, Cv, Cp, w, x)"), 0)
      << MessageText;
  std::vector<double> values;
  for (const char* name : {"T", "P", "rho", "v", "h", "s", "Q", "Cv", "Cp", "w", "x"}) values.push_back(Number(name));
  EXPECT_EQ(values, (std::vector<double>{1.5, 2.5, 3.5, 4.5, 6.5, 7.5, 11.5, 8.5, 9.5, 10.5, 11.5}));
}

// A quality inside 0..1 becomes mass based through the molar masses of the
// two phases, each a further call with that phase's composition.
TEST_F(ExtPropTest, MassQualityWeighsTheQualityByThePhasesMolarMasses) {
  ASSERT_EQ(Compile("CALL ZOLREFP6('" + Folder() + "R32', 13, 300, 1000 : T, P, rho, v, h, s, Q, Cv, Cp, w, x)"), 0)
      << MessageText;
  EXPECT_EQ(Number("Q"), 0.25);
  // Liquid O[32] = 32.5, vapour O[48] = 48.5.
  EXPECT_NEAR(Number("x"), 0.25 * 48.5 / (0.25 * 48.5 + 0.75 * 32.5), 1e-15);
  EXPECT_EQ(fake.Symbol<int()>("FakeCalls")(), 4);
}

TEST_F(ExtPropTest, ReversedCodeExchangesTheTwoValues) {
  ASSERT_EQ(Compile("CALL ZOLREFP6('" + Folder() + "R32+R125', 31, 1000, 300, 0.6 : T)"), 0) << MessageText;
  EXPECT_EQ(LastInputs(), (std::vector<double>{2.01, 300, 1000, 0.6, 0.4}));
}

TEST_F(ExtPropTest, PredefinedMixtureTakesItsFractionsFromItsFile) {
  ASSERT_EQ(Compile("CALL ZOLREFP6('" + Folder() + "r410a', 12, 300, 1000 : T)"), 0) << MessageText;
  const std::vector<double> inputs = LastInputs();
  ASSERT_EQ(inputs.size(), 5u);
  EXPECT_NEAR(inputs[3], 0.7, 1e-15);
  EXPECT_NEAR(inputs[4], 0.3, 1e-15);
  EXPECT_EQ(std::string(fake.Symbol<const char*()>("FakeText")()), Folder() + "FLUIDS/|HMX.BNC|R32.FLD|R125.FLD|");
}

TEST_F(ExtPropTest, RefusedCallsSayWhy) {
  struct Row {
    std::string call;
    std::string message;
  };
  const std::string f = Folder();
  const std::string missing = (libs.root / "none").string() + "/";
  for (const Row& row :
       {Row{"CALL ZOLREFP6('" + f + "R32+R125+R134A', 12, 300, 1000, 0.7, 0.5 : T)",
            "Mole fractions must be greater than 0 and sum to unity."},
        Row{"CALL ZOLREFP6('" + f + "R32+R125', 12, 300, 1000 : T)", "ZOLREFP6 expects 4 inputs."},
        Row{"CALL ZOLREFP6('" + f + "R32+R22', 12, 300, 1000, 0.5 : T)", "R22 is not a recognized fluid name."},
        Row{"CALL ZOLREFP6('" + f + "R32', 55, 300, 1000 : T)",
            "ZOLREFP6 does not recognize a calculation code of 55."},
        Row{"CALL ZOLREFP6('" + missing + "R32', 12, 300, 1000 : T)",
            "Error 2 while reading " + missing + "REFP32.so."}}) {
    SCOPED_TRACE(row.call);
    EXPECT_EQ(Compile(row.call), kMsgComposedText);
    EXPECT_EQ(MessageText, row.message);
  }
}

}  // namespace
