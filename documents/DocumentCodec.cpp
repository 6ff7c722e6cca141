#include "documents/DocumentCodec.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "documents/CarriedSections.h"
#include "documents/CustomColours.h"
#include "documents/TableSections.h"
#include "documents/VariableImage.h"
#include "foundation/AtomicFile.h"
#include "foundation/ByteCursor.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NameHash.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/SolverSettings.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "language/LetterDefaults.h"
#include "language/VariableNames.h"
#include "tables/TableRecCodec.h"

namespace {

// Each module becomes a problem with its own name table; a file may not make
// the program build more of them than any equations text could.
constexpr int32_t kMostModules = 2000;
constexpr size_t kUncertaintyBlockSize = 607;
constexpr int32_t kUncertaintyLead = 30;
// The string constants are the ninth section that DecodeSections marks.
constexpr size_t kStringConstantsSection = 8;
// The first version whose placement holds one record for the plot window.
constexpr Extended kOnePlotWindowVersion = 5.507L;
// Fields of the min/max settings image: the maximise flag and the tolerance.
constexpr int32_t kAtMaximize = 0, kAtTolerance = 5;

// The version number of a header text: digits with one optional point.
Extended VersionNumber(const std::string& text) {
  Extended value = 0, scale = 0;
  bool digits = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      digits = true;
      if (scale == 0) {
        value = value * 10 + (c - '0');
      } else {
        value += (c - '0') * scale;
        scale /= 10;
      }
    } else if (c == '.' && scale == 0) {
      scale = 0.1L;
    } else {
      return BlankValue;
    }
  }
  return digits ? value : BlankValue;
}

bool DecodeVariables(ByteReader& in, const DocumentHeaderRec& header, std::vector<VariableRec>& variables,
                     DocumentFailureRec& failure) {
  const int16_t count = in.I16();
  if (in.failed()) return false;
  if (count > Program.MaxVariables) {
    failure.message = kMsgTooManyVariablesInFile;
    failure.param = std::to_string(count);
    return false;
  }
  const size_t size = header.From(3.2L) ? kVariableImageSize : kOldVariableImageSize;
  if (!in.CountFits(count, Program.MaxVariables, size)) return false;
  variables.clear();
  variables.reserve(static_cast<size_t>(count));
  for (int32_t v = 0; v < count; ++v) {
    const size_t at = in.position();
    const uint8_t* image = in.Take(size);
    if (image == nullptr) return false;
    // Every variable has a name, and neither it nor its units hold a
    // control character; the name holds no byte that the compiler keeps
    // for itself. A display style is one of the five, with the 0 to 9
    // digits that the display menus offer.
    const size_t stray = image[0] <= kMaxNameLength
                             ? FirstStrayNameByte(GetShortString(image, kMaxNameLength))
                             : std::string::npos;
    const int16_t digits = GetInt16(image + kAtVariableDigits);
    if (!in.Check(StoredName(image, kMaxNameLength, true) && stray == std::string::npos,
                  at + (stray == std::string::npos ? 0 : 1 + stray)) ||
        !in.Check(StoredName(image + kAtVariableUnits, kMaxNameLength, false), at + kAtVariableUnits) ||
        !in.Check(image[kAtVariableStyle] <= kStyleString, at + kAtVariableStyle) ||
        !in.Check(digits >= 0 && digits <= kMostLetterDigits, at + kAtVariableDigits))
      return false;
    VariableRec variable = DecodeVariableImage(image, size);
    for (Extended* value : {&variable.Value, &variable.Guess, &variable.Lower, &variable.Upper})
      *value = SnapToMarker(*value);
    for (int16_t* link : {&variable.GuessLink, &variable.LowerLink, &variable.UpperLink})
      if (*link < 1 || *link > count) *link = 0;
    if (!header.From(3.34L)) variable.DisplayCode = 1;
    if (!header.From(4.72L)) {
      if (variable.Upper >= 9E98L) variable.Upper = InfinityValue;
      if (variable.Lower <= -9E98L) variable.Lower = -InfinityValue;
    }
    variables.push_back(std::move(variable));
  }
  return true;
}

