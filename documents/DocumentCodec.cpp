#include "documents/DocumentCodec.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "documents/CarriedSections.h"
#include "documents/TableSections.h"
#include "documents/VariableImage.h"
#include "foundation/AtomicFile.h"
#include "foundation/ByteCursor.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/TextFiles.h"
#include "language/LetterDefaults.h"
#include "tables/TableRecCodec.h"

namespace {

// Each module becomes a problem with its own name table; a file may not make
// the program build more of them than any equations text could.
constexpr int32_t kMostModules = 2000;
constexpr size_t kUncertaintyBlockSize = 607;
constexpr int32_t kUncertaintyLead = 30;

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
    VariableRec variable = DecodeVariableImage(in.Take(size), size);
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
  if (header.From(3.9L)) count = in.I16();
  if (!in.CountFits(count, INT16_MAX, kPlacementRecordSize)) return false;
  placement.records.resize(static_cast<size_t>(count));
  for (PlacementRec& record : placement.records) {
    for (int16_t& edge : record.rect) edge = in.I16();
    record.shown = in.U8();
    record.extra1 = in.I16();
    record.extra2 = in.I16();
    record.stacking = in.I16();
    in.I16();
    record.options = in.I16();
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

bool DecodeModuleSection(ByteReader& in, const DocumentHeaderRec& header, std::vector<ModuleImageRec>& modules,
                         DocumentFailureRec& failure) {
  const int16_t count = in.I16();
  if (!in.CountFits(count, kMostModules, kModuleHeadSize + 2)) return false;
  modules.resize(static_cast<size_t>(count));
  for (ModuleImageRec& module : modules) {
    const uint8_t* head = in.Take(kModuleHeadSize);
    if (head == nullptr) return false;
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
  if (!in.CountFits(length, kMaxEditorText + 1, 1)) return false;
  const uint8_t* bytes = in.Take(static_cast<size_t>(length));
  text.assign(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length));
  text.resize(std::min(text.find('\0'), text.size()));
  return true;
}

void EncodeEquationsText(ByteWriter& out, const std::string& text) {
  out.I32(static_cast<int32_t>(text.size()) + 1);
  out.Raw(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  out.U8(0);
}

namespace {

bool DecodeUncertainty(ByteReader& in, DocumentImageRec& image, DocumentFailureRec& failure) {
  in.I32();
  image.uncertaintyBlock = in.Bytes(kUncertaintyBlockSize);
  const int32_t count = in.I32();
  if (!in.CountFits(count, INT32_MAX, kUncertaintyEntrySize)) return false;
  image.uncertainties.resize(static_cast<size_t>(count));
  for (UncertaintyEntryRec& entry : image.uncertainties) {
    entry.variable = in.I32();
    entry.uncertainty = SnapToMarker(in.Ext());
    entry.slot = in.I16();
    entry.kind = in.I16();
    entry.relative = in.U8();
    entry.flag = in.U8();
    if (entry.variable < 1 || entry.variable > static_cast<int32_t>(image.variables.size())) {
      failure.message = kMsgUncertaintyReadError;
      return false;
    }
  }
  in.I32();
  return !in.failed();
}

bool DecodeColours(ByteReader& in, DocumentImageRec& image) {
  const int32_t count = in.I32();
  if (!in.CountFits(count, INT32_MAX, 5)) return false;
  image.hasColours = true;
  image.colours.resize(static_cast<size_t>(count));
  for (std::string& colour : image.colours) {
    const int32_t k = in.I32();
    if (k < 1 || !in.CountFits(k, kMaxShortString + 1, 1)) {
      in.Fail();
      return false;
    }
    colour = GetShortString(in.Take(static_cast<size_t>(k)), static_cast<size_t>(k - 1));
  }
  return true;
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
  if (const uint8_t* p = in.Take(image.unitSettings.size())) std::copy_n(p, image.unitSettings.size(), image.unitSettings.begin());
  if (const uint8_t* p = in.Take(image.stopCriteria.size())) std::copy_n(p, image.stopCriteria.size(), image.stopCriteria.begin());
  image.letterDefaults = in.Bytes(kLetterDefaultsImageSize);
  mark();
  if (!DecodeVariables(in, header, image.variables, failure)) return false;
  mark();
  if (header.From(5.5L)) {
    for (int32_t kind = 1; kind <= 4; ++kind) {
      if (!DecodeTableGroup(in, kind, header, image.variables, image.tables[static_cast<size_t>(kind - 1)])) return false;
    }
    in.I32();
  } else if (!DecodeOldTables(in, image)) {
    return false;
  }
  mark();
  if (!DecodePlots(in, header, image.carried, image.endsAtPlots)) return false;
  if (image.endsAtPlots) return true;
  mark();
  if (const uint8_t* p = in.Take(image.minMax.size())) std::copy_n(p, image.minMax.size(), image.minMax.begin());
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
  return !in.failed();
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
  if (!read) {
    failure.offset = in.position();
    if (failure.message == 0) {
      failure.message = kMsgDocumentReadError;
      failure.param = !in.failed() || in.cutShort() ? ReadErrorCause(kIOReadPastEnd)
                                                     : DamagedAtCause(static_cast<int64_t>(in.position()));
    }
  }
  return read;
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
