// Batch jobs that solve: property calls, units, arrays, tables, lookup files,
// a diagram's inputs, and the solver's edges, each read back from the files
// and the standard error the job leaves.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "diagram/DiagramContent.h"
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
#include "language/Variables.h"
#include "tests/common/FileText.h"
#include "tests/documents_ui/CommandLineRunFixture.h"

namespace {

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
      {"vapour of Water above 800 K from T and v",
       "v = Volume(Water, T=850, P=100)\r\np = Pressure(Water, T=850, v=v)\r\n", ""},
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
       "doc.txt:2: Temperature is out of range.  The allowable range is 273.15 < T [K] < 5000. The temperature provided "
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

// The variables a NEWTABLE line makes are named as the line typed them, and
// the saved table heads its columns so.
TEST_F(CommandLineRunTest, NewTableNamesItsVariablesAsTyped) {
  WriteFile(Job("eqs.txt"), "W_ideal = 2*m_dot\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN eqs.txt\r\nNEWTABLE 'Work' RUNS=2 m_dot W_ideal\r\nALTERVAL 'Work' m_dot ROWS 1..2 FIRST 1 LAST 2\r\n"
            "SOLVETABLE 'Work'\r\nSAVETABLE 'Work' work.txt\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  EXPECT_EQ(FileText(Job("work.txt")),
            "m_dot\tW_ideal\r\n"
            " 1.00000E+0000\t 2.00000E+0000\r\n"
            " 2.00000E+0000\t 4.00000E+0000\r\n");
}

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

// A table whose column the diagram also sets: the job has no dialog on
// which to untick the diagram's inputs, so the table's entries are taken
// for the runs and the diagram's other input (Q) still holds.
TEST_F(CommandLineRunTest, AJobSolvesATableOverAColumnThatTheDiagramAlsoSets) {
  WriteFile(Job("pipe.zol"), PipeDocumentWithDiagram());
  WriteFile(Job("job.zmf"),
            "OPEN pipe.zol\r\nSHOW DIAG\r\nNEWTABLE 'Sizes' RUNS=2 D A V\r\n"
            "ALTERVAL 'Sizes' D ROWS 1..2 FIRST 0.1 LAST 0.2\r\nSOLVETABLE 'Sizes'\r\n"
            "SAVETABLE 'Sizes' sizes.txt\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  ASSERT_EQ(job.status, 0) << job.err << Log();
  const std::string table = FileText(Job("sizes.txt"));
  // A = pi D^2/4 and V = 0.02/A for D = 0.1 and 0.2.
  EXPECT_NE(table.find(" 1.00000E-0001\t 7.85398E-0003\t 2.54648E+0000\r\n"), std::string::npos) << table;
  EXPECT_NE(table.find(" 2.00000E-0001\t 3.14159E-0002\t 6.36620E-0001\r\n"), std::string::npos) << table;
}

// A run refused for its entries is named at the macro line that solved the
// table, not at the document, whose lines are not at fault.
TEST_F(CommandLineRunTest, ARefusedTableRunIsNamedAtItsMacroLine) {
  WriteFile(Job("eqs.txt"), "B = A^2 + 1\r\nC = 3\r\n");
  WriteFile(Job("job.zmf"),
            "OPEN eqs.txt\r\nNEWTABLE 'Runs' RUNS=2 A B C\r\nALTERVAL 'Runs' A ROWS 1..2 FIRST 1 LAST 2\r\n"
            "PARAMETRIC['Runs',2,3]=7\r\nSOLVETABLE 'Runs'\r\nQUIT\r\n");
  const JobRec job = Run("job.zmf");
  EXPECT_EQ(job.status, 1) << Log();
  EXPECT_NE(job.err.find("job.zmf:5: Run 2: C is set by an equation and cannot also be given a value in the "
                         "Parametric table."),
            std::string::npos)
      << job.err;
  EXPECT_EQ(job.err.find("eqs.txt:"), std::string::npos) << job.err;
}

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
  for (const char* line : c.solutionLines)
    EXPECT_NE(solution.find(line), std::string::npos) << line << "\n" << solution;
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
        // A subscript stands for one element: a value that is not whole is
        // refused, not rounded to a neighbour.
        SolveJobCase{"SubscriptThatIsNotWholeIsRefused", {{"eqs.txt", "k = 1.5\r\nX[k] = 1\r\n"}}, kSolve, 1, {},
                     "eqs.txt:2: The subscript k is 1.5, which is not a whole number: Subscripts must be enclosed"},
        SolveJobCase{"SubscriptComputedWholeChoosesItsElement", {{"eqs.txt", "k = 0.1*30\r\nX[k] = 1\r\ny = X[3]\r\n"}},
                     kSolve, 0, {"y=1\r\n"}, ""},
        // A column named by its number, #n, as the name of the given value.
        SolveJobCase{"InterpolateTakesAColumnNumberAsTheGivenValuesName",
                     {{"steam.txt", "4 -2\r\nF2 T [C]\r\nE4 Pressure [kPa]\r\n20 2.339\r\n50 12.35\r\n100 101.42\r\n"
                                    "150 476.16\r\n"},
                      {"eqs.txt", "p = INTERPOLATE('steam', 'Pressure', 'T', #1=50)\r\n"
                                  "t = INTERPOLATE('steam', 'Pressure', 'T', #2=101.42)\r\n"}},
                     "OPEN eqs.txt\r\nOPENLOOK steam.txt\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n", 0,
                     {"p=12.35\r\n", "t=100\r\n"}, ""},
        // An empty text cell holds the empty text.
        SolveJobCase{"LookupStringOfAnEmptyTextCellIsEmpty",
                     {{"names.txt", "2 -2\r\nF0 N\r\nS0 Fluid\r\n1 'water'\r\n2 'air'\r\n"},
                      {"eqs.txt", "s$ = LOOKUP$('names', 2, 'Fluid')\r\nn = STRINGLEN(s$)\r\n"}},
                     "OPEN eqs.txt\r\nOPENLOOK names.txt\r\nLOOKUP['names',2,2]=\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n",
                     0, {"n=0\r\n"}, ""},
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
        // An integral fed back into its own integrand is an ODE, y' = y
        // here: e^10 = 2.2026E+04 within the tolerance, and no warning.
        SolveJobCase{"FedBackIntegralWithinTheTolerance",
                     {{"eqs.txt", "y = 1 + INTEGRAL(y, t, 0, 10)\r\n"}},
                     "OPEN eqs.txt\r\nVARINFO Y DISPLAY=E2\r\nSOLVE\r\nSAVESOL sol.txt\r\nQUIT\r\n",
                     0,
                     {"y=2.20E+04"},
                     "",
                     "warning:"},
        // e^40 needs more steps than the Integration settings allow: the
        // job solves and warns.
        SolveJobCase{"FedBackIntegralBeyondTheMostSteps",
                     {{"eqs.txt", "y = 1 + INTEGRAL(y, t, 0, 40)\r\n"}},
                     kSolve,
                     0,
                     {"t=40\r\n"},
                     "job.zmf:2: warning: The integral in y=1+INTEGRAL(y,t,0,40) takes up its own values: at the "
                     "most steps the Integration settings allow its estimated relative error is "},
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
