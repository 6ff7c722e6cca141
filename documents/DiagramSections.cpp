#include "documents/DiagramSections.h"

#include <algorithm>
#include <array>

#include "diagram/DiagramContent.h"
#include "diagram/DiagramFields.h"
#include "documents/CarriedSections.h"
#include "foundation/BinaryIO.h"
#include "foundation/DrawingFonts.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/TextFiles.h"
#include "language/ProblemData.h"

namespace fs = std::filesystem;

namespace {

// A picture file is read whole; its size must fit a picture block's count.
constexpr size_t kMaxPictureFileBytes = INT32_MAX;
constexpr uint8_t kWindowEntry = 3, kPlotEntry = 4, kSaveEntry = 5, kHelpEntry = 6, kLinkEntry = 7, kLoadEntry = 8,
                  kPrintEntry = 9;
constexpr char kSplit = '\x01';
// Where an item entry keeps its value.
constexpr size_t kAtItemValue = 9;
// A spare byte of the area entry, beside its window's tool bar flag: 1 when
// the area's window stood open at the save. Readers that know nothing of it
// skip it, and files that never set it open their windows closed as before.
constexpr size_t kAtAreaOpen = 51;

using Head = std::array<uint8_t, kEntryHeadSize>;

void PutRect(Head& h, size_t at, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  PutInt16(h.data() + at, static_cast<int16_t>(left));
  PutInt16(h.data() + at + 2, static_cast<int16_t>(top));
  PutInt16(h.data() + at + 4, static_cast<int16_t>(right));
  PutInt16(h.data() + at + 6, static_cast<int16_t>(bottom));
}
// A button's place (window buttons and diagram buttons alike) as its rect.
template <typename Place>
void PutPlace(Head& h, size_t at, const Place& b) {
  PutRect(h, at, b.Left, b.Top, b.Left + b.Width, b.Top + b.Height);
}
int16_t I16(const uint8_t* h, size_t at) { return GetInt16(h + at); }
template <typename Place>
void GetPlace(const uint8_t* h, size_t at, Place& b) {
  b.Left = I16(h, at);
  b.Top = I16(h, at + 2);
  b.Width = I16(h, at + 4) - b.Left;
  b.Height = I16(h, at + 6) - b.Top;
}

// Head and string block; Length is what the head records at 73.
DiagramPieceRec Piece(Head head, const std::string& text, int32_t length = -1, size_t extra = 0) {
  const std::string cut = text.substr(0, 255);
  PutInt16(head.data() + kAtEntryLength, static_cast<int16_t>(length < 0 ? cut.size() : length));
  DiagramPieceRec piece;
  piece.head.assign(head.begin(), head.end());
  piece.head.push_back(static_cast<uint8_t>(cut.size()));
  piece.head.insert(piece.head.end(), cut.begin(), cut.end());
  piece.head.resize(piece.head.size() + extra, 0);
  return piece;
}

// Picture bytes as stored: our format tag, then the file's bytes; older
// documents' metafile bits have no tag and are kept as they are.
std::string PictureBytes(const ObjectPictureRec& picture) {
  std::string tag = picture.Format.substr(0, 4);
  tag.resize(4, '\0');
  return tag + picture.Bytes;
}
std::shared_ptr<ObjectPictureRec> PictureOf(const uint8_t* p, size_t size) {
  auto picture = std::make_shared<ObjectPictureRec>();
  const std::string bytes(reinterpret_cast<const char*>(p), size);
  for (const char* tag : {"svg", "png", "wmf"}) {
    if (size >= 4 && bytes.compare(0, 4, std::string(tag) + '\0') == 0) {
      picture->Format = tag;
      picture->Bytes = bytes.substr(4);
      return picture;
    }
  }
  picture->Format = "wmf";
  picture->Bytes = bytes;
  return picture;
}

std::vector<uint8_t> PictureBlock(const ObjectPictureRec* picture) {
  std::vector<uint8_t> block(4, 0);
  if (picture == nullptr) return block;
  const std::string bytes = PictureBytes(*picture);
  block.resize(16 + bytes.size(), 0);
  PutInt32(block.data(), 16);
  PutInt32(block.data() + 12, static_cast<int32_t>(bytes.size()));
  std::copy(bytes.begin(), bytes.end(), block.begin() + 16);
  return block;
}
// The picture of a decoded block, or none.
std::shared_ptr<ObjectPictureRec> BlockPicture(const std::vector<uint8_t>& block) {
  if (block.size() < 16 || GetInt32(block.data()) <= 0) return nullptr;
  const size_t size = std::min<size_t>(static_cast<size_t>(std::max(GetInt32(block.data() + 12), 0)), block.size() - 16);
  return PictureOf(block.data() + 16, size);
}

// A picture file holds the picture's own bytes without our tag: a metafile
// from the program that wrote older documents, or what the older layout's
// save wrote of a picture of ours.
std::shared_ptr<ObjectPictureRec> PictureOfFile(std::string bytes) {
  auto picture = std::make_shared<ObjectPictureRec>();
  const size_t first = bytes.find_first_not_of(" \t\r\n");
  if (bytes.compare(0, 8, "\x89PNG\r\n\x1A\n") == 0) picture->Format = "png";
  else if (first != std::string::npos && bytes[first] == '<') picture->Format = "svg";
  else picture->Format = "wmf";
  picture->Bytes = std::move(bytes);
  return picture;
}

// The picture a file before 5.5 names for a child window: found in the
// document's folder in any letter case; none when it is missing or unreadable.
std::shared_ptr<ObjectPictureRec> ReadPictureFile(const fs::path& folder, const std::string& name) {
  if (folder.empty()) return nullptr;
  const fs::path file = PictureFilePath(folder, name);
  fs::path found;
  if (file.empty() || !FindFileOnPath(file, &found)) return nullptr;
  std::string bytes;
  int32_t ioCode = 0;
  if (!ReadFileBytes(found, bytes, ioCode, kMaxPictureFileBytes) || bytes.empty()) return nullptr;
  return PictureOfFile(std::move(bytes));
}

Head WindowHead(const DiagramWindowRec& w, int32_t number) {
  Head h{};
  h[0] = kWindowEntry;
  PutInt16(h.data() + 1, static_cast<int16_t>(w.CalculateAction));
  PutInt16(h.data() + 3, static_cast<int16_t>(w.CalculateTable));
  PutPlace(h, 19, w.Calculate);
  PutPlace(h, 27, w.ToolBar);
  h[50] = w.ToolBar.Visible ? 1 : 0;
  h[51] = w.Calculate.ShowPicture ? 0 : 1;
  PutInt16(h.data() + kAtEntryMarker, static_cast<int16_t>(number));
  h[67] = w.Calculate.Visible ? 0 : 1;
  h[68] = w.SkipConfirmations ? 0 : 1;
  return h;
}

DiagramPieceRec InputsButtonEntry(Head h, uint8_t kind, const ButtonPlaceRec& b) {
  h[0] = kind;
  std::fill(h.begin() + 1, h.begin() + 19, 0);
  PutPlace(h, 19, b);
  PutInt32(h.data() + 35, 0);
  h[67] = b.Visible ? 0 : 1;
  h[68] = 0;
  PutInt32(h.data() + 69, 0);
  return Piece(h, b.Caption);
}

Head AreaHead(const HotAreaRec& area, const DiagramWindowRec& w, int16_t marker) {
  Head h{};
  PutInt16(h.data() + 1, static_cast<int16_t>(area.SitsOn));
  PutInt16(h.data() + 3, -1);
  PutRect(h, 19, area.Left, area.Top, area.Right, area.Bottom);
  PutRect(h, 27, w.Frame.Left, w.Frame.Top, w.Frame.Width, w.Frame.Height);
  h[50] = w.ToolBar.Visible ? 1 : 0;
  h[kAtAreaOpen] = marker == kAreaMarker && w.OpenAtSave ? 1 : 0;
  PutInt16(h.data() + 55, static_cast<int16_t>(w.ToolBar.Left));
  PutInt16(h.data() + 57, static_cast<int16_t>(w.ToolBar.Top));
  PutInt16(h.data() + kAtEntryMarker, marker);
  h[68] = area.Enabled;
  return h;
}

std::string UpperStem(const std::string& name) {
  return UpperCaseText(name.substr(0, name.find('.')));
}

// A text item's line break "\n" in the older layout, whose reader takes every
// "\n" for a backslash: written "\nn", it reads back as "\n". A break that
// would not fit the 255 characters whole is left out.
std::string OlderLayoutText(const std::string& text) {
  std::string written;
  for (size_t at = 0; at < text.size(); ++at) {
    const bool lineBreak = text.compare(at, 2, "\\n") == 0;
    const std::string piece = lineBreak ? "\\nn" : text.substr(at, 1);
    if (written.size() + piece.size() > kMaxShortString) break;
    written += piece;
    if (lineBreak) ++at;
  }
  return written;
}

DiagramPieceRec ItemEntry(const DiagramText& item) {
  const DiagramTextImage image = EncodeDiagramText(item);
  Head h{};
  std::copy(image.begin(), image.begin() + kEntryHeadSize, h.begin());
  // A field stores the value its number variable holds, which is what the
  // document shows, not the one the window last painted: a solve with the
  // window closed leaves that behind.
  const VariableRec* var = IsDiagramField(item) ? DiagramVariable(item.Variable) : nullptr;
  if (var != nullptr && !var->IsString) PutExtended(h.data() + kAtItemValue, var->Value);
  PutInt32(h.data() + 27, static_cast<int32_t>(item.FillColor));
  PutInt32(h.data() + 31, static_cast<int32_t>(item.TextColor));
  const bool dropDown = item.Kind == kInputField && item.DropDown != nullptr;
  PutInt16(h.data() + 65, static_cast<int16_t>(dropDown ? item.DropDown->Strings.size() : 0));
  if (dropDown) PutInt16(h.data() + 3, static_cast<int16_t>(item.DropDown->Selected));
  DiagramPieceRec piece = Piece(h, dropDown ? "1" : item.Text);
  if (item.Kind == kPlainText && item.Text.find("\\n") != std::string::npos)
    piece.olderHead = Piece(h, OlderLayoutText(item.Text)).head;
  return piece;
}

DiagramPieceRec HiddenStringEntry(const std::string& text) {
  Head h{};
  PutInt16(h.data() + 19, -100);
  PutInt32(h.data() + 27, GetInt32(h.data() + 19));
  h[67] = 1;
  const std::string cut = text.substr(0, 254);
  return Piece(h, cut, static_cast<int32_t>(cut.size()) + 1, 1);
}

DiagramPieceRec ButtonEntry(const DiagramButtonRec& b) {
  Head h{};
  std::string text = b.Caption;
  if (b.Type == kPlotButton) {
    h[0] = kPlotEntry;
    PutInt16(h.data() + 1, static_cast<int16_t>(b.Tag));
    PutInt16(h.data() + 47, b.ShowPicture ? 1 : 0);
  } else if (b.Type == kLinkButton) {
    h[0] = kLinkEntry;
    PutInt16(h.data() + 1, static_cast<int16_t>(b.LinkKind));
    PutInt16(h.data() + 47, static_cast<int16_t>(b.ImageIndex));
    text += kSplit + b.Target;
  } else {
    h[0] = kPrintEntry;
    PutInt16(h.data() + 47, b.ShowPicture ? 1 : 0);
  }
  PutInt16(h.data() + 3, static_cast<int16_t>(b.OwnerWindow));
  PutPlace(h, 19, b);
  h[50] = b.Visible ? 1 : 0;
  h[51] = 1;
  return Piece(h, text);
}

// The stored string of an entry; the block is bounded by the decoder. Files
// before 4.202 hold NUL-terminated text in the block instead of a length.
std::string EntryText(const DiagramPieceRec& piece, bool nulTerminated = false) {
  if (piece.head.size() <= kEntryHeadSize) return {};
  const auto block = piece.head.begin() + kEntryHeadSize;
  if (nulTerminated) {
    const auto end = std::find(block, std::min(piece.head.end(), block + 255), uint8_t{0});
    return std::string(block, end);
  }
  const size_t length = std::min<size_t>(*block, piece.head.size() - kEntryHeadSize - 1);
  return std::string(block + 1, block + 1 + static_cast<std::ptrdiff_t>(length));
}

void SplitAt(const std::string& text, std::string& first, std::string& second) {
  const size_t at = text.find(kSplit);
  first = text.substr(0, at);
  second = at == std::string::npos ? std::string() : text.substr(at + 1);
}

void ReadCalculate(const uint8_t* h, DiagramWindowRec& w, const std::string& caption) {
  w.Calculate.Caption = caption;
  w.CalculateAction = I16(h, 1);
  w.CalculateTable = I16(h, 3);
  GetPlace(h, 19, w.Calculate);
  w.Calculate.Visible = h[67] == 0;
  w.SkipConfirmations = h[68] == 0;
  w.Calculate.ShowPicture = h[51] == 0;
}

// The item of an entry with Text, with the colours and places a reader gives
// it. Files before 5.15 kept no colours but the text's colour number.
std::unique_ptr<DiagramText> ReadItem(const DiagramPieceRec& piece, const DocumentHeaderRec& header,
                                      const std::string& text) {
  DiagramTextImage image{};
  std::copy(piece.head.begin(), piece.head.begin() + kEntryHeadSize, image.begin());
  auto item = std::make_unique<DiagramText>(DecodeDiagramText(image));
  const uint8_t* h = piece.head.data();
  item->Text = text;
  item->Movable = 1;
  // The right and bottom stay as stored: the next drawing measures them
  // again, and a run that never draws (a job, a hidden window) saves them as
  // it read them instead of marking them unmeasured.
  if (header.From(5.15L)) {
    item->FillColor = static_cast<uint32_t>(GetInt32(h + 27));
    item->TextColor = static_cast<uint32_t>(GetInt32(h + 31));
  } else {
    item->FillColor = 0xFFFFFF;
    item->TextColor = ColorRefByNumber(item->ColorNumber);
  }
  item->SavedRect = {};
  if (item->Kind == kPlainText && !header.From(6.088L)) {
    for (size_t at = item->Text.find("\\n"); at != std::string::npos; at = item->Text.find("\\n", at + 1))
      item->Text.erase(at + 1, 1);
  }
  item->TextLength = static_cast<int16_t>(item->Text.size());
  return item;
}

// An input field shows its variable: a string's text becomes its value, a
// number is shown by the variable's display format.
void ShowInputValue(DiagramText& item) {
  if (item.Kind != kInputField || item.DropDown || MainProblem == nullptr) return;
  VariableRec* var = VariableOf(*MainProblem, item.Variable);
  if (var == nullptr) return;
  if (var->IsString) {
    item.Value = var->Value = AddStringConst(item.Text);
    return;
  }
  // As the field shows a committed value, the automatic style included.
  item.Text = FormatValue(PackDisplayFormat(var->Style, var->Digits), var->Value);
  item.TextLength = static_cast<int16_t>(item.Text.size());
}

// The statements after "//" of an allowed string, written with the file's
// separators, in this session's.
std::string AdaptedAllowedString(std::string allowed) {
  const size_t slashes = allowed.find("//");
  if (slashes == std::string::npos) return allowed;
  std::string statements = allowed.substr(slashes + 2);
  AdaptSeparators(statements);
  return allowed.replace(slashes + 2, std::string::npos, statements);
}

// Files before 4.815 keep a drop-down's strings as the item's text: the
// numbers of string-constant lines of the file, each followed by a blank.
// They become this session's numbers of those lines before the drop-down is
// filled; a number the file holds no line for is dropped.
void ReloadDropDown(DiagramText& item, const std::vector<std::string>& lines) {
  std::string numbers;
  size_t at = 0;
  while (at < item.Text.size()) {
    const size_t end = std::min(item.Text.find(' ', at), item.Text.size());
    int32_t line = 0;
    if (TryStrToInt(std::string_view(item.Text).substr(at, end - at), line) && line >= 1 &&
        line <= static_cast<int32_t>(lines.size()))
      numbers += std::to_string(AddStringConstExact(lines[static_cast<size_t>(line - 1)])) + ' ';
    at = end + 1;
  }
  item.Text = numbers;
  LoadDropDownStrings(item);
}

void AddPictureObject(DiagramContent& content, std::shared_ptr<ObjectPictureRec> picture, int32_t window, int16_t x,
                      int16_t y) {
  auto object = std::make_unique<DrawObject>();
  object->Kind = kObjectPicture;
  object->OwnerWindow = static_cast<int16_t>(window);
  object->X1 = object->X2 = x;
  object->Y1 = object->Y2 = y;
  object->Picture = std::move(picture);
  content.Objects.insert(content.Objects.begin(), std::move(object));
}

void ReadButton(const DiagramPieceRec& piece, const std::string& text, DiagramContent& content) {
  const uint8_t* h = piece.head.data();
  const int32_t areas = static_cast<int32_t>(content.HotAreas.size());
  DiagramButtonRec b;
  b.OwnerWindow = I16(h, 3);
  if (b.OwnerWindow < 0 || b.OwnerWindow > areas) {
    if (h[0] == kPrintEntry) return;  // its window is gone
    b.OwnerWindow = 0;
  }
  GetPlace(h, 19, b);
  b.Visible = h[50] != 0;
  if (h[0] == kPlotEntry) {
    b.Type = kPlotButton;
    b.Tag = I16(h, 1);
    b.LinkKind = -1;
    b.ShowPicture = I16(h, 47) >= 1;
    b.Caption = text;
  } else if (h[0] == kLinkEntry) {
    b.Type = kLinkButton;
    b.LinkKind = I16(h, 1);
    b.Tag = -1;
    b.ImageIndex = I16(h, 47);
    b.ShowPicture = b.ImageIndex >= 1;
    SplitAt(text, b.Caption, b.Target);
  } else {
    b.Type = kPrintButton;
    b.Tag = b.OwnerWindow;
    b.ShowPicture = I16(h, 47) >= 1;
    b.Caption = text;
  }
  content.Buttons.push_back(std::move(b));
}

}  // namespace

