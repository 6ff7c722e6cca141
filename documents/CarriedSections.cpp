#include "documents/CarriedSections.h"

#include <algorithm>
#include <climits>

#include "foundation/BinaryIO.h"
#include "foundation/DrawingFonts.h"
#include "plots/PlotImages.h"

namespace {

// Record sizes of the older layouts; the current ones are the images'.
constexpr size_t kOlderCurveSize = 180, kOldestCurveSize = 509;
constexpr size_t kOlderTextSize = 122;
constexpr size_t kOlderObjectSize = 67;
constexpr size_t kOlderSettingsSize = 79, kOldestSettingsSize = 77;
constexpr int32_t kMaxEntryString = 256;
// Kinds of diagram entries, and the fields that the order of entries rests on.
constexpr uint8_t kInputKind = 1, kLastItemKind = 2, kWindowKind = 3, kPlotKind = 4, kSaveKind = 5, kHelpKind = 6,
                  kLinkKind = 7, kLoadKind = 8, kPrintKind = 9;
constexpr int16_t kLastWindowNumber = 999, kHiddenStringLeft = -100;
constexpr size_t kAtDropDown = 5, kAtStringCount = 65, kAtButtonWindow = 3;
// Fields of a curve image.
constexpr size_t kAtErrorBarsX = 139, kAtErrorBarsY = 140, kAtSource = 149;
// Fields of an object image.
constexpr size_t kAtArrowSize = 59, kAtSingleArrow = 56, kOlderObjectEnd = 75;
// A drawing object's colours, and the reserved words that held their colour
// numbers before 5.042.
constexpr size_t kAtObjectLineColour = 13, kAtObjectFillColour = 17, kAtLineNumber = 3, kAtFillNumber = 63;

bool CurrentLayout(const DocumentHeaderRec& header) { return header.hasModeLetter && header.From(5.5L); }

// Stored values of Extended points: numbers or markers, never what the
// processor cannot take as a number.
bool AllNumbers(ByteReader& in, const std::vector<uint8_t>& bytes, size_t at) {
  for (size_t i = 0; i + kExtendedSize <= bytes.size(); i += kExtendedSize)
    if (!in.Check(ExtendedIsNumber(bytes.data() + i), at + i)) return false;
  return true;
}

// A picture block: int32 h, and when positive the metafile description and
// its bits.
bool TakePicture(ByteReader& in) {
  const int32_t h = in.I32();
  if (h > 0) {
    in.Skip(8);
    const int32_t s = in.I32();
    if (!in.CountFits(s, INT32_MAX, 1)) return false;
    in.Skip(static_cast<size_t>(s));
  }
  return !in.failed();
}

bool DecodeCurve(ByteReader& in, const DocumentHeaderRec& header, PlotCurveRec& curve, bool& oldPlot) {
  size_t size = kOlderCurveSize;
  if (!header.From(3.0L) || !header.hasModeLetter) {
    size = header.From(3.0L) ? kOlderCurveSize : kOldestCurveSize;
    if (!header.From(3.0L)) oldPlot = true;
  }
  if (CurrentLayout(header)) {
    const size_t at = in.position();
    const int32_t stored = in.I32();
    // The layout stores whole curve records; a size of another record means
    // that the bytes are not the ones written.
    if (in.failed() || !in.Check(stored == static_cast<int32_t>(kPlotLineImageSize), at)) return false;
    size = static_cast<size_t>(stored);
  }
  const size_t at = in.position();
  curve.image = in.Bytes(size);
  if (in.failed()) return false;
  const int32_t points = GetInt16(curve.image.data());
  if (!in.Check(points >= 0, at)) return false;
  const bool real48 = !header.hasModeLetter || !header.From(3.91L);
  const size_t perPoint = real48 ? kReal48Size + kReal48Tail : kExtendedSize;
  if (!in.CountFits(points, points, 2 * perPoint)) return false;
  const size_t pointsAt = in.position();
  curve.points = in.Bytes(2 * perPoint * static_cast<size_t>(points));
  if (!real48 && !AllNumbers(in, curve.points, pointsAt)) return false;
  // The flags, not the stored array references, tell whether an error-bar
  // record follows: a curve may keep an array after its flag was cleared.
  const bool errorBars = curve.image[kAtErrorBarsX] != 0 || curve.image[kAtErrorBarsY] != 0;
  if (header.From(4.64L) && GetInt16(curve.image.data() + kAtSource) == 1 && errorBars) {
    curve.hasErrorBars = true;
    curve.errorImage = in.Bytes(size);
    if (!in.CountFits(points, points, 2 * kExtendedSize)) return false;
    const size_t errorsAt = in.position();
    curve.errorPoints = in.Bytes(2 * kExtendedSize * static_cast<size_t>(points));
    if (!AllNumbers(in, curve.errorPoints, errorsAt)) return false;
  }
  return !in.failed();
}

bool DecodePlot(ByteReader& in, const DocumentHeaderRec& header, size_t settingsSize, PlotBlockRec& plot,
                bool& hasPlot, bool& oldPlot) {
  const int16_t records = in.I16();
  hasPlot = false;
  if (in.failed() || records < 0) {
    in.Fail();
    return false;
  }
  if (records == 0) return true;
  hasPlot = true;
  const size_t recordsAt = in.position() - 2;
  int32_t left = records;
  while (left > 0) {
    if (!in.CountFits(left, left, 2)) return false;
    PlotCurveRec curve;
    if (!DecodeCurve(in, header, curve, oldPlot)) return false;
    if (oldPlot) return true;
    left -= curve.hasErrorBars ? 2 : 1;
    plot.curves.push_back(std::move(curve));
  }
  // The count holds each curve and each error-bar record, no more and no less.
  if (!in.Check(left == 0, recordsAt)) return false;
  const bool current = CurrentLayout(header);
  const size_t textSize = current ? kPlotTextImageSize : kOlderTextSize;
  const size_t textsAt = in.position();
  const int16_t texts = in.I16();
  if (!in.CountFits(texts, INT16_MAX, textSize)) return false;
  int32_t titles = 0;
  for (int32_t t = 0; t < texts; ++t) {
    plot.texts.push_back(in.Bytes(textSize));
    if (!in.failed() && GetInt16(plot.texts.back().data() + kAtLegendCurve) == kTitleMarker) ++titles;
  }
  // A plot of this layout closes its texts with its one title record: a
  // second would take the first's place, and none would lose the caption.
  if (current && !in.Check(titles == 1, textsAt)) return false;
  if (header.version > 4.0151L) {
    const size_t objectSize = current ? kDrawObjectImageSize : kOlderObjectSize;
    const int16_t objects = in.I16();
    if (!in.CountFits(objects, INT16_MAX, objectSize)) return false;
    for (int32_t d = 0; d < objects; ++d) {
      const size_t at = in.position();
      plot.objects.push_back(in.Bytes(objectSize));
      // A plot stores lines, rectangles and ellipses; never a picture.
      if (!in.failed() && !in.Check(plot.objects.back()[0] < kObjectPicture, at)) return false;
    }
  }
  if (current) {
    const size_t at = in.position();
    const int32_t stored = in.I32();
    if (!in.Check(stored == static_cast<int32_t>(kPlotSettingsImageSize), at)) return false;
    settingsSize = static_cast<size_t>(stored);
  }
  plot.settings = in.Bytes(settingsSize);
  return !in.failed();
}

void WriteBlock(ByteWriter& out, const std::vector<uint8_t>& bytes, size_t olderSize, bool older, bool prefix) {
  if (older) {
    out.Cut(bytes, olderSize);
    return;
  }
  if (prefix) out.I32(static_cast<int32_t>(bytes.size()));
  out.Raw(bytes);
}

// The head of an entry of the empty diagram, with its one-byte string block.
std::vector<uint8_t> EmptyEntry(uint8_t kind, uint8_t hidden, uint8_t noConfirm, uint8_t noPicture,
                                size_t noPictureAt, const std::string& text) {
  std::vector<uint8_t> head(kEntryHeadSize + 1 + text.size(), 0);
  head[0] = kind;
  head[67] = hidden;
  head[68] = noConfirm;
  head[noPictureAt] = noPicture;
  PutInt16(head.data() + kAtEntryLength, static_cast<int16_t>(text.size()));
  head[kEntryHeadSize] = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) head[kEntryHeadSize + 1 + i] = static_cast<uint8_t>(text[i]);
  return head;
}

