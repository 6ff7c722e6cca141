// Stored Parametric tables (.PAR): storing the shown table and retrieving
// it as a new table, in the same document or in another.
#include <gtest/gtest.h>

#include "documents/StoredTableFile.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "tests/documents/ProblemDocumentFixture.h"

namespace {

class StoredTableFileTest : public ProblemDocumentTest {
 protected:
  void SetUp() override {
    ProblemDocumentTest::SetUp();
    BuildTables();
    TableFormOf(1)->Bounds = WindowBoundsRec{10, 20, 300, 200};
    MainDocument.DocumentName = root / "pump.zol";
    ASSERT_TRUE(StoreTable(root / "Runs.par"));
    bytes = Read(root / "Runs.par");
  }
  void TearDown() override {
    MainDocument.DocumentName.clear();
    ProblemDocumentTest::TearDown();
  }
  static std::string ColumnName(const TableStore& store, size_t c) {
    const int32_t v = (*store.Columns)[c]->VarNo;
    return VariableOf(*MainProblem, v) != nullptr ? VariableOf(*MainProblem, v)->Name : "";
  }

  std::string bytes;
};

TEST_F(StoredTableFileTest, TheFileNamesVersionDocumentAndPlace) {
  EXPECT_EQ(bytes.substr(0, 6), "\x05" "6.111");
  EXPECT_EQ(bytes.substr(16, 9), "\x08PUMP.ZOL");
  EXPECT_EQ(GetInt32(reinterpret_cast<const uint8_t*>(bytes.data()) + 272), 20);  // top
  EXPECT_EQ(GetInt32(reinterpret_cast<const uint8_t*>(bytes.data()) + 276), 10);  // left
  EXPECT_EQ(bytes.substr(bytes.size() - 40), std::string(40, '\0'));

  // A file that cannot be written is reported, not passed over.
  ErrCode = 0;
  EXPECT_FALSE(StoreTable(root / "nofolder" / "t.par"));
  EXPECT_TRUE(ErrCode > 0 || !platform.boxes.empty());
}

TEST_F(StoredTableFileTest, RetrievedInItsDocumentItAsksNothingAndComesBackWhole) {
  DisposeTableWindows();
  RunState.DocumentSaved = true;
  ASSERT_TRUE(RetrieveParametricTable(root / "Runs.par"));
  EXPECT_TRUE(platform.boxes.empty());
  EXPECT_FALSE(RunState.DocumentSaved);
  const TableStore* runs = TableFormOf(1);
  ASSERT_NE(runs, nullptr);
  EXPECT_EQ(runs->TabTitles(), std::vector<std::string>{"Runs"});
  EXPECT_EQ(runs->Bounds, (WindowBoundsRec{10, 20, 300, 200}));
  ExpectRuns(*runs);
  EXPECT_EQ(ColumnName(*runs, 0), "A");
  EXPECT_EQ(ColumnName(*runs, 1), "B");
  EXPECT_EQ(MainProblem->VariableCount, 2);
}

TEST_F(StoredTableFileTest, AnotherDocumentAsks395AndNoLeavesTheTables) {
  MainDocument.DocumentName = root / "other.zol";
  platform.answers.push_back(kButtonNo);
  EXPECT_FALSE(RetrieveParametricTable(root / "Runs.par"));
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, GetMessageText(kMsgTableFromOtherDocument));
  EXPECT_EQ(TableFormOf(1)->TabTitles(), std::vector<std::string>{"Runs"});
  EXPECT_FALSE(RunState.DocumentSaved);

  // Yes into a problem of fewer variables: placeholders, then the columns' own.
  Reset();
  NewVariable("x");
  platform.answers.push_back(kButtonYes);
  ASSERT_TRUE(RetrieveParametricTable(root / "Runs.par"));
  const TableStore* runs = TableFormOf(1);
  ASSERT_NE(runs, nullptr);
  EXPECT_EQ(ColumnName(*runs, 0), "A");
  EXPECT_EQ(ColumnName(*runs, 1), "B");
  ASSERT_EQ(MainProblem->VariableCount, 4);
  EXPECT_EQ(VariableOf(*MainProblem, 2)->Name, "!2");
}

TEST_F(StoredTableFileTest, ABadFileChangesNothing) {
  std::string badVersion = bytes;
  badVersion[3] = 'x';  // "6.x11"
  // A column names the variable that retrieving it makes when missing: a
  // byte that no variable's name holds (the compiler's marker bytes, the
  // range mark 0xFF among them) refuses the file.
  const size_t nameA = bytes.find("\x03" "A\n");
  ASSERT_NE(nameA, std::string::npos);
  const auto named = [&](char byte) {
    std::string b = bytes;
    b[nameA + 1] = byte;
    return b;
  };
  const struct {
    const char* what;
    std::string bytes;
    size_t damagedAt = 0;  // the byte a refusal names; 0: another failure
  } cases[] = {{"a column named 0xFF", named('\xFF'), nameA + 1},
               {"a column named 0xC0", named('\xC0'), nameA + 1},
               {"a column named 0xC1", named('\xC1'), nameA + 1},
               {"a column named DEL", named('\x7F'), nameA + 1},
               {"cut", bytes.substr(0, 300)},
               {"version no number", badVersion}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DisposeTableWindows();
    RunState.DocumentSaved = true;
    platform.boxes.clear();
    EXPECT_FALSE(RetrieveParametricTable(Write("bad.par", c.bytes)));
    EXPECT_EQ(TableFormOf(1), nullptr);
    EXPECT_TRUE(RunState.DocumentSaved);
    EXPECT_EQ(MainProblem->VariableCount, 2);
    if (c.damagedAt != 0) {
      EXPECT_EQ(ErrCode, kMsgDocumentReadError);
      EXPECT_EQ(ErrParam[1], "(damaged at byte " + std::to_string(c.damagedAt) + ")");
      ErrCode = 0;
    }
  }
  EXPECT_EQ(ErrCode, 0);
  EXPECT_EQ(platform.boxes.size(), 1u);  // the version's file error
}

}  // namespace
