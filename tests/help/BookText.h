// Reading the help book as the build wrote it: its pages and the blocks of
// text they show (examples, macro lines, example files).
#pragma once

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "tests/common/FileText.h"

// Text of a page with its entities put back.
inline std::string UnescapedBookText(std::string text) {
  const std::pair<const char*, const char*> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&deg;", "\xC2\xB0"}, {"&amp;", "&"}};
  for (const auto& [entity, character] : entities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string(entity).size(), character);
  }
  return text;
}

// Every page of the book, the index first, the others in name order.
inline std::vector<std::filesystem::path> BookPagePaths() {
  const std::filesystem::path folder = ZOL_RESOURCES_DIR;
  std::vector<std::filesystem::path> pages;
  for (const std::filesystem::directory_entry& entry : std::filesystem::recursive_directory_iterator(folder / "help"))
    if (entry.path().extension() == ".htm") pages.push_back(entry.path());
  std::sort(pages.begin(), pages.end());
  pages.insert(pages.begin(), folder / "ZOL.HTM");
  return pages;
}

// The <pre> blocks of class Kind ("macro", "file", "lookupfile") on every
// page: Name is the block's title (an example file's name) or its page and
// number.
struct BookBlockRec {
  std::string name;
  std::string text;
};
inline std::vector<BookBlockRec> BookBlocks(const std::string& kind) {
  const std::regex block("<pre class=\"" + kind + "\"(?: title=\"([^\"]+)\")?>([\\s\\S]*?)</pre>");
  std::vector<BookBlockRec> blocks;
  for (const std::filesystem::path& page : BookPagePaths()) {
    const std::string html = FileText(page);
    int number = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), block); it != std::sregex_iterator(); ++it) {
      const std::string name =
          (*it)[1].matched ? std::string((*it)[1]) : page.stem().string() + "_" + std::to_string(++number);
      blocks.push_back({name, UnescapedBookText((*it)[2]) + "\n"});
    }
  }
  return blocks;
}
