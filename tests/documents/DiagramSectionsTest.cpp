// The diagram sections: every kind of entry made from a diagram and read
// back, the document saved and reopened with its diagram, the diagrams of
// older versions' files, and damaged sections refused.
#include "documents/DiagramSections.h"

#include <gtest/gtest.h>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramEditing.h"
#include "foundation/ByteCursor.h"
#include "documents/CarriedSections.h"
#include "documents/DocumentCodec.h"
#include "documents/DocumentFiles.h"
#include "foundation/BinaryIO.h"
#include "foundation/DrawingFonts.h"
#include "tests/documents/ProblemDocumentFixture.h"

namespace {

DocumentHeaderRec VersionHeader(Extended version) {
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
    const DocumentHeaderRec header = VersionHeader(6.111L);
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
  ReadDiagramSections(decoded, VersionHeader(6.111L), read);

  ASSERT_EQ(read.Texts.size(), 3u);
  EXPECT_EQ(read.Texts[0]->Text, "Pipe flow");
  EXPECT_EQ(read.Texts[0]->TextColor, 0x123456u);
  // The whole place as stored, measured right and bottom too: a job that
  // never draws saves what it read.
  EXPECT_EQ(read.Texts[0]->Rect, (DiagramRectRec{10, 20, 90, 35}));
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
  ReadDiagramSections(again, VersionHeader(6.111L), twice);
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
    ReadDiagramSections(carry, VersionHeader(c.version), read);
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
  window.SetEquationsText("D = 0.2\r\n");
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

// Which child windows stood open at the save is kept in the spare byte 51 of
// each area's entry, and nowhere else; a document read and saved again, where
// no window can be asked, writes back what it brought.
TEST_F(DiagramSectionsTest, ChildWindowsOpenAtTheSaveAreMarkedInTheirAreaEntries) {
  const struct Case {
    const char* name;
    bool first, second;
  } cases[] = {{"None", false, false}, {"First", true, false}, {"Second", false, true}, {"Both", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TheDiagram() = DiagramContent{};
    window.SetEquationsText("x = 1\r\n");
    TheDiagram().HotAreas.push_back(HotAreaRec{"Pump", 10, 10, 60, 40, nullptr, 1, 0});
    TheDiagram().HotAreas.push_back(HotAreaRec{"Valve", 70, 10, 120, 40, nullptr, 1, 1});
    TheDiagram().Window(1).OpenAtSave = c.first;
    TheDiagram().Window(2).OpenAtSave = c.second;
    const std::string bytes = EncodeDocument(CaptureDocument(false), DocumentLayout::Current);

    const DiagramCarryRec carry = WriteDiagramSections(TheDiagram(), "pump.zol");
    std::vector<int> marks;
    for (const DiagramPieceRec& piece : carry.entries) {
      for (size_t at = 51; at <= 54; ++at)
        if (GetInt16(piece.head.data() + 61) < 0) marks.push_back(piece.head[at]);
    }
    // Area, navigation and picture entries: only an area's byte 51 is set.
    const std::vector<int> expected = {c.first, 0, 0, 0, 0, 0, 0, 0, c.second, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(marks, expected);

    ASSERT_TRUE(OpenDocument(Write("pump.zol", bytes)));
    ASSERT_EQ(TheDiagram().HotAreas.size(), 2u);
    EXPECT_EQ(TheDiagram().Window(1).OpenAtSave, c.first);
    EXPECT_EQ(TheDiagram().Window(2).OpenAtSave, c.second);
    EXPECT_TRUE(EncodeDocument(CaptureDocument(false), DocumentLayout::Current) == bytes);
  }
}

// A solve with the diagram window closed leaves its output fields showing
// older values until the window paints them: the document stores what the
// variables hold either way.
TEST_F(DiagramSectionsTest, AFieldStoresItsVariablesValueWhetherOrNotItWasPainted) {
  window.SetEquationsText("D = 0.2\r\n");
  const int16_t d = static_cast<int16_t>(NewVariable("D"));
  VariableRec& var = *MainProblem->Variables[static_cast<size_t>(d)];
  var.Value = var.Guess = 0.2L;
  BuildDiagram(TheDiagram(), d);
  DiagramText& output = NewDiagramText(TheDiagram(), kOutputField, "", 0, 0);
  output.Variable = d;
  output.Value = 0.2L;
  const std::string painted = EncodeDocument(CaptureDocument(false), DocumentLayout::Current);
  for (const auto& item : TheDiagram().Texts)
    if (IsDiagramField(*item) && item->DropDown == nullptr) item->Value = 1;
  EXPECT_TRUE(EncodeDocument(CaptureDocument(false), DocumentLayout::Current) == painted);
}

// The head of a hand-made entry: int16 fields poked at their offsets.
struct EntryHead {
  std::array<uint8_t, 75> bytes{};
  EntryHead& At(size_t at, int32_t value) {
    PutInt16(bytes.data() + at, static_cast<int16_t>(value));
    return *this;
  }
  EntryHead& Byte(size_t at, uint8_t value) {
    bytes[at] = value;
    return *this;
  }
};

// The diagram sections of a file of Version, made by hand as such a file
// holds them: a main window entry from 4.81, a text coloured by number (and
// by its colour words from 5.15), a drop-down input of variable 1 whose
// strings are the string constants "air" and "water // x=1,5" (from 4.815 its
// own hidden entries), a hot area with tool bar and picture entry (the
// picture follows from 5.5), a plot button, and from 4.43 a line object.
// Entries hold NUL-terminated text with trailing bytes before 4.202. From
// 5.5 the entries are all a writer puts there, in its order: the Save and
// Load Inputs entries, the area's navigation and window entries, and the
// Help entries of both windows.
std::string OlderDiagramSections(Extended version) {
  auto from = [&](Extended gate) { return version + 0.0001L >= gate; };
  ByteWriter out;
  std::vector<std::pair<EntryHead, std::string>> entries;
  auto entry = [&](EntryHead head, const std::string& text) { entries.emplace_back(head, text); };
  const bool whole = from(5.5L);
  if (from(4.81L)) entry(EntryHead{}.Byte(0, 3).At(19, 200).At(27, 100).At(29, 5).Byte(50, 1), "Go");
  if (whole) {
    entry(EntryHead{}.Byte(0, 5), "Save");
    entry(EntryHead{}.Byte(0, 8), "Load");
  }
  entry(EntryHead{}.At(19, 10).At(21, 20).At(23, 90).At(25, 35).At(39, 1).At(27, 0xDDEE).At(29, 0xCC).At(31, 0x2233)
            .At(33, 0x11),
        "Flow");
  EntryHead choice = EntryHead{}.Byte(0, 1).At(1, 1).At(3, 1).At(5, 1);
  if (from(4.815L)) {
    entry(choice.At(65, 2), "1");
    entry(EntryHead{}.At(19, -100).Byte(67, 1), "air");
    entry(EntryHead{}.At(19, -100).Byte(67, 1), "water // x=1,5");
  } else {
    entry(choice, "2 1");
  }
  entry(EntryHead{}.At(19, 100).At(21, 100).At(23, 160).At(25, 140).Byte(50, 1).At(55, 200).At(57, 7).At(61, -1)
            .Byte(68, 1),
        "Pump");
  if (whole) entry(EntryHead{}.At(61, -3), "Home\x01Up");
  entry(EntryHead{}.At(27, 7).At(29, 8).At(61, -2), "PUMP_1.WMF");
  if (whole) entry(EntryHead{}.Byte(0, 3).At(61, 1), "Calculate");
  entry(EntryHead{}.Byte(0, 4).At(1, 1).At(19, 5).At(21, 5).At(23, 65).At(25, 30).At(47, 1).Byte(50, 1), "Plot");
  if (whole) {
    entry(EntryHead{}.Byte(0, 6), "Help\x01");
    entry(EntryHead{}.Byte(0, 6).At(61, 1), "Help\x01");
  }

  out.I32(0);  // no main picture
  out.I16(static_cast<int16_t>(entries.size()));
  for (auto& [head, text] : entries) {
    // A hidden string's block holds one byte more than its string.
    const int32_t extra = head.bytes[67] == 1 ? 1 : 0;
    head.At(73, static_cast<int32_t>(text.size()) + (from(4.202L) ? extra : 3));
    out.Raw(head.bytes.data(), head.bytes.size());
    if (from(4.202L)) {
      out.U8(static_cast<uint8_t>(text.size()));
      out.Raw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
      if (extra) out.U8(0);
    } else {
      out.Raw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
      out.Raw(reinterpret_cast<const uint8_t*>("\0xyz"), 4);
    }
    if (from(5.5L) && GetInt16(head.bytes.data() + 61) == -2) {
      const std::string picture = std::string("png\0", 4) + "\x89PNG\r\n\x1A\nDATA";
      out.I32(16);
      out.Raw(std::vector<uint8_t>(8, 0));
      out.I32(static_cast<int32_t>(picture.size()));
      out.Raw(reinterpret_cast<const uint8_t*>(picture.data()), picture.size());
    }
  }
  if (from(4.42L)) {
    const std::string lines = "air\r\nwater // x=1,5\r\n";
    out.I32(static_cast<int32_t>(lines.size() + 1));
    out.Raw(reinterpret_cast<const uint8_t*>(lines.c_str()), lines.size() + 1);
  }
  if (from(4.43L)) {
    std::vector<uint8_t> line(from(5.5L) ? 115 : 67, 0);
    PutInt16(line.data() + 9, 30);
    PutInt32(line.data() + 13, 0x0000FF);
    // Before 5.042 the colours were colour numbers in reserved words.
    if (!from(5.042L)) {
      PutInt16(line.data() + 3, 2);
      PutInt16(line.data() + 63, 6);
    }
    line[53] = 1;
    PutInt16(line.data() + 59, 7);
    out.I16(1);
    out.Raw(line);
  }
  return out.bytes;
}

// Document Base, saved in the layout of VersionHeader's version, as a file of VersionHeader
// with Sections in place of its diagram sections.
std::string WithDiagramSections(const std::string& base, const std::string& header, const std::string& sections) {
  DocumentImageRec image;
  DocumentFailureRec failure;
  EXPECT_TRUE(DecodeDocument(base, image, failure));
  std::vector<uint8_t> text(16);
  PutShortString(text.data(), header, 15);
  const std::string head(text.begin(), text.end());
  // The sections after the diagram's that a file of the header's version
  // holds: routine modules, uncertainties, custom colours.
  DocumentHeaderRec version;
  DecodeDocumentHeader(head, version);
  const std::vector<size_t>& at = image.sectionStarts;
  const size_t end = !version.From(4.6L) ? at[10] : !version.From(4.617L) ? at[11] : !version.From(5.042L) ? at[12] : at[13];
  return head + base.substr(16, at[7] - 16) + sections + base.substr(at[10], end - at[10]);
}

TEST_F(DiagramSectionsTest, OlderFilesDiagramsAreReadByTheirVersions) {
  window.SetEquationsText("fluid$ = 'air'\r\n");
  Add("fluid$", 1);
  const std::string base = EncodeDocument(CaptureDocument(false), DocumentLayout::Older);
  const std::string current = EncodeDocument(CaptureDocument(false), DocumentLayout::Current);
  // The picture file in other letter case than the entry names it.
  const std::string png = "\x89PNG\r\n\x1A\nDATA";
  Write("pump_1.wmf", png);
  struct CaseRec {
    Extended version;
    const char* header;
    std::string caption;  // the main window's Calculate button
    int32_t toolBar;      // the main window's tool bar left; shown when not 15
    uint32_t textColour, fillColour;
    std::vector<std::string> strings;
    size_t objects;
    int16_t arrowSize;
  };
  const uint32_t blue = ColorRefByNumber(1);
  const std::vector<std::string> both = {"water // x=1,5", "air"};
  for (const CaseRec& c : {
           CaseRec{4.2L, "X4.2", "Calculate", 15, blue, 0xFFFFFF, {}, 1, 0},
           CaseRec{4.5L, "X4.5", "Calculate", 15, blue, 0xFFFFFF, both, 2, 3},
           CaseRec{4.9L, "X4.9", "Go", 100, blue, 0xFFFFFF, {"air", "water // x=1,5"}, 2, 3},
           CaseRec{5.182L, "X5.182", "Go", 100, 0x112233, 0xCCDDEE, {"air", "water // x=1,5"}, 2, 7},
           CaseRec{5.5L, "X5.5,", "Go", 100, 0x112233, 0xCCDDEE, {"air", "water // x=1.5"}, 2, 7}}) {
    SCOPED_TRACE(c.header);
    const std::string bytes =
        WithDiagramSections(c.version < 5.5L ? base : current, c.header, OlderDiagramSections(c.version));
    ASSERT_TRUE(OpenDocument(Write("pump.zol", bytes))) << ErrParam[1];
    EXPECT_TRUE(platform.boxes.empty()) << "nothing of the diagram is left out";
    const DiagramContent& read = TheDiagram();
    const DiagramWindowRec& main = read.Windows.at(0);
    EXPECT_EQ(main.Calculate.Caption, c.caption);
    EXPECT_EQ(main.ToolBar.Left, c.toolBar);
    EXPECT_EQ(main.ToolBar.Visible, c.toolBar != 15);
    ASSERT_EQ(read.Texts.size(), 2u);
    EXPECT_EQ(read.Texts[0]->Text, "Flow");
    EXPECT_EQ(read.Texts[0]->TextColor, c.textColour);
    EXPECT_EQ(read.Texts[0]->FillColor, c.fillColour);
    ASSERT_NE(read.Texts[1]->DropDown, nullptr);
    EXPECT_EQ(read.Texts[1]->DropDown->Strings, c.strings);
    EXPECT_EQ(read.Texts[1]->Text, c.strings.empty() ? "" : c.strings[1]);
    ASSERT_EQ(read.HotAreas.size(), 1u);
    EXPECT_EQ(read.HotAreas[0].Name, "Pump");
    EXPECT_EQ(read.Windows.at(1).ToolBar.Left, c.toolBar == 15 ? 15 : 200);
    ASSERT_EQ(read.Buttons.size(), 1u);
    EXPECT_EQ(read.Buttons[0].Tag, 1);
    // The child window's picture, from its file before 5.5, at its origin.
    ASSERT_EQ(read.Objects.size(), c.objects);
    EXPECT_EQ(read.Objects[0]->OwnerWindow, 1);
    EXPECT_EQ((std::array{read.Objects[0]->X1, read.Objects[0]->Y1}), (std::array<int16_t, 2>{7, 8}));
    ASSERT_NE(read.Objects[0]->Picture, nullptr);
    EXPECT_EQ(*read.Objects[0]->Picture, (ObjectPictureRec{"png", png}));
    if (c.objects < 2) continue;
    EXPECT_EQ(read.Objects[1]->X2, 30);
    EXPECT_EQ(read.Objects[1]->LineColor, c.version < 5.042L ? ColorRefByNumber(2) : 0x0000FFu);
    EXPECT_EQ(read.Objects[1]->FillColor, c.version < 5.042L ? ColorRefByNumber(6) : 0u);
    EXPECT_EQ(read.Objects[1]->Size, c.arrowSize);
    EXPECT_EQ(read.Objects[1]->SingleArrow, c.arrowSize == 3 ? 1 : 0);
  }

  // Damage in an older file's diagram refuses it as in the current layout:
  // a string block longer than a string, and more objects than bytes.
  window.SetEquationsText("kept");
  for (const Extended version : {4.2L, 4.5L}) {
    std::string sections = OlderDiagramSections(version);
    if (version < 4.3L) {
      PutInt16(reinterpret_cast<uint8_t*>(sections.data()) + 6 + 73, 300);
    } else {
      sections[sections.size() - 67 - 1] = 9;  // 2305 objects
    }
    const std::string header = version < 4.3L ? "X4.2" : "X4.5";
    EXPECT_FALSE(OpenDocument(Write("damaged.zol", WithDiagramSections(base, header, sections)))) << header;
    EXPECT_EQ(window.EquationsText(), "kept");
    ErrCode = 0;
  }
}

TEST_F(DiagramSectionsTest, AnOlderLayoutSaveKeepsChildPicturesInFilesBesideTheDocument) {
  const ObjectPictureRec picture{"png", "\x89PNG\r\n\x1A\nPICTURE"};
  TheDiagram().HotAreas.push_back(HotAreaRec{"Pump", 0, 0, 9, 9, nullptr, 1, 0});
  TheDiagram().Window(1).Picture = std::make_shared<ObjectPictureRec>(picture);
  TheDiagram().Window(1).OriginX = 12;
  MainDocument.DocumentName = root / "pipe.zol";
  ASSERT_TRUE(SaveDocument(root / "pipe.zol", true, false, false));
  EXPECT_EQ(Read(root / "PIPE_1.WMF"), picture.Bytes);

  TheDiagram() = DiagramContent{};
  ASSERT_TRUE(OpenDocument(root / "pipe.zol"));
  ASSERT_EQ(TheDiagram().Objects.size(), 1u);
  EXPECT_EQ(TheDiagram().Objects[0]->OwnerWindow, 1);
  EXPECT_EQ(TheDiagram().Objects[0]->X1, 12);
  EXPECT_EQ(*TheDiagram().Objects[0]->Picture, picture);
  // Without its file the child window has no picture, and that is no error.
  fs::remove(root / "PIPE_1.WMF");
  ASSERT_TRUE(OpenDocument(root / "pipe.zol"));
  EXPECT_TRUE(TheDiagram().Objects.empty());
  EXPECT_EQ(TheDiagram().HotAreas.size(), 1u);
  EXPECT_TRUE(platform.boxes.empty());

  // A picture that cannot be written fails the save before the document is
  // replaced; a name from another system stays in the document's folder.
  const std::string saved = Read(root / "pipe.zol");
  TheDiagram().Window(1).Picture = std::make_shared<ObjectPictureRec>(picture);
  fs::create_directory(root / "PIPE_1.WMF");
  EXPECT_FALSE(SaveDocument(root / "pipe.zol", true, false, false));
  EXPECT_EQ(Read(root / "pipe.zol"), saved);
  EXPECT_EQ(PictureFilePath("/docs", "C:\\pics\\..\\A_1.WMF"), fs::path("/docs/A_1.WMF"));
  EXPECT_TRUE(PictureFilePath("/docs", "..\\..").empty());
}

// A text's line break survives a save in the older layout, whose reader
// takes every "\n" for a backslash; the current layout keeps the text as is.
TEST_F(DiagramSectionsTest, ALineBreakInATextComesBackFromAnOlderLayoutSave) {
  const std::string full = std::string(252, 'x') + "\\n";
  const std::vector<std::string> texts = {"Inlet\\nOutlet", "\\n\\nn", "a\\b \\\\n", full};
  for (const std::string& text : texts) NewDiagramText(TheDiagram(), kPlainText, text, 0, 0).Hidden = 0;
  NewDiagramText(TheDiagram(), kPlainText, "x", 0, 0).Hidden = 0;
  TheDiagram().Texts.back()->Text = std::string(253, 'y') + "\\n";
  for (const bool older : {true, false}) {
    SCOPED_TRACE(older);
    ASSERT_TRUE(SaveDocument(root / "texts.zol", older, false, false));
    ASSERT_TRUE(OpenDocument(root / "texts.zol"));
    ASSERT_EQ(TheDiagram().Texts.size(), texts.size() + 1);
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(TheDiagram().Texts[i]->Text, texts[i]) << i;
    // A break that would pass the 255 characters is left out whole.
    EXPECT_EQ(TheDiagram().Texts.back()->Text, std::string(253, 'y') + (older ? "" : "\\n"));
    TheDiagram().Texts.back()->Text = std::string(253, 'y') + "\\n";
  }
}

}  // namespace