void EncodeVariables(ByteWriter& out, const std::vector<VariableRec>& variables) {
  out.I16(static_cast<int16_t>(variables.size()));
  uint8_t image[kVariableImageSize];
  for (const VariableRec& variable : variables) {
    EncodeVariableImage(variable, image);
    out.Raw(image, kVariableImageSize);
  }
}

bool DecodePlacement(ByteReader& in, const DocumentHeaderRec& header, PlacementSectionRec& placement) {
  int32_t count = header.From(3.2L) ? 9 : 18;
  const size_t at = in.position();
  if (header.From(3.9L)) count = in.I16();
  if (!in.CountFits(count, INT16_MAX, kPlacementRecordSize)) return false;
  // From the layout whose plots share one window, every slot has its record.
  if (!in.Check(!header.From(kOnePlotWindowVersion) || count >= kPlacementSlots, at)) return false;
  placement.records.resize(static_cast<size_t>(count));
  for (PlacementRec& record : placement.records) {
    const size_t start = in.position();
    for (int16_t& edge : record.rect) edge = in.I16();
    record.shown = in.U8();
    record.extra1 = in.I16();
    record.extra2 = in.I16();
    record.stacking = in.I16();
    const int16_t reserved = in.I16();
    record.options = in.I16();
    if (!in.Check(record.shown <= 1, start + 8) || !in.Check(reserved == 0, start + 15)) return false;
  }
  placement.active = in.I16();
  return !in.failed();
}

void EncodePlacementRecord(ByteWriter& out, const PlacementRec& record) {
  for (int16_t edge : record.rect) out.I16(edge);
  out.U8(record.shown);
  out.I16(record.extra1);
  out.I16(record.extra2);
  out.I16(record.stacking);
  out.I16(0);
  out.I16(record.options);
}

// Window settings of a plot image: height and width at these positions of
// its settings block.
constexpr size_t kAtWindowHeight = 357, kAtWindowWidth = 359;

void EncodePlacement(ByteWriter& out, const DocumentImageRec& image, DocumentLayout layout) {
  const PlacementSectionRec& placement = image.placement;
  auto recordOf = [&](size_t i) {
    return i < placement.records.size() ? placement.records[i] : PlacementRec{};
  };
  if (layout == DocumentLayout::Current) {
    out.I16(kPlacementSlots);
    for (size_t i = 0; i < kPlacementSlots; ++i) EncodePlacementRecord(out, recordOf(i));
  } else {
    // One record per plot window from the ninth on.
    const auto& plots = image.carried.plotsKept ? image.carried.plots : std::vector<PlotBlockRec>{};
    out.I16(static_cast<int16_t>(8 + plots.size()));
    for (size_t i = 0; i < 8; ++i) EncodePlacementRecord(out, recordOf(i));
    const PlacementRec window = recordOf(8);
    for (const PlotBlockRec& plot : plots) {
      PlacementRec record = window;
      const auto field = [&](size_t at) {
        return at + 2 <= plot.settings.size() ? GetInt16(plot.settings.data() + at) : int16_t{0};
      };
      record.rect[2] = static_cast<int16_t>(window.rect[0] + field(kAtWindowWidth));
      record.rect[3] = static_cast<int16_t>(window.rect[1] + field(kAtWindowHeight));
      record.options = 0;
      EncodePlacementRecord(out, record);
    }
  }
  out.I16(placement.active);
}

}  // namespace

bool StoredName(const uint8_t* image, size_t maxLength, bool nonEmpty) {
  const size_t length = image[0];
  if (length > maxLength || (nonEmpty && length == 0)) return false;
  return std::all_of(image + 1, image + 1 + length, [](uint8_t c) { return c >= 0x20; });
}

