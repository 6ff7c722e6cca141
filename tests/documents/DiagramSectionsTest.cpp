// The diagram sections: every kind of entry made from a diagram and read
// back, the document saved and reopened with its diagram, and damaged
// sections refused.
#include "documents/DiagramSections.h"

#include <gtest/gtest.h>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramEditing.h"
#include "documents/ByteCursor.h"
#include "documents/CarriedSections.h"
#include "documents/DocumentCodec.h"
#include "documents/DocumentFiles.h"
#include "foundation/BinaryIO.h"
#include "tests/documents/ProblemDocumentFixture.h"

namespace {

DocumentHeaderRec Header(Extended version) {
  DocumentHeaderRec header;
  header.version = version + 0.0001L;
  return header;
}

class DiagramSectionsTest : public ProblemDocumentTest {
 protected:
  void SetUp() override {
    ProblemDocumentTest::SetUp();
    TheDiagram() = DiagramContent{};
  }
  void TearDown() override {
    TheDiagram() = DiagramContent{};
    ProblemDocumentTest::TearDown();
  }

  // A text, a drop-down input of three strings, an input of D, a hot area
  // whose window holds a rectangle, and a link button to it.
  void BuildDiagram(DiagramContent& content, int16_t d) {
    DiagramText& text = NewDiagramText(content, kPlainText, "Pipe flow", 0, 0);
    text.Hidden = 0;
    text.Rect = {10, 20, 90, 35};
    text.TextColor = 0x123456;
    DiagramText& choice = NewDiagramText(content, kInputField, "", 0, 0);
    choice.Hidden = 0;
    choice.Variable = d;
    choice.DropDown = std::make_unique<TDropDownRec>();
    choice.DropDown->Strings = {"water", "air", "oil // x=1"};
    choice.DropDown->Selected = 1;
    DiagramText& input = NewDiagramText(content, kInputField, "?", 0, 0);
    input.Hidden = 0;
    input.Variable = d;
    content.HotAreas.push_back(HotAreaRec{"Pump", 100, 100, 160, 140, nullptr, 1, 0});
    DiagramWindowRec& child = content.Window(1);
    child.Home = {400, 300, true, "Home", 60, 25, false};
    child.Up = {0, 0, true, "Back", 60, 25, false};
    child.HelpFile = "pump.txt";
    child.Help = {5, 5, true, "About", 50, 25, true};
    DrawObject& box = NewDrawObject(content, 1, kObjectRectangle);
    box.X1 = 10, box.Y1 = 10, box.X2 = 60, box.Y2 = 40;
    DiagramButtonRec link;
    link.Type = kLinkButton;
    link.LinkKind = kLinkChildWindow;
    link.Target = "1";
    link.Caption = "Pump";
    link.ImageIndex = 4;
    link.ShowPicture = true;
    link.Width = 70;
    content.Buttons.push_back(link);
    DiagramWindowRec& main = content.Window(0);
    main.Calculate = {200, 10, true, "Solve it", 80, 25, true};
    main.CalculateAction = 1;
    main.CalculateTable = 2;
    main.SkipConfirmations = true;
    main.Save = {10, 300, true, "Save", 50, 25, false};
  }

