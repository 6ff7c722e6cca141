// The layers of the source tree, checked on its include lines: the helper
// library reaches nothing above it, and the computing core never sees Qt or a
// window. The table below is the one place where these rules are written.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct IncludeRuleRec {
  const char* folder;                  // checked recursively, ui/ folders aside
  std::vector<std::string> allowed;    // quoted includes must start with one of these
  bool windowsForbidden;               // no Qt header and no ui/ or platform/qt header
};

const std::vector<IncludeRuleRec> kIncludeRules = {
    {"foundation", {"foundation/", "platform/Platform.h", "resources/"}, true},
    {"frame", {}, true},
    {"language", {}, true},
    {"solver", {}, true},
    {"results", {}, true},
    {"substances", {}, true},
    {"real_fluids", {}, true},
    {"tables", {}, true},
    {"plots", {}, true},
    {"diagram", {}, true},
    {"documents", {}, true},
};

bool IsSource(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".h" || ext == ".cpp";
}

bool InWindowFolder(const fs::path& relative) {
  return std::any_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == "ui"; });
}

// Every broken rule as "file: include", so a failure names them all.
std::vector<std::string> BrokenIncludes(const fs::path& root, const IncludeRuleRec& rule) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::vector<std::string> broken;
  const fs::path folder = root / rule.folder;
  if (!fs::exists(folder)) return broken;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const fs::path relative = fs::relative(entry.path(), root);
    if (!entry.is_regular_file() || !IsSource(entry.path()) || InWindowFolder(relative)) continue;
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
      if (quoted && !rule.allowed.empty()) {
        bad = bad || std::none_of(rule.allowed.begin(), rule.allowed.end(),
                                  [&](const std::string& prefix) { return header.rfind(prefix, 0) == 0; });
      }
      if (bad) broken.push_back(relative.string() + ": " + header);
    }
  }
  return broken;
}

TEST(IncludeRules, EachLayerIncludesOnlyWhatItMay) {
  const fs::path root = ZOL_SOURCE_DIR;
  ASSERT_TRUE(fs::exists(root / "foundation" / "Globals.h")) << root;
  for (const IncludeRuleRec& rule : kIncludeRules) {
    const std::vector<std::string> broken = BrokenIncludes(root, rule);
    std::string list;
    for (const std::string& item : broken) list += "\n  " + item;
    EXPECT_TRUE(broken.empty()) << rule.folder << " includes what its layer may not:" << list;
  }
}

}  // namespace
