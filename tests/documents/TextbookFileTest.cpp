// Reading textbook files: the chapter menu and the problems of a chapter.
#include "documents/TextbookFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kBook =
    "Heat Transfer\r\n1\r\nA textbook\r\nof problems\r\nin two chapters\r\n"
    ">not a chapter\r\n"
    "  >Conduction\r\n"
    "wall|wall.zol|wall.htm|x|\r\n"
    "; a remark\r\n\r\n"
    "fin|sub\\fin.zol|\r\n"
    ">Convection\r\n"
    "pipe|pipe.zol|\r\n"
    "plate|plate.zol\r\n"
    "after|after.zol|\r\n";

std::vector<std::string> Names(const TextbookChapterRec& chapter) {
  std::vector<std::string> names;
  for (const TextbookProblemRec& problem : chapter.Problems) names.push_back(problem.Name);
  return names;
}

TEST(TextbookFile, MenuListsTheChaptersFromLineSeven) {
  TextbookRec book;
  ASSERT_TRUE(ParseTextbookMenu(kBook, book));
  EXPECT_EQ(book.Caption, "Heat Transfer");
  EXPECT_EQ(book.Chapters, (std::vector<std::string>{"Conduction", "Convection"}));

  for (const char* text : {"Book\r\n2\r\n", "Book\r\n", "", "Book\r\none\r\n"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ParseTextbookMenu(text, book));
  }
}

TEST(TextbookFile, ChapterListsItsProblemsUntilAMalformedLine) {
  const TextbookChapterRec first = ParseTextbookChapter(kBook, 1);
  EXPECT_EQ(first.Titles[0], "A textbook");
  EXPECT_EQ(first.Titles[2], "in two chapters");
  EXPECT_EQ(Names(first), (std::vector<std::string>{"wall", "fin"}));
  EXPECT_EQ(first.Problems[0].Document, "wall.zol");
  EXPECT_EQ(first.Problems[0].Help, "wall.htm");
  EXPECT_EQ(first.Problems[1].Help, "");
  EXPECT_FALSE(first.Malformed);

  // "plate|plate.zol" lacks its second "|": the problems before it stay.
  const TextbookChapterRec second = ParseTextbookChapter(kBook, 2);
  EXPECT_EQ(Names(second), std::vector<std::string>{"pipe"});
  EXPECT_TRUE(second.Malformed);

  for (int32_t chapter : {0, 3}) EXPECT_TRUE(ParseTextbookChapter(kBook, chapter).Problems.empty());
}

TEST(TextbookFile, ProblemFilesLieBesideTheTextbookUnlessAbsolute) {
  const std::filesystem::path book = "/tb/BOOK.TXB";
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {
      {"CH2\\P1.ZOL", "/tb/CH2/P1.ZOL"},
      {"ch2/p1.zol", "/tb/ch2/p1.zol"},
      {"/x/X.ZOL", "/x/X.ZOL"},
      {"\\x\\X.ZOL", "/x/X.ZOL"},
      {"D:\\X.ZOL", "D:/X.ZOL"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextbookRelativeFile(book, c.name), c.file) << c.name;
}

}  // namespace