bool DecodeModuleSection(ByteReader& in, const DocumentHeaderRec& header, std::vector<ModuleImageRec>& modules,
                         DocumentFailureRec& failure) {
  const int16_t count = in.I16();
  if (!in.CountFits(count, kMostModules, kModuleHeadSize + 2)) return false;
  modules.resize(static_cast<size_t>(count));
  std::set<std::string> names;
  for (ModuleImageRec& module : modules) {
    const size_t at = in.position();
    const uint8_t* head = in.Take(kModuleHeadSize);
    // Each module is named, and named once: a second of one name would be
    // read into the first.
    if (head == nullptr || !in.Check(StoredName(head, kMaxNameLength, true) &&
                                         names.insert(UpperCaseName(GetShortString(head, kMaxNameLength))).second,
                                     at))
      return false;
    std::copy(head, head + kModuleHeadSize, module.head.begin());
    if (!DecodeVariables(in, header, module.variables, failure)) return false;
  }
  return true;
}

void EncodeModuleSection(ByteWriter& out, const std::vector<ModuleImageRec>& modules) {
  out.I16(static_cast<int16_t>(modules.size()));
  for (const ModuleImageRec& module : modules) {
    out.Raw(module.head);
    EncodeVariables(out, module.variables);
  }
}

bool DecodeEquationsText(ByteReader& in, std::string& text, DocumentFailureRec& failure) {
  const int32_t length = in.I32();
  if (in.failed()) return false;
  if (length > static_cast<int64_t>(kMaxEditorText) + 1) {
    failure.message = kMsgTextTooLarge;
    failure.param = std::to_string(kMaxEditorText);
    return false;
  }
  const size_t start = in.position();
  if (!in.CountFits(length, kMaxEditorText + 1, 1) || !in.Check(length >= 1, start - 4)) return false;
  const uint8_t* bytes = in.Take(static_cast<size_t>(length));
  text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  // The text ends in its one NUL; no text the editor holds has another, so a
  // NUL before the last byte is a length or a text that was not written so.
  const size_t nul = text.find('\0');
  if (!in.Check(nul == text.size() - 1, start + std::min(nul, text.size() - 1))) return false;
  text.pop_back();
  return true;
}

void EncodeEquationsText(ByteWriter& out, const std::string& text) {
  out.I32(static_cast<int32_t>(text.size()) + 1);
  out.Raw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  out.U8(0);
}

