// The help book's sections, for its index and its search: every heading
// with an anchor on the book's pages, with the plain text under it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct BookSectionRec {
  std::string Page;    // relative to the program's folder
  std::string Anchor;  // the heading's anchor
  std::string Title;   // the heading's text (UTF-8)
  std::string PageTitle;  // the text of the page's first heading
  std::string Text;    // what follows up to the next heading, without markup
};

// The sections of ZOL.HTM and of the pages under help/ of Folder, page by
// page in name order.
std::vector<BookSectionRec> ReadBookSections(const std::filesystem::path& folder);

// The sections of one page's HTML.
std::vector<BookSectionRec> PageSections(const std::string& page, const std::string& html);

// The sections in which every word of Words occurs (in the title or the
// text, letter case aside), those with a word in their title first.
std::vector<const BookSectionRec*> SearchBook(const std::vector<BookSectionRec>& sections, const std::string& words);

// HTML as plain text: tags dropped, the common entities decoded, runs of
// white space made one blank.
std::string PlainText(const std::string& html);
