// Textbook files (.TXB): a caption, a format number, three title lines, an
// unused line and then chapters (lines beginning with ">") of problems
// "name|document|help|extra|". Both the menu and the problem list count
// chapters from line 7.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct TextbookProblemRec {
  std::string Name;
  std::string Document;
  std::string Help;  // empty: none
};

struct TextbookRec {
  std::string Caption;
  std::vector<std::string> Chapters;
};

struct TextbookChapterRec {
  std::string Titles[3];
  std::vector<TextbookProblemRec> Problems;
  // A malformed problem line ended the reading (message 421); the problems
  // before it were kept.
  bool Malformed = false;
};

// The menu of a textbook text; false when its format number is not 1.
bool ParseTextbookMenu(std::string_view text, TextbookRec& book);

// The problems of chapter Chapter (1 the first) of a textbook text.
TextbookChapterRec ParseTextbookChapter(std::string_view text, int32_t chapter);

// A document or help file named in Textbook: '\' and '/' separate folders; a
// name starting with either, or with a drive like "X:", is taken as it is,
// any other lies in the textbook's folder.
std::filesystem::path TextbookRelativeFile(const std::filesystem::path& textbook, const std::string& name);