// The string of an entry fills its block: the length byte agrees with the
// head, which for an allowed string counts the byte after it too.
bool StringFits(const uint8_t* h, bool allowed) {
  return h[kEntryHeadSize] + (allowed ? 1 : 0) == GetInt16(h + kAtEntryLength);
}

bool IsHiddenString(const uint8_t* h) {
  return h[0] == 0 && GetInt16(h + kAtEntryMarker) == 0 && h[67] == 1 && GetInt16(h + 19) == kHiddenStringLeft &&
         StringFits(h, true);
}

// Checks the entries of the current layout against the order in which the
// writer puts them: the main window, Save and Load Inputs, the items (each
// drop-down input followed by its allowed strings), per hot area its area,
// navigation, optional picture and window entries, the buttons, and the Help
// entries of the windows in turn. Whatever the reader would pass over, take
// twice, take for another or leave unread is damage, placed at the entry.
bool EntriesInOrder(ByteReader& in, const std::vector<DiagramPieceRec>& entries, const std::vector<size_t>& places) {
  enum Phase { kItems, kAreas, kButtons, kHelps };
  const auto head = [&](size_t e) { return entries[e].head.data(); };
  const auto marker = [&](size_t e) { return GetInt16(head(e) + kAtEntryMarker); };
  // An entry of Kind on the main window, with its string.
  const auto plain = [&](size_t e, uint8_t kind) {
    return e < entries.size() && head(e)[0] == kind && marker(e) == 0 && StringFits(head(e), false);
  };
  constexpr uint8_t kLeading[] = {kWindowKind, kSaveKind, kLoadKind};
  for (size_t e = 0; e < std::size(kLeading); ++e)
    if (!in.Check(plain(e, kLeading[e]), e < places.size() ? places[e] : in.position())) return false;
  int32_t areas = 0, helps = 0;
  Phase phase = kItems;
  std::vector<int16_t> owners;  // of the buttons
  for (size_t e = std::size(kLeading); e < entries.size(); ++e) {
    const size_t at = places[e];
    const uint8_t* h = head(e);
    const uint8_t kind = h[0];
    bool sound = StringFits(h, false);
    if (marker(e) == kAreaMarker) {
      sound = sound && phase <= kAreas && e + 2 < entries.size();
      phase = kAreas;
      ++areas;
      if (sound) {
        sound = marker(++e) == kNavigationMarker && StringFits(head(e), false);
        if (sound && marker(e + 1) == kPictureMarker) {
          ++e;
          sound = StringFits(head(e), false) && entries[e].picture.size() >= 4 && GetInt32(entries[e].picture.data()) > 0;
        }
        sound = sound && e + 1 < entries.size() && head(++e)[0] == kWindowKind && marker(e) == areas &&
                StringFits(head(e), false);
      }
    } else if (marker(e) < 0 || marker(e) > kLastWindowNumber) {
      sound = false;
    } else if (kind <= kLastItemKind) {
      // A drop-down input is followed by its allowed strings.
      const bool dropDown = kind == kInputKind && GetInt32(h + kAtDropDown) != 0;
      const int32_t strings = dropDown ? GetInt16(h + kAtStringCount) : 0;
      sound = sound && phase == kItems && strings >= 0 && static_cast<size_t>(strings) < entries.size() - e;
      for (int32_t k = 0; sound && k < strings; ++k) sound = IsHiddenString(head(++e));
    } else if (kind == kPlotKind || kind == kLinkKind || kind == kPrintKind) {
      sound = sound && phase <= kButtons;
      phase = kButtons;
      owners.push_back(GetInt16(h + kAtButtonWindow));
    } else {
      // The Help entries of windows 0, 1, ... close the list; the window,
      // Save and Load entries have their own places above.
      sound = sound && kind == kHelpKind && marker(e) == helps++;
      phase = kHelps;
    }
    if (!in.Check(sound, at)) return false;
  }
  // Every window has its Help entry, and every button a window to sit on.
  const bool sitting = std::all_of(owners.begin(), owners.end(), [&](int16_t w) { return w >= 0 && w <= areas; });
  return in.Check(helps == areas + 1 && sitting, places.empty() ? in.position() : places.back());
}

}  // namespace