namespace {

bool DecodeUncertainty(ByteReader& in, DocumentImageRec& image, DocumentFailureRec& failure) {
  size_t at = in.position();
  if (!in.Check(in.I32() == kUncertaintyLead, at)) return false;
  image.uncertaintyBlock = in.Bytes(kUncertaintyBlockSize);
  const int32_t count = in.I32();
  if (!in.CountFits(count, INT32_MAX, kUncertaintyEntrySize)) return false;
  image.uncertainties.resize(static_cast<size_t>(count));
  int32_t previous = 0;
  for (UncertaintyEntryRec& entry : image.uncertainties) {
    at = in.position();
    entry.variable = in.I32();
    const uint8_t* value = in.Take(kExtendedSize);
    entry.slot = in.I16();
    entry.kind = in.I16();
    entry.relative = in.U8();
    entry.flag = in.U8();
    if (in.failed()) return false;
    if (entry.variable < 1 || entry.variable > static_cast<int32_t>(image.variables.size())) {
      failure.message = kMsgUncertaintyReadError;
      return false;
    }
    // One entry per variable that has an uncertainty, in variable order.
    entry.uncertainty = SnapToMarker(GetExtended(value));
    if (!in.Check(entry.variable > previous, at) ||
        !in.Check(ExtendedIsNumber(value) && entry.uncertainty != BlankValue, at + 4) ||
        !in.Check(entry.relative <= 1, at + 18))
      return false;
    previous = entry.variable;
  }
  at = in.position();
  return in.Check(in.I32() == 0, at);
}

bool DecodeColours(ByteReader& in, DocumentImageRec& image) {
  const int32_t count = in.I32();
  if (!in.CountFits(count, kCustomColourCount, 5)) return false;
  image.hasColours = true;
  image.colours.resize(static_cast<size_t>(count));
  for (std::string& colour : image.colours) {
    const size_t at = in.position();
    const int32_t k = in.I32();
    if (!in.CountFits(k, kMaxShortString + 1, 1) || !in.Check(k >= 1, at)) return false;
    const uint8_t* text = in.Take(static_cast<size_t>(k));
    // The string keeps its own length byte, which must agree with K; a
    // string that names no custom colour would be passed over.
    if (!in.Check(text[0] == k - 1, at + 4)) return false;
    colour = GetShortString(text, static_cast<size_t>(k - 1));
    if (!in.Check(IsCustomColourString(colour), at + 4)) return false;
  }
  return true;
}

// A settings image of the size of Image, checked by Fault (the offset of its
// first field that no writer puts there, or -1).
template <size_t N>
bool TakeSettings(ByteReader& in, std::array<uint8_t, N>& image, int32_t (*fault)(const uint8_t*)) {
  const size_t at = in.position();
  const uint8_t* p = in.Take(N);
  if (p == nullptr) return false;
  std::copy_n(p, N, image.begin());
  const int32_t bad = fault(p);
  return in.Check(bad < 0, at + static_cast<size_t>(std::max(bad, 0)));
}

// The min/max settings hold a Boolean maximise flag and a tolerance that is
// a number; -1 when they do.
int32_t MinMaxSettingsImageFault(const uint8_t* image) {
  if (image[kAtMaximize] > 1) return kAtMaximize;
  return ExtendedIsNumber(image + kAtTolerance) ? -1 : kAtTolerance;
}

// The string variables of a file that stores their texts name lines of the
// string constants, and every line is named: a number that names no line
// would be read as no text, and a line that no variable names would not be
// written again; no line holds a line end. (A file without lines stores no
// texts: writers before them left other numbers there, which read as no
// text.) Damage is placed at the string constants.
bool TextsInPlace(ByteReader& in, const DocumentImageRec& image) {
  const size_t lines = image.stringLines.size();
  if (!image.header.From(kStoredTextsVersion) || !image.carried.diagramKept || lines == 0) return true;
  std::vector<bool> named(lines + 1, false);
  bool sound = true;
  auto take = [&](const std::vector<VariableRec>& variables) {
    for (const VariableRec& var : variables) {
      if (!IsStringVariableName(var.Name)) continue;
      for (const Extended line : {var.Value, var.Guess}) {
        sound = sound && line >= 0 && line <= static_cast<Extended>(lines) && line == std::floor(line);
        if (sound) named[static_cast<size_t>(line)] = true;
      }
    }
  };
  take(image.variables);
  for (const ModuleImageRec& module : image.modules) take(module.variables);
  sound = sound && std::all_of(named.begin() + 1, named.end(), [](bool n) { return n; });
  // No stored text holds a line end of its own.
  sound = sound && std::none_of(image.stringLines.begin(), image.stringLines.end(), [](const std::string& line) {
            return line.find_first_of("\r\n") != std::string::npos;
          });
  const size_t place = image.sectionStarts.size() > kStringConstantsSection ? image.sectionStarts[kStringConstantsSection] : 0;
  return in.Check(sound, place);
}

// The single table sections of files before 5.5, as groups of one table.
bool DecodeOldTables(ByteReader& in, DocumentImageRec& image) {
  for (int32_t kind = 1; kind <= 3; ++kind) {
    if (kind == 3 && !image.header.From(3.2L)) break;
    DocumentTableRec table;
    if (!DecodeTableSection(in, kind, image.header, image.variables, table.section)) return false;
    if (table.section.columns.empty()) continue;
    table.record.Title = kind == 1 ? "Table 1" : kind == 2 ? "Lookup 1" : "";
    image.tables[static_cast<size_t>(kind - 1)].tables.push_back(std::move(table));
  }
  return true;
}

bool DecodeSections(ByteReader& in, DocumentImageRec& image, DocumentFailureRec& failure) {
  const DocumentHeaderRec& header = image.header;
  auto mark = [&] { image.sectionStarts.push_back(in.position()); };
  mark();
  if (!DecodeEquationsText(in, image.text, failure)) return false;

  mark();
  if (!TakeSettings(in, image.unitSettings, UnitSettingsImageFault) ||
      !TakeSettings(in, image.stopCriteria, StopCriteriaImageFault))
    return false;
  const size_t letters = in.position();
  image.letterDefaults = in.Bytes(kLetterDefaultsImageSize);
  if (in.failed()) return false;
  // Files before the automatic style held something else in the style bytes.
  if (const int32_t fault = LetterDefaultsImageFault(image.letterDefaults.data(), header.From(4.3231L)); fault >= 0)
    return in.Check(false, letters + static_cast<size_t>(fault));
  mark();
  if (!DecodeVariables(in, header, image.variables, failure)) return false;
  mark();
  if (header.From(5.5L)) {
    for (int32_t kind = 1; kind <= 4; ++kind) {
      if (!DecodeTableGroup(in, kind, header, image.variables, image.tables[static_cast<size_t>(kind - 1)])) return false;
    }
    const size_t reserved = in.position();
    if (!in.Check(in.I32() == 0, reserved)) return false;
  } else if (!DecodeOldTables(in, image)) {
    return false;
  }
  mark();
  if (!DecodePlots(in, header, image.carried, image.endsAtPlots)) return false;
  // The rest of such a file is in a layout no reader knows: it is not read.
  if (image.endsAtPlots) return in.Skip(in.left());
  mark();
  if (!TakeSettings(in, image.minMax, MinMaxSettingsImageFault)) return false;
  mark();
  if (!DecodePlacement(in, header, image.placement)) return false;
  mark();
  if (!DecodeDiagram(in, header, image.carried)) return false;
  mark();
  if (header.From(4.42L) && !DecodeStringConstants(in, image.carried, image.stringLines)) return false;
  mark();
  if (header.From(4.43L) && !DecodeDiagramObjects(in, header, image.carried)) return false;
  mark();
  if (header.From(4.6L) && !DecodeModuleSection(in, header, image.modules, failure)) return false;
  mark();
  if (header.From(4.617L) && !DecodeUncertainty(in, image, failure)) return false;
  mark();
  if (header.From(5.042L) && !DecodeColours(in, image)) return false;
  mark();
  return !in.failed() && TextsInPlace(in, image);
}

void EncodeOlderTables(ByteWriter& out, const DocumentImageRec& image) {
  for (size_t k = 0; k < 3; ++k) {
    const TableGroupRec& group = image.tables[k];
    if (group.tables.empty()) {
      out.I16(0);
      continue;
    }
    // The Parametric window's shown table; the Lookup window's first.
    size_t which = 0;
    if (k == 0 && group.shown >= 1 && group.shown <= static_cast<int32_t>(group.tables.size()))
      which = static_cast<size_t>(group.shown - 1);
    EncodeTableSection(out, group.tables[which].section);
  }
}

}  // namespace

