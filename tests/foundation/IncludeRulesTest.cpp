// The layers of the source tree, checked on its include lines: each core
// folder includes only the folders its row names, and the computing core never
// sees Qt or a window. The table below is the one place where these rules are
// written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct IncludeRuleRec {
  const char* folder;                  // checked recursively, window folders below it aside
  std::vector<std::string> allowed;    // quoted includes must start with one of these
  bool windowsForbidden;               // no Qt header and no ui/ or platform/qt header
};

// What every core folder stands on besides itself: the helper library, the
// desktop's interface and the message table.
const std::vector<std::string> kBase = {"foundation/", "platform/Platform.h", "resources/"};

// From the bottom up: foundation, the property library (substances and
// real_fluids), language, solver, results, tables, plots, diagram, documents,
// help, frame. A folder lower down is named whole; a header of a folder higher up is
// named one by one, each an upward include that a seam should one day
// replace. A new upward include needs a seam (an interface in the lower folder
// that the upper one installs at start-up), not a new row here.
const std::vector<IncludeRuleRec> kIncludeRules = {
    {"foundation", {}, true},
    {"substances", {"real_fluids/"}, true},
    {"real_fluids", {"substances/"}, true},
    // The problem record holds the solver's incidence lists and integral
    // nodes; the compiler sets up integral tables and reads the variables'
    // default formats.
    {"language",
     {"substances/", "solver/ExternalInvoke.h", "solver/IncidenceLists.h", "solver/IntegralNode.h",
      "solver/IntegralSlots.h", "solver/Integration.h", "solver/SolverServices.h", "solver/SolverSettings.h",
      "results/DisplayCode.h", "results/LetterDefaults.h", "results/VarInfoFile.h", "tables/TableState.h",
      "tables/TableStore.h"},
     true},
    // Integration writes and reads the Integral table's rows directly.
    {"solver",
     {"language/", "substances/", "results/DisplayCode.h", "tables/TableState.h", "tables/TableStore.h"}, true},
    {"results", {"language/", "solver/", "substances/"}, true},
    // A curve fit draws into the plot window; reshaping a table moves the
    // plots that follow it.
    {"tables", {"language/", "results/", "solver/", "plots/PlotModel.h", "plots/PlotRecords.h"}, true},
    {"plots", {"language/", "results/", "substances/", "tables/"}, true},
    {"diagram", {"language/", "plots/", "results/"}, true},
    {"documents", {"diagram/", "language/", "plots/", "results/", "solver/", "substances/", "tables/"}, true},
    // The help book describes the functions, substances and macro commands
    // from their own tables and asks the substances what they offer.
    {"help", {"documents/", "language/", "real_fluids/", "solver/", "substances/"}, true},
    {"frame",
     {"diagram/", "documents/", "help/", "language/", "plots/", "real_fluids/", "results/", "solver/", "substances/",
      "tables/", "platform/CommandLines.h", "platform/SharedLibraryCheck.h"},
     true},
    // The desktop's interface and its scripted stand-in are pure C++; only
    // platform/qt/ sees Qt.
    {"platform", {}, true},
    {"platform/qt", {"platform/"}, false},
};

// Every core folder, which any window may include.
const std::vector<std::string> kCore = {"diagram/", "documents/", "frame/", "help/",     "language/", "plots/",
                                        "real_fluids/", "results/", "solver/", "substances/", "tables/"};

// The windows, from the bottom up: the widgets every window shares, then each
// subsystem's windows over the ones it shows or embeds, and the main window
// over them all. Besides the core and Qt, a window folder includes only the
// window folders below it; a header of a window folder higher up is named one
// by one, as for the core.
const std::vector<std::pair<const char*, std::vector<std::string>>> kWindowRules = {
    {"foundation/ui", {}},
    {"language/ui", {"foundation/ui/"}},
    {"results/ui", {"foundation/ui/"}},
    // The Debug window selects the equations it names in the Equations window.
    {"solver/ui",
     {"foundation/ui/", "results/ui/", "frame/ui/EquationForm.h", "frame/ui/MainWindow.h", "frame/ui/OwnerDrawMemo.h"}},
    // A table prints through the print devices of the document windows.
    {"tables/ui", {"foundation/ui/", "documents/ui/PrintDevices.h"}},
    {"plots/ui", {"foundation/ui/", "tables/ui/"}},
    // The diagram opens the Equations window and the main window's help.
    {"diagram/ui",
     {"foundation/ui/", "plots/ui/", "frame/ui/AddHelpDlg.h", "frame/ui/EquationForm.h", "frame/ui/MainWindow.h",
      "frame/ui/OwnerDrawMemo.h"}},
    // Printing and macros reach the Equations window and the main window.
    {"documents/ui",
     {"foundation/ui/", "results/ui/", "frame/ui/DocumentWindowServicesQt.h", "frame/ui/EquationForm.h",
      "frame/ui/MainWindow.h", "frame/ui/OwnerDrawMemo.h"}},
    {"frame/ui",
     {"foundation/ui/", "language/ui/", "results/ui/", "solver/ui/", "tables/ui/", "plots/ui/", "diagram/ui/",
      "documents/ui/"}},
};

// A window folder's row: the core, the Qt platform, and what its row names.
std::vector<IncludeRuleRec> WindowIncludeRules() {
  std::vector<IncludeRuleRec> rules;
  for (const auto& [folder, below] : kWindowRules) {
    IncludeRuleRec rule{folder, kCore, false};
    rule.allowed.push_back("platform/qt/");
    rule.allowed.insert(rule.allowed.end(), below.begin(), below.end());
    rules.push_back(rule);
  }
  return rules;
}