bool DecodePlots(ByteReader& in, const DocumentHeaderRec& header, CarriedSectionsRec& carried, bool& oldPlotFound) {
  oldPlotFound = false;
  const bool single = !header.hasModeLetter || !header.From(3.9L);
  int32_t count = 1;
  size_t settingsSize = single ? kOldestSettingsSize : kOlderSettingsSize;
  if (!single) {
    count = in.I16();
    if (!in.CountFits(count, INT16_MAX, 2)) return false;
  }
  std::vector<PlotBlockRec> plots;
  for (int32_t p = 0; p < count; ++p) {
    PlotBlockRec plot;
    bool hasPlot = false;
    if (!DecodePlot(in, header, settingsSize, plot, hasPlot, oldPlotFound)) return false;
    if (oldPlotFound) break;
    if (hasPlot) plots.push_back(std::move(plot));
  }
  // Only the current layout's blocks can be written back as they are; older
  // ones are there for the plot reader alone.
  carried.plotsKept = CurrentLayout(header) && !plots.empty();
  carried.plots = std::move(plots);
  return true;
}

bool DecodeDiagram(ByteReader& in, const DocumentHeaderRec& header, CarriedSectionsRec& carried) {
  if (!header.From(3.51L)) return true;
  DiagramCarryRec diagram;
  size_t start = in.position();
  if (!TakePicture(in)) return false;
  diagram.mainPicture = in.Since(start);
  if (header.From(4.07L)) {
    const int16_t count = in.I16();
    if (!in.CountFits(count, INT16_MAX, kEntryHeadSize + 1)) return false;
    std::vector<size_t> places;
    for (int32_t e = 0; e < count; ++e) {
      start = in.position();
      places.push_back(start);
      const uint8_t* head = in.Take(kEntryHeadSize);
      if (head == nullptr) return false;
      int32_t length = GetInt16(head + kAtEntryLength);
      if (e == 0 && header.From(4.81L) && length > 255) length = 0;
      // A string block holds a length byte and at most 255 characters (an
      // allowed string of a drop-down one byte more), or in the oldest files
      // as many bytes of NUL-terminated text; more is damage.
      if (!in.Check(length >= 0 && length <= kMaxEntryString, start + kAtEntryLength) ||
          !in.Skip(static_cast<size_t>(length) + 1))
        return false;
      // The length byte of the string agrees with the head: the string, or
      // an allowed string and the byte after it.
      const uint8_t text = head[kEntryHeadSize];
      if (header.From(4.202L) && !in.Check(text == length || text + 1 == length, start + kEntryHeadSize)) return false;
      DiagramPieceRec piece;
      piece.head = in.Since(start);
      // Older files keep a child window's picture in a file of its own.
      if (GetInt16(head + kAtEntryMarker) == kPictureMarker && header.From(5.5L)) {
        start = in.position();
        if (!TakePicture(in)) return false;
        piece.picture = in.Since(start);
      }
      diagram.entries.push_back(std::move(piece));
    }
    // The entries of this layout are written back as they are read: each
    // must be one that the reader takes, in the order the writer gives.
    if (CurrentLayout(header) && !EntriesInOrder(in, diagram.entries, places)) return false;
  }
  // Every layout's diagram goes to the diagram reader; only the current one's
  // bytes can be written back as they are.
  carried.diagramKept = CurrentLayout(header);
  carried.diagram = std::move(diagram);
  return true;
}

