// The layers of the source tree, checked on its include lines: each core
// folder includes only the folders its row names, and the computing core never
// sees Qt or a window. The table below is the one place where these rules are
// written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

struct IncludeRuleRec {
  const char* folder;                  // checked recursively, window folders below it aside
  std::vector<std::string> allowed;    // quoted includes must start with one of these
  bool windowsForbidden;               // no Qt header and no ui/ or platform/qt header
  bool onBase = true;                  // may include kBase; the bottom row stands on nothing
};

// What every core folder stands on besides itself: the helper library, the
// desktop's interface and the message table.
const std::vector<std::string> kBase = {"foundation/", "platform/Platform.h", "resources/"};

// From the bottom up: platform, foundation, substances, real_fluids, language, solver,
// results, tables, plots, diagram, documents, help, frame. A row names only
// folders below its own, so that no two core folders include each other; a
// call upward goes through a seam (an interface in the lower folder that the
// upper one installs at start-up), never through a new entry here.
const std::vector<IncludeRuleRec> kIncludeRules = {
    // The desktop's interface and its scripted stand-in are pure C++ and
    // below everything, the helper library too: the library calls it for its
    // boxes, clock and keys. Only platform/qt/ sees Qt.
    {"platform", {}, true, false},
    {"platform/qt", {"platform/"}, false},
    {"foundation", {}, true},
    {"substances", {}, true},
    // The substance factory makes every type, the real fluids' among them.
    {"real_fluids", {"substances/"}, true},
    {"language", {"real_fluids/", "substances/"}, true},
    {"solver", {"language/", "substances/"}, true},
    {"results", {"language/", "solver/", "substances/"}, true},
    {"tables", {"language/", "results/", "solver/"}, true},
    {"plots", {"language/", "real_fluids/", "results/", "substances/", "tables/"}, true},
    {"diagram", {"language/", "plots/", "results/"}, true},
    {"documents", {"diagram/", "language/", "plots/", "results/", "solver/", "substances/", "tables/"}, true},
    // The help book describes the functions, substances and macro commands
    // from their own tables and asks the substances what they offer.
    {"help", {"documents/", "language/", "real_fluids/", "solver/", "substances/"}, true},
    {"frame",
     {"diagram/", "documents/", "help/", "language/", "plots/", "real_fluids/", "results/", "solver/", "substances/",
      "tables/"},
     true},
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

// Calls Take(file relative to Root, header, quoted) for every include line
// of Folder's sources, its window folders aside (they have rows of their own).
void ForEachInclude(const fs::path& root, const std::string& folder,
                    const std::function<void(const std::string&, const std::string&, bool)>& take) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  if (!fs::exists(root / folder)) return;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    if (!entry.is_regular_file() || !IsSource(entry.path()) ||
        InWindowFolder(fs::relative(entry.path(), root / folder)))
      continue;
    const std::string relative = fs::relative(entry.path(), root).string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
      if (std::regex_search(line, match, kInclude)) take(relative, match[2], match[1] == "\"");
  }
}

bool IsBaseHeader(const std::string& header) {
  return std::any_of(kBase.begin(), kBase.end(),
                     [&](const std::string& prefix) { return header.rfind(prefix, 0) == 0; });
}

// Every broken rule as "file: include", so a failure names them all.
std::vector<std::string> BrokenIncludes(const fs::path& root, const IncludeRuleRec& rule) {
  std::vector<std::string> broken;
  ForEachInclude(root, rule.folder, [&](const std::string& file, const std::string& header, bool quoted) {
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
      const bool allowed = startsWith(std::string(rule.folder) + "/") || (rule.onBase && IsBaseHeader(header)) ||
                           std::any_of(rule.allowed.begin(), rule.allowed.end(), admits);
      bad = bad || !allowed;
    }
    if (bad) broken.push_back(file + ": " + header);
  });
  return broken;
}

// The core folders of Folders that include each other, as "a <-> b" with
// one include line of each side. The headers every folder stands on (kBase)
// count like any other: a base that reaches back up is no base.
std::vector<std::string> MutualIncludes(const fs::path& root, const std::vector<std::string>& folders) {
  std::map<std::pair<std::string, std::string>, std::string> edges;
  for (const std::string& folder : folders) {
    ForEachInclude(root, folder, [&](const std::string& file, const std::string& header, bool quoted) {
      const std::string top = header.substr(0, header.find('/'));
      if (!quoted || top == folder ||
          std::find(folders.begin(), folders.end(), top) == folders.end())
        return;
      edges.emplace(std::pair(folder, top), file + ": " + header);
    });
  }
  std::vector<std::string> pairs;
  for (const auto& [edge, example] : edges) {
    const auto back = edges.find({edge.second, edge.first});
    if (edge.first < edge.second && back != edges.end())
      pairs.push_back(edge.first + " <-> " + edge.second + " (" + example + "; " + back->second + ")");
  }
  return pairs;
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

// A layer below never reaches the one above, whatever the rows say.
TEST(IncludeRules, NoTwoCoreFoldersIncludeEachOther) {
  std::vector<std::string> folders;
  for (const IncludeRuleRec& rule : kIncludeRules)
    if (rule.windowsForbidden) folders.push_back(rule.folder);
  std::string list;
  for (const std::string& pair : MutualIncludes(ZOL_SOURCE_DIR, folders)) list += "\n  " + pair;
  EXPECT_TRUE(list.empty()) << "core folders that include each other:" << list;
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

// The pair finder on a tree of its own: two folders that include each other
// are one pair, named with an include of each side, the folders every other
// stands on among them; a folder reached only one way and the window folders
// are not.
TEST(IncludeRules, FindsFoldersThatIncludeEachOther) {
  const ScratchFolder scratch("include-pairs");
  const fs::path root = scratch.path();
  for (const char* folder : {"foundation", "platform", "language", "solver", "tables/ui", "plots/ui"})
    fs::create_directories(root / folder);
  const std::vector<std::pair<const char*, const char*>> files = {
      {"tables/Cells.cpp", "#include \"plots/PlotModel.h\"\n#include \"tables/Cells.h\"\n"},
      {"plots/Curves.cpp", "#include \"tables/TableStore.h\"\n"},
      {"foundation/Messages.cpp", "#include \"platform/Platform.h\"\n"},
      {"platform/Probe.cpp", "#include \"foundation/Sha256.h\"\n"},
      {"solver/Newton.cpp", "#include \"language/ProblemData.h\"\n"},
      {"language/Compile.cpp", "  #  include \"foundation/Globals.h\"\n"},
      {"tables/ui/Grid.cpp", "#include \"plots/ui/PlotForm.h\"\n"},
      {"plots/ui/PlotForm.cpp", "#include \"tables/ui/Grid.h\"\n"},
  };
  for (const auto& [file, text] : files) std::ofstream(root / file) << text;
  const std::vector<std::string> folders = {"foundation", "language", "solver", "tables", "plots", "platform"};
  EXPECT_EQ(MutualIncludes(root, folders),
            (std::vector<std::string>{
                "foundation <-> platform (foundation/Messages.cpp: platform/Platform.h; platform/Probe.cpp: "
                "foundation/Sha256.h)",
                "plots <-> tables (plots/Curves.cpp: tables/TableStore.h; tables/Cells.cpp: plots/PlotModel.h)"}));
}

}  // namespace
