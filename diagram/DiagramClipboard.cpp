#include "diagram/DiagramClipboard.h"

#include <algorithm>
#include <cstring>

#include "diagram/DiagramEditing.h"
#include "foundation/ByteCursor.h"
#include "foundation/Globals.h"

namespace {

ByteReader ReaderOf(std::string_view block) {
  return ByteReader(reinterpret_cast<const uint8_t*>(block.data()), block.size());
}

template <typename Image>
bool ReadImage(ByteReader& reader, Image& image) {
  const uint8_t* bytes = reader.Take(image.size());
  if (bytes == nullptr) return false;
  std::memcpy(image.data(), bytes, image.size());
  return true;
}

// The line of Block at the reader up to CR LF (or the end of the block);
// false at the end.
bool ReadLine(ByteReader& reader, std::string_view block, std::string& out) {
  if (reader.left() == 0) return false;
  const std::string_view rest = block.substr(reader.position());
  const size_t end = rest.find("\r\n");
  out = std::string(rest.substr(0, end));
  reader.Skip(end == std::string_view::npos ? rest.size() : end + 2);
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
  ByteWriter out;
  out.I32(static_cast<int32_t>(objects.size()));
  for (const DrawObject* o : objects) {
    out.Raw(EncodeDrawObject(*o));
    if (!o->Picture) continue;
    std::string tag = o->Picture->Format.substr(0, 4);
    tag.resize(4, '\0');
    out.bytes += tag;
    out.I32(static_cast<int32_t>(o->Picture->Bytes.size()));
    out.bytes += o->Picture->Bytes;
  }
  return out.bytes;
}

bool DecodeObjectsBlock(std::string_view block, std::vector<DrawObject>& objects) {
  ByteReader reader = ReaderOf(block);
  const int32_t count = reader.I32();
  if (reader.failed() || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    DrawObjectImage image{};
    if (!ReadImage(reader, image)) return false;
    DrawObject object = DecodeDrawObject(image);
    if (object.Picture) {
      const uint8_t* tag = reader.Take(4);
      const int32_t size = reader.I32();
      const uint8_t* bytes = size < 0 ? nullptr : reader.Take(static_cast<size_t>(size));
      if (bytes == nullptr) return false;
      const std::string_view format(reinterpret_cast<const char*>(tag), 4);
      object.Picture->Format = std::string(format.substr(0, format.find('\0')));
      object.Picture->Bytes = std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    }
    objects.push_back(std::move(object));
  }
  return true;
}

std::string EncodeTextsBlock(const std::vector<DiagramText>& texts) {
  ByteWriter out;
  out.I32(static_cast<int32_t>(texts.size()));
  for (const DiagramText& t : texts) {
    out.Raw(EncodeDiagramText(t));
    if (!t.DropDown) continue;
    out.I32(t.DropDown->Width);
    for (const std::string& s : t.DropDown->Strings) {
      if (!s.empty()) out.bytes += s.substr(0, 255) + "\r\n";
    }
    out.bytes += "\r\n";
  }
  return out.bytes;
}

bool DecodeTextsBlock(std::string_view block, std::vector<DiagramText>& texts) {
  ByteReader reader = ReaderOf(block);
  const int32_t count = reader.I32();
  if (reader.failed() || count < 0) return false;
  for (int32_t i = 0; i < count; ++i) {
    DiagramTextImage image{};
    if (!ReadImage(reader, image)) return false;
    DiagramText item = DecodeDiagramText(image);
    item.ClipboardStrings.clear();
    if (item.DropDown) {
      item.DropDown->Width = reader.I32();
      if (reader.failed()) return false;
      std::string line;
      while (ReadLine(reader, block, line) && !line.empty()) item.DropDown->Strings.push_back(line);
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
  if (cut) RunState.DocumentSaved = false;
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
  RunState.DocumentSaved = false;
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
  RunState.DocumentSaved = false;
  return *content.Objects.back();
}