bool DecodeStringConstants(ByteReader& in, CarriedSectionsRec& carried, std::vector<std::string>& lines) {
  const size_t start = in.position();
  const int32_t size = in.I32();
  if (!in.CountFits(size, INT32_MAX, 1)) return false;
  const std::vector<uint8_t> bytes = in.Bytes(static_cast<size_t>(size));
  if (in.failed()) return false;
  if (carried.diagramKept) carried.diagram.stringBlock = bytes;
  std::string text(bytes.begin(), bytes.end());
  const size_t nul = text.find('\0');
  // The block of this layout is its lines, each closed by CR LF, and one
  // NUL; the texts of string variables are its only lines, each once.
  if (carried.diagramKept) {
    const bool lined = text.size() == 1 || text.ends_with(std::string("\r\n", 2) + '\0');
    if (!in.Check(nul != std::string::npos && nul + 1 == text.size() && lined, start + 4 + std::min(nul, text.size())))
      return false;
  }
  if (nul != std::string::npos) text.resize(nul);
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  if (carried.diagramKept) {
    std::vector<std::string> sorted = lines;
    std::sort(sorted.begin(), sorted.end());
    if (!in.Check(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(), start)) return false;
  }
  return !in.failed();
}

bool DecodeDiagramObjects(ByteReader& in, const DocumentHeaderRec& header, CarriedSectionsRec& carried) {
  const size_t objectSize = header.From(5.5L) ? kDrawObjectImageSize : kOlderObjectSize;
  const int16_t count = in.I16();
  if (!in.CountFits(count, INT16_MAX, objectSize)) return false;
  std::vector<DiagramPieceRec> objects;
  for (int32_t d = 0; d < count; ++d) {
    DiagramPieceRec piece;
    const size_t at = in.position();
    piece.head = in.Bytes(objectSize);
    if (in.failed() || !in.Check(piece.head[0] <= kObjectPicture, at)) return false;
    if (piece.head[0] == kObjectPicture) {
      const int32_t s = in.I32();
      if (!in.CountFits(s, INT32_MAX, 1)) return false;
      ByteWriter bits;
      bits.I32(s);
      const std::vector<uint8_t> data = in.Bytes(static_cast<size_t>(s));
      piece.picture.assign(bits.bytes.begin(), bits.bytes.end());
      piece.picture.insert(piece.picture.end(), data.begin(), data.end());
    }
    objects.push_back(std::move(piece));
  }
  carried.diagram.objects = std::move(objects);
  return !in.failed();
}

