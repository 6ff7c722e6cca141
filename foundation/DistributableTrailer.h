// The trailer at the end of a distributable program file: the program, its
// units table, documents, named constants and defaults are followed by this
// block and a marker.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The longest menu text of a distributable program, and the longest file
// name, help file name and splash line its trailer holds.
constexpr size_t kMenuTextLength = 128;
constexpr size_t kTrailerNameLength = 80;

constexpr size_t kTrailerSize = 3342;
// The last four bytes of a distributable program file.
constexpr int32_t kTrailerMarker = 123456789;
constexpr int16_t kTrailerVersion = 2;
// Five documents; the layout keeps a sixth slot that is always empty.
constexpr int32_t kMaxEmbeddedDocuments = 5;
constexpr int32_t kTrailerSlots = 6;
constexpr int32_t kDocumentOptionCount = 9;
constexpr size_t kStartupMessageLimit = 1023;

// Offsets of the fields read at start-up.
constexpr size_t kTrailerUnitTableOffset = 1031;  // int32: file position of the units table
constexpr size_t kTrailerDefaultsOffset = 1035;   // int32: file position of the defaults block
constexpr size_t kTrailerDocumentCountOffset = 1039;  // int16
constexpr size_t kTrailerPositionsOffset = 2301;      // int32 per document slot
constexpr size_t kTrailerConstantsOffset = 3330;      // int32 position, then int32 length

// The parts' sizes that the trailer's positions must leave room for: a unit
// record, and the defaults block (the image of ZOL.DFT, whose reader checks
// that the two agree).
constexpr size_t kCarriedUnitSize = 132;
constexpr size_t kCarriedDefaultsSize = 1962;

// The presentation options of each embedded document, in their stored order.
enum DocumentOption : int32_t {
  kEquationsVisible = 0,
  kEquationsReadOnly = 1,
  kFormattedVisible = 2,
  kDiagramForemost = 3,
  kMaximizeWindows = 4,
  kAllowTables = 5,
  kAllowPlots = 6,
  kAllowLookup = 7,
  kFitDiagramWindows = 8,
};

struct DistributableTrailerRec {
  int16_t Version = kTrailerVersion;
  bool ShowMessage = false;
  std::string Message;  // at most 1023 characters
  int32_t ProgramSize = 0;
  int32_t UnitsPosition = 0;
  int32_t DefaultsPosition = 0;
  int16_t DocumentCount = 0;
  // Slot k - 1 belongs to document k.
  std::array<std::string, kTrailerSlots> FileNames;  // without folder, at most 80
  std::array<std::string, kTrailerSlots> MenuTexts;  // at most 128
  std::array<int32_t, kTrailerSlots> Positions{};
  std::array<std::string, kTrailerSlots> HelpFiles;  // stored relative form, at most 80
  std::array<std::array<uint8_t, kDocumentOptionCount>, kMaxEmbeddedDocuments> Options{};
  std::array<std::string, 3> Splash;  // at most 80 each
  // The named constants travel inside the program; position 0 means the
  // program reads Constants.txt beside itself.
  int32_t ConstantsPosition = 0;
  int32_t ConstantsLength = 0;

  bool operator==(const DistributableTrailerRec&) const = default;
};

// The 3342-byte image; texts longer than their fields are cut.
std::vector<uint8_t> EncodeTrailer(const DistributableTrailerRec& trailer);
// Reads an image of at least 3342 bytes; a document count outside 0 to 5 is
// taken as 0, texts stop at their field's end.
DistributableTrailerRec DecodeTrailer(const uint8_t* image);

// The program's trailer decoded; an empty record outside a distributable program.
DistributableTrailerRec CurrentTrailer();
// Option J of the embedded document in use.
bool DocumentAllows(int32_t option);
