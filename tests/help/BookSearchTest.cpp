// The sections of the help book's pages, by which its index and its search
// find a place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "help/BookSearch.h"

namespace {

const char kPage[] =
    "<html><body><p class=\"nav\">Contents</p>\n"
    "<h1><a name=\"top\"></a>The equations language</h1><p>Intro &amp; more.</p>\n"
    "<h2><a name=\"arrays\"></a>Arrays</h2><p>X[1..5] in a DUPLICATE loop,\n  &lt;subscripts&gt;.</p>\n"
    "<h2 class=\"x\"><a name=\"duplicate\"></a>DUPLICATE</h2><pre>DUPLICATE k=1,3\nEND</pre>\n"
    "<h3>No anchor, no section</h3><p>tail</p></body></html>";

TEST(BookSearch, EachAnchoredHeadingStartsASection) {
  const std::vector<BookSectionRec> sections = PageSections("help/language.htm", kPage);
  ASSERT_EQ(sections.size(), 3u);
  EXPECT_EQ(sections[0].Anchor, "top");
  EXPECT_EQ(sections[0].Title, "The equations language");
  EXPECT_EQ(sections[0].Text, "Intro & more.");
  EXPECT_EQ(sections[1].Title, "Arrays");
  EXPECT_EQ(sections[1].Text, "X[1..5] in a DUPLICATE loop, <subscripts>.");
  EXPECT_EQ(sections[2].Anchor, "duplicate");
  // A heading without an anchor belongs to the section before it.
  EXPECT_EQ(sections[2].Text, "DUPLICATE k=1,3 END No anchor, no section tail");
  EXPECT_EQ(sections[2].Page, "help/language.htm");
  EXPECT_EQ(sections[2].PageTitle, "The equations language");
}

TEST(BookSearch, FindsSectionsWithEveryWordTitlesFirst) {
  const std::vector<BookSectionRec> sections = PageSections("p.htm", kPage);
  struct Case {
    const char* words;
    std::vector<std::string> anchors;
  } cases[] = {
      {"duplicate", {"duplicate", "arrays"}},
      {"DUPLICATE loop", {"arrays"}},
      {"arrays intro", {}},
      {"  ", {}},
      {"subscripts", {"arrays"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> found;
    for (const BookSectionRec* section : SearchBook(sections, c.words)) found.push_back(section->Anchor);
    EXPECT_EQ(found, c.anchors) << c.words;
  }
}

}  // namespace
