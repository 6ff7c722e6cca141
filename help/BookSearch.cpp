#include "help/BookSearch.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "foundation/TextFiles.h"
#include "help/HelpPlaces.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return c < 128 ? static_cast<char>(std::tolower(c)) : static_cast<char>(c); });
  return text;
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  std::istringstream in(Lower(text));
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

}  // namespace

std::string PlainText(const std::string& html) {
  std::string text;
  bool inTag = false, blank = false;
  for (size_t at = 0; at < html.size(); ++at) {
    const char c = html[at];
    if (inTag) {
      if (c == '>') inTag = false;
      continue;
    }
    if (c == '<') {
      inTag = true;
      blank = !text.empty();
      continue;
    }
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      blank = !text.empty();
      continue;
    }
    if (blank) text += ' ';
    blank = false;
    if (c == '&') {
      static const std::pair<const char*, const char*> kEntities[] = {
          {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&nbsp;", " "}, {"&quot;", "\""}, {"&mdash;", "\u2014"}};
      bool decoded = false;
      for (const auto& [entity, character] : kEntities) {
        if (html.compare(at, std::string(entity).size(), entity) != 0) continue;
        text += character;
        at += std::string(entity).size() - 1;
        decoded = true;
        break;
      }
      if (decoded) continue;
    }
    text += c;
  }
  return text;
}

std::vector<BookSectionRec> PageSections(const std::string& page, const std::string& html) {
  static const std::regex kHeading(R"re(<h([1-4])[^>]*>\s*<a name="([^"]+)"\s*>\s*</a>([\s\S]*?)</h\1>)re",
                                   std::regex::icase);
  std::vector<BookSectionRec> sections;
  size_t textFrom = 0;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), kHeading); it != std::sregex_iterator(); ++it) {
    const std::smatch& heading = *it;
    if (!sections.empty())
      sections.back().Text = PlainText(html.substr(textFrom, static_cast<size_t>(heading.position(0)) - textFrom));
    const std::string title = PlainText(heading[3]);
    sections.push_back({page, heading[2], title, sections.empty() ? title : sections.front().Title, {}});
    textFrom = static_cast<size_t>(heading.position(0) + heading.length(0));
  }
  if (!sections.empty()) sections.back().Text = PlainText(html.substr(textFrom));
  return sections;
}

std::vector<BookSectionRec> ReadBookSections(const fs::path& folder) {
  std::vector<std::string> pages{kHelpIndexPage};
  std::error_code failure;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder / "help", failure)) {
    if (entry.path().extension() == ".htm")
      pages.push_back(fs::relative(entry.path(), folder, failure).generic_string());
  }
  std::sort(pages.begin() + 1, pages.end());
  std::vector<BookSectionRec> sections;
  for (const std::string& page : pages) {
    // A page that cannot be read has no sections to find.
    std::string text;
    int32_t ioCode = 0;
    if (!ReadFileBytes(folder / page, text, ioCode)) text.clear();
    std::vector<BookSectionRec> more = PageSections(page, text);
    sections.insert(sections.end(), more.begin(), more.end());
  }
  return sections;
}

std::vector<const BookSectionRec*> SearchBook(const std::vector<BookSectionRec>& sections, const std::string& words) {
  const std::vector<std::string> wanted = Words(words);
  std::vector<const BookSectionRec*> inTitle, inText;
  if (wanted.empty()) return inTitle;
  for (const BookSectionRec& section : sections) {
    const std::string title = Lower(section.Title), text = Lower(section.Text);
    bool all = true, titled = false;
    for (const std::string& word : wanted) {
      const bool t = title.find(word) != std::string::npos;
      titled = titled || t;
      if (!t && text.find(word) == std::string::npos) {
        all = false;
        break;
      }
    }
    if (all) (titled ? inTitle : inText).push_back(&section);
  }
  inTitle.insert(inTitle.end(), inText.begin(), inText.end());
  return inTitle;
}
