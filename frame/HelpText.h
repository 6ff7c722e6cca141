// What the help window shows: the help of a library item (one topic of a text
// file that holds many, or a whole text file; an HTML page or a help-system
// file goes elsewhere), or the listing of a file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct HelpRequestRec {
  std::filesystem::path HelpFile;
  std::string HelpTopic;     // the item's name in upper case, or the file's name for a listing
  bool TopicInFile = false;  // the topic's text starts on a "{$" line and ends at the next "}"
  bool JoinLines = false;    // a topic's lines are joined into paragraphs
};

enum class HelpOutcome {
  kText,      // Text goes into the window
  kHtml,      // the page Outside opens in the user's viewer
  kHelpFile,  // a file of another platform's help system: nothing to show here
  kError,     // Text is the message of an error box
  kNone,      // the window keeps its text
};

struct HelpTextRec {
  HelpOutcome outcome = HelpOutcome::kNone;
  std::string caption;
  std::string text;  // ZOL text, CR LF line ends
  std::filesystem::path outside;
};

// The largest text the window takes.
inline constexpr size_t kHelpTextLimit = 0x30000;

HelpTextRec ComposeHelpText(const HelpRequestRec& request);
HelpTextRec ComposeListing(const HelpRequestRec& request);