bool IsSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".cpp";
}

bool InWindowFolder(const fs::path& relative) {
  return std::any_of(relative.begin(), relative.end(),
                     [](const fs::path& part) { return part == "ui" || part == "qt"; });
}

// Every broken rule as "file: include", so a failure names them all.
std::vector<std::string> BrokenIncludes(const fs::path& root, const IncludeRuleRec& rule) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> broken;
  const fs::path folder = root / rule.folder;
  if (!fs::exists(folder)) return broken;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path relative = fs::relative(entry.path(), root);
    // A window folder inside the checked folder has a row of its own.
    if (!entry.is_regular_file() || !IsSource(entry.path()) || InWindowFolder(fs::relative(entry.path(), folder)))
      continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, match, kInclude)) continue;
      const bool quoted = match[1] == "\"";
      const std::string header = match[2];
      bool bad = false;
      if (rule.windowsForbidden) {
        bad = header.rfind("Q", 0) == 0 || header.find("/ui/") != std::string::npos ||
              header.rfind("platform/qt/", 0) == 0;
      }
      if (quoted) {
        auto startsWith = [&](const std::string& prefix) { return header.rfind(prefix, 0) == 0; };
        // A window header is admitted only by a row entry that names windows,
        // never by the core folder it stands in.
        const bool window = header.find("/ui/") != std::string::npos;
        auto admits = [&](const std::string& entry) {
          return startsWith(entry) && (!window || entry.find("ui/") != std::string::npos);
        };
        const bool allowed = startsWith(std::string(rule.folder) + "/") ||
                             std::any_of(kBase.begin(), kBase.end(), startsWith) ||
                             std::any_of(rule.allowed.begin(), rule.allowed.end(), admits);
        bad = bad || !allowed;
      }
      if (bad) broken.push_back(relative.string() + ": " + header);
    }
  }
  return broken;
}

TEST(IncludeRules, EachLayerIncludesOnlyWhatItMay) {
  const fs::path root = ZOL_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "foundation" / "Globals.h")) << root;
  std::vector<IncludeRuleRec> rules = kIncludeRules;
  const std::vector<IncludeRuleRec> windows = WindowIncludeRules();
  rules.insert(rules.end(), windows.begin(), windows.end());
  for (const IncludeRuleRec& rule : rules) {
    const std::vector<std::string> broken = BrokenIncludes(root, rule);
    std::string list;
    for (const std::string& item : broken) list += "\n  " + item;
    EXPECT_TRUE(broken.empty()) << rule.folder << " includes what its layer may not:" << list;
  }
  // A window folder without a row would escape every rule.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path relative = fs::relative(it->path(), root);
    if (!it->is_directory()) continue;
    const std::string top = relative.begin()->string();
    if (it.depth() == 0 && (top.front() == '.' || top.rfind("build", 0) == 0 || top == "tests")) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->path().filename() != "ui") continue;
    const bool hasRow = std::any_of(rules.begin(), rules.end(),
                                    [&](const IncludeRuleRec& rule) { return relative == fs::path(rule.folder); });
    EXPECT_TRUE(hasRow) << relative << " is a window folder without a row";
  }
}

// The checker on a tree of its own: of a folder's includes only those its row
// does not name are reported, whatever their spacing; its windows are not
// checked.
TEST(IncludeRules, ReportsEveryIncludeOutsideTheRow) {
  const fs::path root = fs::temp_directory_path() / ("zol_include_rules_" + std::to_string(::getpid()));
  fs::create_directories(root / "tables" / "ui");
  std::ofstream(root / "tables" / "Cells.cpp") << "#include \"tables/Cells.h\"\n"
                                                   "#include \"foundation/Globals.h\"\n"
                                                   "#include \"platform/Platform.h\"\n"
                                                   "#include \"plots/PlotModel.h\"\n"
                                                   "#include \"plots/PlotAxes.h\"\n"
                                                   "  #  include \"documents/MacroLog.h\"\n"
                                                   "#include \"platform/qt/QtPlatform.h\"\n"
                                                   "#include <QString>\n"
                                                   "#include <vector>\n";
  std::ofstream(root / "tables" / "ui" / "Grid.cpp") << "#include \"documents/PrintEngine.h\"\n#include <QWidget>\n"
                                                       "#include \"plots/ui/PlotForm.h\"\n"
                                                       "#include \"foundation/ui/GForm.h\"\n";
  const IncludeRuleRec rule{"tables", {"plots/PlotModel.h"}, true};
  const std::vector<std::string> expected = {"tables/Cells.cpp: plots/PlotAxes.h", "tables/Cells.cpp: documents/MacroLog.h",
                                             "tables/Cells.cpp: platform/qt/QtPlatform.h", "tables/Cells.cpp: QString"};
  EXPECT_EQ(BrokenIncludes(root, rule), expected);
  // A window row takes Qt and the core, and refuses a window folder it does not name.
  const IncludeRuleRec windows{"tables/ui", {"plots/", "foundation/ui/"}, false};
  EXPECT_EQ(BrokenIncludes(root, windows), (std::vector<std::string>{"tables/ui/Grid.cpp: documents/PrintEngine.h", "tables/ui/Grid.cpp: plots/ui/PlotForm.h"}));
  fs::remove_all(root);
}

}  // namespace