DrawObjectImage StoredObjectImage(const std::vector<uint8_t>& bytes, const DocumentHeaderRec& header) {
  DrawObjectImage image{};
  std::copy_n(bytes.begin(), std::min(bytes.size(), image.size()), image.begin());
  // What the shorter record of older files lacks, and the reserved bytes
  // they held, start cleared.
  if (!header.From(5.5L)) std::fill(image.begin() + kOlderObjectEnd, image.end(), 0);
  if (image[0] == kObjectLine && !header.From(5.014L)) {
    PutInt16(image.data() + kAtArrowSize, 3);
    image[kAtSingleArrow] = 1;
  }
  // Files before 5.042 kept an object's colours as colour numbers in two
  // reserved words, in plots and diagrams alike.
  if (!header.From(5.042L)) {
    PutInt32(image.data() + kAtObjectLineColour, static_cast<int32_t>(ColorRefByNumber(GetInt16(image.data() + kAtLineNumber))));
    PutInt32(image.data() + kAtObjectFillColour, static_cast<int32_t>(ColorRefByNumber(GetInt16(image.data() + kAtFillNumber))));
    PutInt16(image.data() + kAtLineNumber, 0);
    PutInt16(image.data() + kAtFillNumber, 0);
  }
  return image;
}

void EncodePlots(ByteWriter& out, const CarriedSectionsRec& carried, DocumentLayout layout) {
  const bool older = layout == DocumentLayout::Older;
  if (!carried.plotsKept) {
    out.I16(0);
    return;
  }
  out.I16(static_cast<int16_t>(carried.plots.size()));
  for (const PlotBlockRec& plot : carried.plots) {
    if (plot.curves.empty()) {
      out.I16(0);
      continue;
    }
    int32_t records = 0;
    for (const PlotCurveRec& curve : plot.curves) records += curve.hasErrorBars ? 2 : 1;
    out.I16(static_cast<int16_t>(records));
    for (const PlotCurveRec& curve : plot.curves) {
      WriteBlock(out, curve.image, kOlderCurveSize, older, true);
      out.Raw(curve.points);
      if (!curve.hasErrorBars) continue;
      WriteBlock(out, curve.errorImage, kOlderCurveSize, older, false);
      out.Raw(curve.errorPoints);
    }
    out.I16(static_cast<int16_t>(plot.texts.size()));
    for (const auto& text : plot.texts) WriteBlock(out, text, kOlderTextSize, older, false);
    out.I16(static_cast<int16_t>(plot.objects.size()));
    for (const auto& object : plot.objects) WriteBlock(out, object, kOlderObjectSize, older, false);
    WriteBlock(out, plot.settings, kOlderSettingsSize, older, true);
  }
}