DiagramCarryRec WriteDiagramSections(const DiagramContent& content, const std::string& documentName) {
  DiagramCarryRec carry;
  auto window = [&](int32_t n) {
    const auto it = content.Windows.find(n);
    return it == content.Windows.end() ? DiagramWindowRec{} : it->second;
  };
  carry.mainPicture = PictureBlock(nullptr);
  const DiagramWindowRec main = window(0);
  const Head mainHead = WindowHead(main, 0);
  carry.entries.push_back(Piece(mainHead, main.Calculate.Caption));
  carry.entries.push_back(InputsButtonEntry(mainHead, kSaveEntry, main.Save));
  carry.entries.push_back(InputsButtonEntry(mainHead, kLoadEntry, main.Load));
  for (const auto& item : content.Texts) {
    carry.entries.push_back(ItemEntry(*item));
    if (item->Kind == kInputField && item->DropDown)
      for (const std::string& s : item->DropDown->Strings) carry.entries.push_back(HiddenStringEntry(s));
  }
  Head last = mainHead;
  for (size_t a = 0; a < content.HotAreas.size(); ++a) {
    const int32_t n = static_cast<int32_t>(a + 1);
    const HotAreaRec& area = content.HotAreas[a];
    const DiagramWindowRec w = window(n);
    carry.entries.push_back(Piece(AreaHead(area, w, kAreaMarker), area.Name));
    Head nav = AreaHead(area, w, kNavigationMarker);
    PutPlace(nav, 19, w.Home);
    PutPlace(nav, 27, w.Up);
    std::fill(nav.begin() + 63, nav.begin() + 73, 0);
    carry.entries.push_back(Piece(nav, w.Home.Caption + kSplit + w.Up.Caption));
    if (w.Picture) {
      Head pic = nav;
      PutInt16(pic.data() + 27, w.OriginX);
      PutInt16(pic.data() + 29, w.OriginY);
      PutInt16(pic.data() + 31, 0);
      PutInt16(pic.data() + 33, 0);
      PutInt32(pic.data() + 35, 0);
      PutInt16(pic.data() + kAtEntryMarker, kPictureMarker);
      DiagramPieceRec piece = Piece(pic, UpperStem(documentName) + "_" + std::to_string(n) + ".WMF");
      piece.picture = PictureBlock(w.Picture.get());
      carry.entries.push_back(std::move(piece));
    }
    last = WindowHead(w, n);
    carry.entries.push_back(Piece(last, w.Calculate.Caption));
  }
  for (const DiagramButtonRec& b : content.Buttons) carry.entries.push_back(ButtonEntry(b));
  for (int32_t n = 0; n <= static_cast<int32_t>(content.HotAreas.size()); ++n) {
    const DiagramWindowRec w = window(n);
    Head h = last;
    h[0] = kHelpEntry;
    std::fill(h.begin() + 3, h.begin() + 19, 0);
    PutPlace(h, 19, w.Help);
    PutInt32(h.data() + 35, 0);
    h[49] = w.Help.ShowPicture ? 0 : 1;
    PutInt16(h.data() + kAtEntryMarker, static_cast<int16_t>(n));
    h[67] = w.Help.Visible ? 0 : 1;
    h[68] = 0;
    PutInt32(h.data() + 69, 0);
    carry.entries.push_back(Piece(h, w.Help.Caption + kSplit + w.HelpFile));
  }
  for (const auto& object : content.Objects) {
    DiagramPieceRec piece;
    const DrawObjectImage image = EncodeDrawObject(*object);
    piece.head.assign(image.begin(), image.end());
    if (object->Kind == kObjectPicture) {
      const std::string bytes = object->Picture ? PictureBytes(*object->Picture) : std::string();
      piece.picture.resize(4);
      PutInt32(piece.picture.data(), static_cast<int32_t>(bytes.size()));
      piece.picture.insert(piece.picture.end(), bytes.begin(), bytes.end());
    }
    carry.objects.push_back(std::move(piece));
  }
  return carry;
}