Extended VersionGateValue(const std::string& versionText) { return VersionNumber(versionText) + 0.0001L; }

bool DecodeDocumentHeader(std::string_view bytes, DocumentHeaderRec& header) {
  header = DocumentHeaderRec{};
  if (bytes.size() < kDocumentHeaderSize) return false;
  header.text = GetShortString(reinterpret_cast<const uint8_t*>(bytes.data()), 15);
  std::string rest = header.text;
  const char letter = rest.empty() ? '\0' : rest.front();
  if (letter != 'W' && letter != 'X' && letter != 'C') {
    header.hasModeLetter = false;
  } else {
    header.complexMode = letter == 'C';
    rest.erase(0, 1);
    if (!rest.empty() && rest.back() == 'L') {
      header.landscape = true;
      rest.pop_back();
    }
    if (!rest.empty() && rest.back() == ',') {
      header.decimalComma = true;
      rest.pop_back();
    }
  }
  header.versionText = rest;
  header.version = VersionGateValue(rest);
  return true;
}

bool DecodeDocument(std::string_view bytes, DocumentImageRec& image, DocumentFailureRec& failure) {
  image = DocumentImageRec{};
  failure = DocumentFailureRec{};
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  ByteReader in(data, bytes.size());
  const bool read = DecodeDocumentHeader(bytes, image.header) && in.Skip(kDocumentHeaderSize) &&
                    DecodeSections(in, image, failure);
  return FinishDecoding(in, read, failure);
}

