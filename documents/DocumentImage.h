// A .ZOL document as plain records: what a file holds, decoded and checked,
// before any of it reaches the program, and what a save gathers before any
// byte is written. Reading decodes the whole file into this image first, so a
// damaged file is refused while the open document is still untouched.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/Globals.h"
#include "language/ProblemData.h"
#include "tables/TableRecords.h"

// The two layouts a save can write: the current one and the older one that
// programs of version 5.182 read.
enum class DocumentLayout { Current, Older };

constexpr size_t kDocumentHeaderSize = 16;
constexpr size_t kVariableImageSize = 122;
constexpr size_t kOldVariableImageSize = 118;
constexpr size_t kPlacementRecordSize = 19;
constexpr size_t kModuleHeadSize = 133;
constexpr size_t kUncertaintyEntrySize = 20;
// Slots of the window placement section in the current layout.
constexpr int32_t kPlacementSlots = 9;
// The version of the older layout.
inline constexpr const char* kOlderLayoutVersion = "5.182";
// The first version whose string constants hold the texts of string
// variables, whose values and guesses are the numbers of their lines.
constexpr Extended kStoredTextsVersion = 6.111L;

// What the header says.
struct DocumentHeaderRec {
  std::string text;             // as stored, up to 15 characters
  bool hasModeLetter = true;    // W, X or C
  bool complexMode = false;     // C
  bool landscape = false;       // a trailing 'L'
  bool decimalComma = false;    // a trailing ','
  std::string versionText;      // the text the version number was read from
  // The number + 0.0001, compared with the gates; BlankValue + 0.0001 when
  // the text is no number.
  Extended version = 0;

  // A section or conversion of version Gate applies.
  bool From(Extended gate) const { return version >= gate; }
};

// One table section (one table of a kind).
struct TableSectionColumnRec {
  std::string name;  // the name field without width and code characters
  int32_t width = 0;  // 0: none stored
  uint8_t code = 0;   // 1..7, 0 none
  std::vector<Extended> values;  // rows 1..r (element 0 is row 1)
  std::vector<uint8_t> states;
  FormatStyle format;
  bool hasFormat = false;   // Lookup and Arrays
  bool isString = false;
  bool stringsStored = false;  // the strings themselves follow in the section
  std::vector<std::string> strings;  // per row when stringsStored
};

struct TableSectionRec {
  int32_t kind = 0;  // 1 Parametric, 2 Lookup, 3 Arrays, 4 Integral
  int32_t rows = 0;
  std::vector<TableRowInfo> rowInfo;  // per row when stored, else empty
  std::vector<int16_t> variables;     // Parametric: per column
  int16_t lowestIndex = 0;            // Arrays
  std::vector<TableSectionColumnRec> columns;
};

struct DocumentTableRec {
  bool hasRecord = false;
  TableRec record;  // the stored fields only; no columns
  TableSectionRec section;
};

// One kind's group; no tables: the kind had no window.
struct TableGroupRec {
  bool withRecords = false;
  int32_t shown = 1;
  std::vector<DocumentTableRec> tables;
};

// The bytes of one plot as a file holds them, kept to be written back.
struct PlotCurveRec {
  std::vector<uint8_t> image;
  std::vector<uint8_t> points;  // X then Y values, 10 bytes each
  bool hasErrorBars = false;
  std::vector<uint8_t> errorImage;
  std::vector<uint8_t> errorPoints;
};
struct PlotBlockRec {
  std::vector<PlotCurveRec> curves;
  std::vector<std::vector<uint8_t>> texts;  // the title record last
  std::vector<std::vector<uint8_t>> objects;
  std::vector<uint8_t> settings;
};

// One diagram entry, or one diagram drawing object, with the picture block
// that may follow it.
struct DiagramPieceRec {
  std::vector<uint8_t> head;
  std::vector<uint8_t> picture;  // empty: none
  // The head and string in the older layout, when they differ there.
  std::vector<uint8_t> olderHead;
};
struct DiagramCarryRec {
  std::vector<uint8_t> mainPicture;  // the whole picture block (int32 0 when none)
  std::vector<DiagramPieceRec> entries;
  std::vector<DiagramPieceRec> objects;
  std::vector<uint8_t> stringBlock;  // the string constants' s bytes
};

// The plot and diagram sections as blocks of bytes. The plots and the diagram
// of a file of any version go to their readers, which apply the version's
// rules; only the current layout's blocks can be written back as they are.
struct CarriedSectionsRec {
  // The plots are in the current layout and are written.
  bool plotsKept = false;
  std::vector<PlotBlockRec> plots;
  // Likewise the diagram (and the string constants block with it).
  bool diagramKept = false;
  DiagramCarryRec diagram;
};

struct PlacementRec {
  std::array<int16_t, 4> rect{20, 20, 40, 40};
  uint8_t shown = 0;
  int16_t extra1 = 0, extra2 = 0;  // the int32 at 9 as two halves
  int16_t stacking = 0;
  int16_t options = 0;  // the int16 at 17
  bool operator==(const PlacementRec&) const = default;
};

struct PlacementSectionRec {
  std::vector<PlacementRec> records;
  int16_t active = 1;
  bool operator==(const PlacementSectionRec&) const = default;
};

struct ModuleImageRec {
  std::array<uint8_t, kModuleHeadSize> head{};
  std::vector<VariableRec> variables;
};

struct UncertaintyEntryRec {
  int32_t variable = 0;
  Extended uncertainty = 0;
  int16_t slot = 0, kind = 0;
  uint8_t relative = 0, flag = 0;
};

struct DocumentImageRec {
  DocumentHeaderRec header;
  std::string text;  // the equations, without the closing NUL
  std::array<uint8_t, 15> unitSettings{};
  std::array<uint8_t, 28> stopCriteria{};
  std::vector<uint8_t> letterDefaults;  // 1664 bytes
  std::vector<VariableRec> variables;
  // Current layout: one group per kind (Parametric, Lookup, Arrays,
  // Integral). Older files: single sections, kept as groups of one table
  // without record; files before the Integral group was filled hold it empty.
  std::array<TableGroupRec, 4> tables;
  CarriedSectionsRec carried;
  std::array<uint8_t, 43> minMax{};
  PlacementSectionRec placement;
  std::vector<std::string> stringLines;  // the lines of the string constants
  std::vector<ModuleImageRec> modules;
  std::vector<uint8_t> uncertaintyBlock;  // 607 bytes, empty before the section existed
  std::vector<UncertaintyEntryRec> uncertainties;
  bool hasColours = false;
  std::vector<std::string> colours;
  // A file before 3.0 whose plot ended the reading.
  bool endsAtPlots = false;
  // Where each section began in the file, for tests of damaged files.
  std::vector<size_t> sectionStarts;
};