void ReadDiagramSections(const DiagramCarryRec& carry, const DocumentHeaderRec& header, DiagramContent& content,
                         const DiagramSourceRec& source) {
  content = DiagramContent{};
  const bool nulTerminated = !header.From(4.202L);
  DiagramWindowRec& main = content.Window(0);
  main.ToolBar.Left = main.ToolBar.Top = 15;
  main.ToolBar.Visible = false;
  const auto& entries = carry.entries;
  size_t e = 0;
  if (!entries.empty() && header.From(4.81L)) {
    const uint8_t* h = entries[0].head.data();
    ReadCalculate(h, main, EntryText(entries[0], nulTerminated));
    if (header.From(4.884L)) {
      GetPlace(h, 27, main.ToolBar);
      main.ToolBar.Visible = h[50] != 0 && !RunState.DistributableMode;
    }
    e = 1;
  }
  for (; e < entries.size(); ++e) {
    const DiagramPieceRec& piece = entries[e];
    const uint8_t* h = piece.head.data();
    const uint16_t marker = static_cast<uint16_t>(I16(h, kAtEntryMarker));
    const std::string text = EntryText(piece, nulTerminated);
    const int32_t areas = static_cast<int32_t>(content.HotAreas.size());
    if (marker == static_cast<uint16_t>(kNavigationMarker) || marker == static_cast<uint16_t>(kPictureMarker)) {
      if (areas == 0) continue;
      DiagramWindowRec& w = content.Window(areas);
      if (marker == static_cast<uint16_t>(kNavigationMarker)) {
        GetPlace(h, 19, w.Home);
        GetPlace(h, 27, w.Up);
        if (text.find(kSplit) != std::string::npos) SplitAt(text, w.Home.Caption, w.Up.Caption);
        continue;
      }
      std::shared_ptr<ObjectPictureRec> picture =
          header.From(5.5L) ? BlockPicture(piece.picture) : ReadPictureFile(source.folder, text);
      if (picture) AddPictureObject(content, std::move(picture), areas, I16(h, 27), I16(h, 29));
      continue;
    }
    if (marker == static_cast<uint16_t>(kAreaMarker)) {
      HotAreaRec area;
      area.Name = text;
      area.Left = I16(h, 19), area.Top = I16(h, 21), area.Right = I16(h, 23), area.Bottom = I16(h, 25);
      area.Enabled = h[68];
      area.SitsOn = header.From(5.032L) ? I16(h, 1) : 0;
      content.HotAreas.push_back(area);
      DiagramWindowRec& w = content.Window(areas + 1);
      w.Frame.Left = I16(h, 27), w.Frame.Top = I16(h, 29), w.Frame.Width = I16(h, 31), w.Frame.Height = I16(h, 33);
      w.ToolBar.Left = w.ToolBar.Top = 15;
      w.ToolBar.Visible = false;
      if (header.From(4.884L)) {
        w.ToolBar.Left = I16(h, 55), w.ToolBar.Top = I16(h, 57);
        w.ToolBar.Visible = h[50] != 0 && !RunState.DistributableMode;
      }
      w.ParentWindow = area.SitsOn;
      w.OpenAtSave = h[kAtAreaOpen] != 0;
      if (!header.From(6.082L)) {
        w.Home.Left = I16(h, 39), w.Home.Top = I16(h, 41);
        w.Up.Left = I16(h, 43), w.Up.Top = I16(h, 45);
      }
      continue;
    }
    if (marker > 999) continue;
    const int32_t number = I16(h, kAtEntryMarker);
    switch (h[0]) {
      case kWindowEntry:
        if (number >= 0 && number <= areas) ReadCalculate(h, content.Window(number), text);
        continue;
      case kPlotEntry:
      case kLinkEntry:
      case kPrintEntry:
        ReadButton(piece, text, content);
        continue;
      case kSaveEntry:
      case kLoadEntry: {
        ButtonPlaceRec& b = h[0] == kSaveEntry ? main.Save : main.Load;
        GetPlace(h, 19, b);
        b.Visible = h[67] == 0;
        b.Caption = text;
        continue;
      }
      case kHelpEntry: {
        if (number < 0 || number > areas) continue;
        DiagramWindowRec& w = content.Window(number);
        GetPlace(h, 19, w.Help);
        w.Help.Visible = h[67] == 0;
        w.Help.ShowPicture = h[49] == 0;
        if (text.find(kSplit) != std::string::npos) SplitAt(text, w.Help.Caption, w.HelpFile);
        continue;
      }
      default:
        break;
    }
    if (h[0] > kOutputField) continue;
    std::unique_ptr<DiagramText> item = ReadItem(piece, header, text);
    if (item->Kind == kInputField && GetInt32(h + 5) != 0) {
      item->DropDown = std::make_unique<TDropDownRec>();
      if (header.From(4.815L)) {
        const int32_t strings = I16(h, 65);
        for (int32_t s = 0; s < strings && e + 1 < entries.size(); ++s)
          item->DropDown->Strings.push_back(AdaptedAllowedString(EntryText(entries[++e], nulTerminated)));
        const int32_t selected = I16(h, 3);
        item->DropDown->Selected =
            selected >= 0 && selected < static_cast<int32_t>(item->DropDown->Strings.size()) ? selected : -1;
        item->DropDownIndex = static_cast<int16_t>(item->DropDown->Selected);
        item->Text = item->DropDown->SelectedString();
      } else {
        ReloadDropDown(*item, source.stringLines);
      }
      item->TextLength = static_cast<int16_t>(item->Text.size());
    }
    ShowInputValue(*item);
    content.Texts.push_back(std::move(item));
  }
  if (auto picture = BlockPicture(carry.mainPicture)) AddPictureObject(content, std::move(picture), 0, 0, 0);
  for (const DiagramPieceRec& piece : carry.objects) {
    auto object = std::make_unique<DrawObject>(DecodeDrawObject(StoredObjectImage(piece.head, header)));
    object->Fixed = 0;
    object->Picture.reset();
    if (object->Kind == kObjectPicture && piece.picture.size() >= 4)
      object->Picture = PictureOf(piece.picture.data() + 4, piece.picture.size() - 4);
    content.Objects.push_back(std::move(object));
  }
  DiagramState.ShowDiagramHint = content.Texts.empty() && content.Objects.empty();
}

std::vector<PictureFileRec> ChildPictureFiles(const DiagramCarryRec& carry) {
  std::vector<PictureFileRec> files;
  for (const DiagramPieceRec& piece : carry.entries) {
    if (piece.head.size() < kEntryHeadSize || I16(piece.head.data(), kAtEntryMarker) != kPictureMarker) continue;
    if (auto picture = BlockPicture(piece.picture)) files.push_back({EntryText(piece), picture->Bytes});
  }
  return files;
}

fs::path PictureFilePath(const fs::path& folder, const std::string& name) {
  const std::string last = name.substr(name.find_last_of("/\\") + 1);
  const bool control = std::any_of(last.begin(), last.end(), [](char c) { return static_cast<uint8_t>(c) < 32; });
  if (last.empty() || last == "." || last == ".." || control) return {};
  return folder / PathFromZolText(last);
}
