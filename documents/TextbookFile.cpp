#include "documents/TextbookFile.h"

#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"

namespace {

constexpr size_t kFirstChapterLine = 6;  // 0-based: line 7

std::vector<std::string> TextbookLines(std::string_view text) {
  std::vector<std::string> lines = SplitTextLines(text);
  for (std::string& line : lines) TrimShortStr(line);
  return lines;
}

}  // namespace

bool ParseTextbookMenu(std::string_view text, TextbookRec& book) {
  const std::vector<std::string> lines = TextbookLines(text);
  book = TextbookRec{};
  if (!lines.empty()) book.Caption = lines[0];
  int32_t format = 0;
  if (lines.size() < 2 || !TryStrToInt(lines[1], format) || format != 1) return false;
  for (size_t k = kFirstChapterLine; k < lines.size(); ++k) {
    if (lines[k].starts_with('>')) book.Chapters.push_back(lines[k].substr(1));
  }
  return true;
}

TextbookChapterRec ParseTextbookChapter(std::string_view text, int32_t chapter) {
  const std::vector<std::string> lines = TextbookLines(text);
  TextbookChapterRec result;
  for (size_t k = 2; k < 5 && k < lines.size(); ++k) result.Titles[k - 2] = lines[k];
  size_t k = kFirstChapterLine;
  for (int32_t seen = 0; k < lines.size() && seen < chapter; ++k) {
    if (lines[k].starts_with('>')) ++seen;
  }
  if (chapter < 1) k = lines.size();
  for (; k < lines.size() && !lines[k].starts_with('>'); ++k) {
    const std::string& line = lines[k];
    if (line.empty() || line.starts_with(';')) continue;
    const size_t first = line.find('|');
    const size_t second = first == std::string::npos ? first : line.find('|', first + 1);
    if (second == std::string::npos) {
      result.Malformed = true;
      break;
    }
    TextbookProblemRec problem{line.substr(0, first), line.substr(first + 1, second - first - 1), {}};
    const size_t third = line.find('|', second + 1);
    if (third != std::string::npos) problem.Help = line.substr(second + 1, third - second - 1);
    result.Problems.push_back(std::move(problem));
  }
  return result;
}

std::filesystem::path TextbookRelativeFile(const std::filesystem::path& textbook, const std::string& name) {
  std::string portable = name;
  for (char& c : portable) {
    if (c == '\\') c = '/';
  }
  const bool absolute = portable.starts_with('/') || (portable.size() > 1 && portable[1] == ':');
  if (absolute) return PathFromZolText(portable);
  return textbook.parent_path() / PathFromZolText(portable);
}