  static std::string Encoded(const DiagramCarryRec& carry) {
    CarriedSectionsRec carried;
    carried.diagramKept = true;
    carried.diagram = carry;
    ByteWriter out;
    EncodeDiagram(out, carried, DocumentLayout::Current);
    EncodeStringConstants(out, carried);
    EncodeDiagramObjects(out, carried, DocumentLayout::Current);
    return out.bytes;
  }
  static bool Decoded(const std::string& bytes, DiagramCarryRec& carry) {
    ByteReader in(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    CarriedSectionsRec carried;
    std::vector<std::string> lines;
    const DocumentHeaderRec header = Header(6.111L);
    if (!DecodeDiagram(in, header, carried) || !DecodeStringConstants(in, carried, lines) ||
        !DecodeDiagramObjects(in, header, carried) || in.left() != 0)
      return false;
    carry = carried.diagram;
    return true;
  }
};

TEST_F(DiagramSectionsTest, EveryEntryReadsBackAsItWasWritten) {
  const int16_t d = static_cast<int16_t>(NewVariable("D"));
  MainProblem->Variables[static_cast<size_t>(d)]->Value = 0.1L;
  MainProblem->Variables[static_cast<size_t>(d)]->Style = 1;
  MainProblem->Variables[static_cast<size_t>(d)]->Digits = 3;
  DiagramContent content;
  BuildDiagram(content, d);
  const DiagramCarryRec carry = WriteDiagramSections(content, "pipe.zol");
  // Three of the main window, three items and three allowed strings, three of
  // the area, the button and two Help entries.
  ASSERT_EQ(carry.entries.size(), 15u);
  EXPECT_EQ(carry.objects.size(), 1u);

  DiagramCarryRec decoded;
  ASSERT_TRUE(Decoded(Encoded(carry), decoded));
  DiagramContent read;
  ReadDiagramSections(decoded, Header(6.111L), read);

  ASSERT_EQ(read.Texts.size(), 3u);
  EXPECT_EQ(read.Texts[0]->Text, "Pipe flow");
  EXPECT_EQ(read.Texts[0]->TextColor, 0x123456u);
  EXPECT_EQ(read.Texts[0]->Rect.Left, 10);
  EXPECT_EQ(read.Texts[0]->Rect.Right, kNotMeasured);
  ASSERT_NE(read.Texts[1]->DropDown, nullptr);
  EXPECT_EQ(*read.Texts[1]->DropDown, *content.Texts[1]->DropDown);
  EXPECT_EQ(read.Texts[1]->Variable, d);
  EXPECT_EQ(read.Texts[2]->Text, "0.100");  // the variable's value, not the stored text
  ASSERT_EQ(read.HotAreas.size(), 1u);
  EXPECT_EQ(read.HotAreas[0].Name, "Pump");
  EXPECT_EQ(read.HotAreas[0].Right, 160);
  const DiagramWindowRec& child = read.Window(1);
  EXPECT_EQ((std::array{child.Home.Left, child.Home.Top, child.Home.Width}), (std::array{400, 300, 60}));
  EXPECT_EQ(child.Up.Caption, "Back");
  EXPECT_EQ(child.HelpFile, "pump.txt");
  EXPECT_TRUE(child.Help.Visible);
  EXPECT_TRUE(child.Help.ShowPicture);
  ASSERT_EQ(read.Objects.size(), 1u);
  EXPECT_EQ(read.Objects[0]->OwnerWindow, 1);
  EXPECT_EQ(read.Objects[0]->X2, 60);
  ASSERT_EQ(read.Buttons.size(), 1u);
  EXPECT_EQ(read.Buttons[0], content.Buttons[0]);
  const DiagramWindowRec& main = read.Window(0);
  EXPECT_EQ(main.Calculate.Caption, "Solve it");
  EXPECT_EQ((std::array{main.Calculate.Left, main.Calculate.Width, main.CalculateAction, main.CalculateTable}),
            (std::array{200, 80, 1, 2}));
  EXPECT_TRUE(main.SkipConfirmations);
  EXPECT_TRUE(main.Calculate.ShowPicture);
  EXPECT_TRUE(main.Save.Visible);
  EXPECT_FALSE(main.Load.Visible);
  // What was read is written and read again unchanged (sides still to be
  // measured and the fields' shown values are the reader's own).
  const DiagramCarryRec again = WriteDiagramSections(read, "pipe.zol");
  EXPECT_EQ(again.entries.size(), carry.entries.size());
  DiagramContent twice;
  ReadDiagramSections(again, Header(6.111L), twice);
  EXPECT_EQ(Encoded(WriteDiagramSections(twice, "pipe.zol")), Encoded(again));
}

TEST_F(DiagramSectionsTest, ReadingAppliesTheRulesOfTheFile) {
  DiagramContent content;
  content.HotAreas.push_back(HotAreaRec{"A", 0, 0, 9, 9, nullptr, 1, 0});
  content.HotAreas.push_back(HotAreaRec{"B", 0, 0, 9, 9, nullptr, 1, 1});
  NewDiagramText(content, kPlainText, "a\\nb", 0, 0).Hidden = 0;
  DiagramButtonRec print;
  print.Type = kPrintButton;
  print.OwnerWindow = 3;  // beyond the two windows
  content.Buttons.push_back(print);
  print.OwnerWindow = 2;
  content.Buttons.push_back(print);
  ObjectPictureRec picture{"png", "PNGBYTES"};
  content.Window(2).Picture = std::make_shared<ObjectPictureRec>(picture);
  content.Window(2).OriginX = 7;
  const DiagramCarryRec carry = WriteDiagramSections(content, "my.doc.zol");
  // Two areas, each three entries, and one picture entry.
  EXPECT_EQ(carry.entries.size(), 3u + 1 + 7 + 2 + 3);
  const DiagramPieceRec& pictureEntry = carry.entries[9];
  EXPECT_EQ(GetInt16(pictureEntry.head.data() + 61), -2);
  EXPECT_EQ(std::string(pictureEntry.head.begin() + 76, pictureEntry.head.end()), "MY_2.WMF");

  struct Case {
    Extended version;
    std::string text;
  };
  for (const Case& c : {Case{6.0L, "a\\b"}, Case{6.111L, "a\\nb"}}) {
    DiagramContent read;
    ReadDiagramSections(carry, Header(c.version), read);
    EXPECT_EQ(read.Texts[0]->Text, c.text);
    ASSERT_EQ(read.Buttons.size(), 1u);
    EXPECT_EQ(read.Buttons[0].OwnerWindow, 2);
    EXPECT_EQ(read.HotAreas[1].SitsOn, 1);
    EXPECT_EQ(read.Window(2).ParentWindow, 1);
    // The background picture became a picture object of its window.
    ASSERT_EQ(read.Objects.size(), 1u);
    EXPECT_EQ(read.Objects[0]->Kind, kObjectPicture);
    EXPECT_EQ(read.Objects[0]->OwnerWindow, 2);
    EXPECT_EQ(read.Objects[0]->X1, 7);
    EXPECT_EQ(*read.Objects[0]->Picture, picture);
  }
}

TEST_F(DiagramSectionsTest, ADocumentKeepsItsDiagramAndRefusesADamagedOne) {
  window.text = "D = 0.2\r\n";
  const int16_t d = static_cast<int16_t>(NewVariable("D"));
  VariableRec& var = *MainProblem->Variables[static_cast<size_t>(d)];
  var.Value = var.Guess = 0.2L;
  var.Style = 1;
  var.Digits = 3;
  BuildDiagram(TheDiagram(), d);
  const std::string bytes = EncodeDocument(CaptureDocument(true), DocumentLayout::Current);
  ASSERT_TRUE(OpenDocument(Write("pipe.zol", bytes)));
  EXPECT_EQ(TheDiagram().HotAreas.size(), 1u);
  ASSERT_EQ(TheDiagram().Texts.size(), 3u);
  EXPECT_EQ(TheDiagram().Texts[2]->Text, "0.200");
  EXPECT_EQ(TheDiagram().Buttons.size(), 1u);
  // Kept variable numbers: the fields' variable stays D.
  EXPECT_EQ(TheDiagram().Texts[2]->Variable, d);

  DocumentImageRec image;
  DocumentFailureRec failure;
  ASSERT_TRUE(DecodeDocument(bytes, image, failure));
  // The text entry's stored string length (the fourth entry) made too long.
  size_t at = image.sectionStarts[7] + 4 + 2;
  for (int e = 0; e < 3; ++e) at += 76 + static_cast<uint8_t>(bytes[at + 75]);
  for (const int16_t length : {int16_t{300}, int16_t{20000}}) {
    std::string damaged = bytes;
    PutInt16(reinterpret_cast<uint8_t*>(damaged.data()) + at + 73, length);
    EXPECT_FALSE(DecodeDocument(damaged, image, failure)) << length;
  }
}

}  // namespace