void EncodeDiagram(ByteWriter& out, const CarriedSectionsRec& carried, DocumentLayout layout) {
  if (!carried.diagramKept) {
    out.I32(0);
    std::vector<std::vector<uint8_t>> entries = {
        EmptyEntry(3, 1, 1, 1, 51, ""), EmptyEntry(5, 1, 0, 1, 51, ""), EmptyEntry(8, 1, 0, 1, 51, ""),
        EmptyEntry(6, 1, 0, 1, 49, "\x01")};
    out.I16(static_cast<int16_t>(entries.size()));
    for (const auto& entry : entries) out.Raw(entry);
    return;
  }
  const DiagramCarryRec& diagram = carried.diagram;
  out.Raw(diagram.mainPicture);
  out.I16(static_cast<int16_t>(diagram.entries.size()));
  for (const DiagramPieceRec& entry : diagram.entries) {
    const bool older = layout == DocumentLayout::Older;
    out.Raw(older && !entry.olderHead.empty() ? entry.olderHead : entry.head);
    // The older layout keeps child pictures in files of their own.
    if (!older) out.Raw(entry.picture);
  }
}

void EncodeStringConstants(ByteWriter& out, const CarriedSectionsRec& carried) {
  if (carried.diagramKept && !carried.diagram.stringBlock.empty()) {
    out.I32(static_cast<int32_t>(carried.diagram.stringBlock.size()));
    out.Raw(carried.diagram.stringBlock);
    return;
  }
  out.I32(1);
  out.U8(0);
}

void EncodeDiagramObjects(ByteWriter& out, const CarriedSectionsRec& carried, DocumentLayout layout) {
  if (!carried.diagramKept) {
    out.I16(0);
    return;
  }
  out.I16(static_cast<int16_t>(carried.diagram.objects.size()));
  for (const DiagramPieceRec& object : carried.diagram.objects) {
    WriteBlock(out, object.head, kOlderObjectSize, layout == DocumentLayout::Older, false);
    out.Raw(object.picture);
  }
}