bool FinishDecoding(const ByteReader& in, bool read, DocumentFailureRec& failure) {
  read = read && !in.failed();
  // A file ends where its last part does: bytes after it mean that a count or
  // a length before them was not the one written, and what they hold would
  // be lost in silence.
  const bool trailing = read && in.left() != 0;
  if (!read || trailing) {
    failure.offset = trailing ? in.position() : in.damagedAt();
    if (failure.message == 0) {
      failure.message = kMsgDocumentReadError;
      failure.param = !trailing && (!in.failed() || in.cutShort()) ? ReadErrorCause(kIOReadPastEnd)
                                                                   : DamagedAtCause(static_cast<int64_t>(failure.offset));
    }
  }
  return read && !trailing;
}

std::string DocumentHeaderText(const DocumentHeaderRec& header, DocumentLayout layout) {
  std::string text = header.complexMode ? "C" : "X";
  text += layout == DocumentLayout::Older ? std::string(kOlderLayoutVersion) : Program.VersionString;
  if (header.decimalComma) text += ',';
  if (header.landscape) text += 'L';
  return text.substr(0, 15);
}

namespace {

// Written, when given, is told each table (group, position) once its section
// is in Out.
void EncodeImage(ByteWriter& out, const DocumentImageRec& image, DocumentLayout layout,
                 const std::function<void(size_t, size_t)>& written) {
  out.ShortString(DocumentHeaderText(image.header, layout), 15);
  EncodeEquationsText(out, image.text);
  out.Raw(image.unitSettings);
  out.Raw(image.stopCriteria);
  out.Cut(image.letterDefaults, kLetterDefaultsImageSize);
  EncodeVariables(out, image.variables);
  if (layout == DocumentLayout::Current) {
    for (size_t g = 0; g < image.tables.size(); ++g) {
      EncodeTableGroup(out, image.tables[g], [&written, g](size_t t) {
        if (written) written(g, t);
      });
    }
    out.I32(0);
  } else {
    EncodeOlderTables(out, image);
  }
  EncodePlots(out, image.carried, layout);
  out.Raw(image.minMax);
  EncodePlacement(out, image, layout);
  EncodeDiagram(out, image.carried, layout);
  EncodeStringConstants(out, image.carried);
  EncodeDiagramObjects(out, image.carried, layout);
  EncodeModuleSection(out, image.modules);
  out.I32(kUncertaintyLead);
  out.Cut(image.uncertaintyBlock, kUncertaintyBlockSize);
  out.I32(static_cast<int32_t>(image.uncertainties.size()));
  for (const UncertaintyEntryRec& entry : image.uncertainties) {
    out.I32(entry.variable);
    out.Ext(entry.uncertainty);
    out.I16(entry.slot);
    out.I16(entry.kind);
    out.U8(entry.relative);
    out.U8(entry.flag);
  }
  out.I32(0);
  out.I32(static_cast<int32_t>(image.colours.size()));
  for (const std::string& colour : image.colours) {
    const std::string text = colour.substr(0, kMaxShortString);
    out.I32(static_cast<int32_t>(text.size()) + 1);
    out.ShortString(text, text.size());
  }
}

}  // namespace

std::string EncodeDocument(const DocumentImageRec& image, DocumentLayout layout) {
  ByteWriter out;
  EncodeImage(out, image, layout, {});
  return std::move(out.bytes);
}

bool WriteDocumentImage(const std::filesystem::path& file, DocumentImageRec&& image, DocumentLayout layout,
                        int32_t& ioCode) {
  return WriteFileAtomically(
      file,
      [&image, layout](const AtomicFileWriter& write) {
        ByteWriter out;
        out.sink = write;
        EncodeImage(out, image, layout, [&image](size_t group, size_t table) {
          std::vector<TableSectionColumnRec>().swap(image.tables[group].tables[table].section.columns);
        });
        out.Flush();
        return !out.Failed();
      },
      ioCode);
}
