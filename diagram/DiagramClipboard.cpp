#include "diagram/DiagramClipboard.h"

#include <algorithm>
#include <cstring>

#include "diagram/DiagramEditing.h"
#include "foundation/Globals.h"

namespace {

void AppendInt32(std::string& out, int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

// Reads forward through a block; every read fails once the block is short.
struct BlockReaderRec {
  std::string_view Data;
  size_t Pos = 0;

  bool Int32(int32_t& v) {
    if (Data.size() - Pos < 4) return false;
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(static_cast<uint8_t>(Data[Pos + i])) << (8 * i);
    v = static_cast<int32_t>(u);
    Pos += 4;
    return true;
  }
  bool Bytes(size_t n, std::string_view& out) {
    if (Data.size() - Pos < n) return false;
    out = Data.substr(Pos, n);
    Pos += n;
    return true;
  }
  // A line up to CR LF (or the end of the block); false at the end.
  bool Line(std::string& out) {
    if (Pos >= Data.size()) return false;
    const size_t end = Data.find("\r\n", Pos);
    out = std::string(Data.substr(Pos, end == std::string_view::npos ? std::string_view::npos : end - Pos));
    Pos = end == std::string_view::npos ? Data.size() : end + 2;
    return true;
  }
};

template <typename Image>
bool ReadImage(BlockReaderRec& reader, Image& image) {
  std::string_view bytes;
  if (!reader.Bytes(image.size(), bytes)) return false;
  std::memcpy(image.data(), bytes.data(), image.size());
  return true;
}

void Offset(DiagramRectRec& r, int32_t d) {
  const auto move = [d](int16_t& c) {
    if (c != kNotMeasured) c = static_cast<int16_t>(std::clamp(c + d, -32768, 32767));
  };
  move(r.Left), move(r.Top), move(r.Right), move(r.Bottom);
}

}  // namespace

std::string EncodeObjectsBlock(const std::vector<const DrawObject*>& objects) {
  std::string out;
  AppendInt32(out, static_cast<int32_t>(objects.size()));
  for (const DrawObject* o : objects) {
    const DrawObjectImage image = EncodeDrawObject(*o);
    out.append(reinterpret_cast<const char*>(image.data()), image.size());
    if (!o->Picture) continue;
    std::string tag = o->Picture->Format.substr(0, 4);
    tag.resize(4, '\0');
    out += tag;
    AppendInt32(out, static_cast<int32_t>(o->Picture->Bytes.size()));
    out += o->Picture->Bytes;
  }
  return out;
}

bool DecodeObjectsBlock(std::string_view block, std::vector<DrawObject>& objects) {
  BlockReaderRec reader{block};
  int32_t count = 0;
  if (!reader.Int32(count) || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    DrawObjectImage image{};
    if (!ReadImage(reader, image)) return false;
    DrawObject object = DecodeDrawObject(image);
    if (object.Picture) {
      std::string_view tag, bytes;
      int32_t size = 0;
      if (!reader.Bytes(4, tag) || !reader.Int32(size) || size < 0 || !reader.Bytes(static_cast<size_t>(size), bytes)) {
        return false;
      }
      object.Picture->Format = std::string(tag.substr(0, tag.find('\0')));
      object.Picture->Bytes = std::string(bytes);
    }
    objects.push_back(std::move(object));
  }
  return true;
}

std::string EncodeTextsBlock(const std::vector<DiagramText>& texts) {
  std::string out;
  AppendInt32(out, static_cast<int32_t>(texts.size()));
  for (const DiagramText& t : texts) {
    const DiagramTextImage image = EncodeDiagramText(t);
    out.append(reinterpret_cast<const char*>(image.data()), image.size());
    if (!t.DropDown) continue;
    AppendInt32(out, t.DropDown->Width);
    for (const std::string& s : t.DropDown->Strings) {
      if (!s.empty()) out += s.substr(0, 255) + "\r\n";
    }
    out += "\r\n";
  }
  return out;
}

bool DecodeTextsBlock(std::string_view block, std::vector<DiagramText>& texts) {
  BlockReaderRec reader{block};
  int32_t count = 0;
  if (!reader.Int32(count) || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    DiagramTextImage image{};
    if (!ReadImage(reader, image)) return false;
    DiagramText item = DecodeDiagramText(image);
    item.ClipboardStrings.clear();
    if (item.DropDown) {
      if (!reader.Int32(item.DropDown->Width)) return false;
      std::string line;
      while (reader.Line(line) && !line.empty()) item.DropDown->Strings.push_back(line);
      const int32_t n = static_cast<int32_t>(item.DropDown->Strings.size());
      item.DropDown->Selected = item.DropDownIndex >= 0 && item.DropDownIndex < n ? item.DropDownIndex : (n > 0 ? 0 : -1);
    }
    texts.push_back(std::move(item));
  }
  return true;
}

DiagramClipBlocksRec CopySelectionBlocks(const DiagramContent& content, int32_t window,
                                         const std::function<std::string(int32_t)>& variableName) {
  DiagramClipBlocksRec blocks;
  std::vector<const DrawObject*> objects;
  for (const auto& o : content.Objects) {
    if (o->Selected && o->OwnerWindow == window) objects.push_back(o.get());
  }
  std::vector<DiagramText> texts;
  for (const auto& t : content.Texts) {
    if (!t->Selected || t->OwnerWindow != window) continue;
    DiagramText copy = *t;
    copy.VariableName = IsDiagramField(copy) && variableName ? variableName(copy.Variable).substr(0, 30) : "";
    if (copy.DropDown) copy.DropDownIndex = static_cast<int16_t>(copy.DropDown->Selected);
    texts.push_back(std::move(copy));
  }
  if (!objects.empty()) blocks.Objects = EncodeObjectsBlock(objects);
  if (!texts.empty()) blocks.Texts = EncodeTextsBlock(texts);
  return blocks;
}

bool CutSelection(DiagramContent& content, int32_t window) {
  const size_t before = content.Objects.size() + content.Texts.size();
  std::erase_if(content.Objects, [&](const auto& o) { return o->Selected && o->OwnerWindow == window; });
  std::erase_if(content.Texts, [&](const auto& t) { return t->Selected && t->OwnerWindow == window; });
  const bool cut = content.Objects.size() + content.Texts.size() != before;
  if (cut) DocumentSaved = false;
  return cut;
}

int32_t PasteBlocks(DiagramContent& content, int32_t window, std::string_view objectsBlock,
                    std::string_view textsBlock, const std::function<int32_t(const std::string&)>& bindName) {
  std::vector<DrawObject> objects;
  std::vector<DiagramText> texts;
  if (!objectsBlock.empty()) DecodeObjectsBlock(objectsBlock, objects);
  if (!textsBlock.empty()) DecodeTextsBlock(textsBlock, texts);
  if (objects.empty() && texts.empty()) return 0;
  DiagramSelectionRec none;
  UnselectAll(content, window, none);
  for (DrawObject& o : objects) {
    o.X1 = static_cast<int16_t>(std::min(o.X1 + 10, 32767));
    o.Y1 = static_cast<int16_t>(std::min(o.Y1 + 10, 32767));
    o.X2 = static_cast<int16_t>(std::min(o.X2 + 10, 32767));
    o.Y2 = static_cast<int16_t>(std::min(o.Y2 + 10, 32767));
    MakeCorners(o);
    o.OwnerWindow = static_cast<int16_t>(window);
    o.Selected = 1;
    content.Objects.push_back(std::make_unique<DrawObject>(std::move(o)));
  }
  for (DiagramText& t : texts) {
    Offset(t.Rect, 10);
    t.OwnerWindow = static_cast<int16_t>(window);
    t.Selected = 1;
    t.Hidden = 0;
    // The stored index names a variable of the copying document; the name
    // is what binds the field here.
    if (IsDiagramField(t)) t.Variable = static_cast<int16_t>(bindName && !t.VariableName.empty() ? bindName(t.VariableName) : 0);
    t.VariableName.clear();
    content.Texts.push_back(std::make_unique<DiagramText>(std::move(t)));
  }
  DocumentSaved = false;
  return static_cast<int32_t>(objects.size() + texts.size());
}

DrawObject& PastePicture(DiagramContent& content, int32_t window, const std::string& format, std::string bytes,
                         int32_t width, int32_t height) {
  DiagramSelectionRec none;
  UnselectAll(content, window, none);
  auto o = std::make_unique<DrawObject>();
  o->Kind = kObjectPicture;
  o->LineType = 0;
  o->FillColor = 0;
  o->OwnerWindow = static_cast<int16_t>(window);
  o->Selected = 1;
  o->Picture = std::make_shared<ObjectPictureRec>(ObjectPictureRec{format, std::move(bytes)});
  o->X1 = 20, o->Y1 = 20;
  o->X2 = static_cast<int16_t>(std::clamp(20 + width, 20, 32767));
  o->Y2 = static_cast<int16_t>(std::clamp(20 + height, 20, 32767));
  MakeCorners(*o);
  content.Objects.push_back(std::move(o));
  DocumentSaved = false;
  return *content.Objects.back();
}
