// README sends a newcomer on to the notes in docs/: a link that names a file
// or a heading that is not there leaves them with half of the rules.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadmeNoteText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The anchor a Markdown viewer gives a heading: lower case, blanks turned
// into hyphens, punctuation other than hyphens and underscores dropped.
std::string MarkdownHeadingAnchor(const std::string& heading) {
  std::string anchor;
  for (unsigned char c : heading) {
    if (std::isalnum(c) || c == '-' || c == '_') anchor += static_cast<char>(std::tolower(c));
    else if (c == ' ') anchor += '-';
  }
  return anchor;
}

std::set<std::string> MarkdownAnchors(const std::string& text) {
  std::set<std::string> anchors;
  std::istringstream lines(text);
  std::string line;
  bool fenced = false;
  while (std::getline(lines, line)) {
    if (line.rfind("```", 0) == 0) fenced = !fenced;
    if (fenced || line.empty() || line[0] != '#') continue;
    const size_t start = line.find_first_not_of('#');
    if (start == std::string::npos || line[start] != ' ') continue;
    anchors.insert(MarkdownHeadingAnchor(line.substr(start + 1)));
  }
  return anchors;
}

}  // namespace

TEST(ReadmeLinksTest, EveryLinkToANoteReachesItsFileAndHeading) {
  const fs::path root = fs::path(ZOL_EXAMPLES_DIR).parent_path();
  const std::regex link(R"(\]\(([^)#\s]+\.md)(#([^)\s]+))?\))");
  size_t links = 0;
  for (const fs::path page : {root / "README.md", root / "docs" / "batch-and-server.md", root / "docs" / "what-works.md",
                              root / "docs" / "property-accuracy.md"}) {
    SCOPED_TRACE(page.string());
    ASSERT_TRUE(fs::is_regular_file(page));
    const std::string text = ReadmeNoteText(page);
    for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
      const fs::path target = page.parent_path() / (*it)[1].str();
      SCOPED_TRACE((*it)[0].str());
      ASSERT_TRUE(fs::is_regular_file(target));
      if ((*it)[3].matched) EXPECT_EQ(MarkdownAnchors(ReadmeNoteText(target)).count((*it)[3].str()), 1u);
      ++links;
    }
  }
  // README links each of the three notes.
  EXPECT_GE(links, 3u);
}
