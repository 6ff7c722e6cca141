// A document as rich as users make them, built by solving its equations and
// tables: saved, opened and saved again, the second file is the first byte
// for byte, and everything opened is what was saved.
#include <gtest/gtest.h>

#include <string>

#include "documents/DocumentCodec.h"
#include "documents/DocumentFiles.h"
#include "documents/DocumentState.h"
#include "tests/documents/RichDocumentFixture.h"

namespace {

TEST_F(RichDocumentTest, SaveOpenSaveGivesTheSameBytesAndEveryValueBack) {
  SolveEverything();
  ASSERT_FALSE(HasFatalFailure());
  Describe();
  Plot();
  Draw();
  const fs::path first = root / "rich.zol", second = root / "again.zol";
  ASSERT_TRUE(SaveDocument(first, false, false, false));
  const std::string saved = State(window.EquationsText());
  ASSERT_EQ(TableState.RowsPerKind[kLookupTable], 32767);

  Reset();
  TheDiagram() = DiagramContent{};
  UnitSettings = UnitSettingsRec{};
  UncertaintySettings = UncertaintySettingsRec{};
  ASSERT_TRUE(OpenDocument(first));
  EXPECT_EQ(State(window.EquationsText()), saved);
  EXPECT_EQ(ThePlotWindow().TabIndex, kShownPlotTab);
  ASSERT_TRUE(SaveDocument(second, false, false, false));
  const std::string bytes = Read(first);
  EXPECT_TRUE(Read(second) == bytes) << "the second save differs";
  // The save lets each table go once it is written; the bytes are those of
  // an image kept whole.
  const DocumentImageRec kept = CaptureDocument(false);
  EXPECT_TRUE(EncodeDocument(kept, DocumentLayout::Current) == bytes) << "a kept image encodes differently";
  EXPECT_EQ(kept.tables[1].tables[0].section.columns.front().values.size(), 32767u);

  // Every section is there to be read back.
  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(bytes, image, failure));
  for (const TableGroupRec& group : image.tables) EXPECT_EQ(group.tables.size(), 1u);
  EXPECT_EQ(image.tables[1].tables[0].section.rows, 32767);
  EXPECT_EQ(image.carried.plots.size(), 5u);
  EXPECT_EQ(image.modules.size(), 1u);
  EXPECT_EQ(image.uncertainties.size(), 1u);
}

// The runs of a table solved last, their solution shown in no window, are
// the document's solution when it opens again; saved once more, it is the
// same file.
TEST_F(RichDocumentTest, TheSolutionOfTheLastRunOpensWithTheDocument) {
  SolveEverything();
  ASSERT_FALSE(HasFatalFailure());
  Describe();
  Plot();
  ASSERT_TRUE(RunState.SolutionAvailable);
  const fs::path first = root / "runs.zol", second = root / "again.zol";
  ASSERT_TRUE(SaveDocument(first, false, false, false));
  const std::string saved = State(window.EquationsText());

  Reset();
  RunState.SolutionAvailable = false;
  ASSERT_TRUE(OpenDocument(first));
  EXPECT_TRUE(RunState.SolutionAvailable);
  EXPECT_EQ(State(window.EquationsText()), saved);
  ASSERT_TRUE(SaveDocument(second, false, false, false));
  EXPECT_TRUE(Read(second) == Read(first)) << "the second save differs";
}

}  // namespace
