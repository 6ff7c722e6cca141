// The plot and diagram sections of a document, walked by their layouts. Their
// owners read them later, by the version's rules; until then a file from
// version 5.5 on has them kept as bytes that can be written back.
#pragma once

#include "foundation/ByteCursor.h"
#include "documents/DocumentImage.h"
#include "plots/DrawObject.h"

// A diagram entry: a head of 75 bytes, then its string block. The head holds
// at 61 the marker that tells an input area, a picture or a navigation button
// from a window's entry, and at 73 the length of the string block.
constexpr size_t kEntryHeadSize = 75;
constexpr size_t kAtEntryMarker = 61, kAtEntryLength = 73;
constexpr int16_t kAreaMarker = -1, kPictureMarker = -2, kNavigationMarker = -3;

// A plot's text record whose legend curve holds the marker is its title.
constexpr size_t kAtLegendCurve = 101;
constexpr int16_t kTitleMarker = -99;

// The plots section. False when it does not fit in what is left. A file
// before version 3.0 holding a plot sets OldPlotFound: its reading ends there.
bool DecodePlots(ByteReader& in, const DocumentHeaderRec& header, CarriedSectionsRec& carried, bool& oldPlotFound);
// The diagram section (picture and entries), by the version's gates.
bool DecodeDiagram(ByteReader& in, const DocumentHeaderRec& header, CarriedSectionsRec& carried);
// The string constants: their lines, and the bytes when the diagram is kept.
bool DecodeStringConstants(ByteReader& in, CarriedSectionsRec& carried, std::vector<std::string>& lines);
bool DecodeDiagramObjects(ByteReader& in, const DocumentHeaderRec& header, CarriedSectionsRec& carried);

// A stored drawing object (of a plot or the diagram) as the current record,
// with the fix-ups of Header's version: what an older file's shorter record
// lacks and its reserved bytes cleared, the lines of files that kept no
// arrow settings given arrow size 3 and one head, and colours kept as colour
// numbers made colours.
DrawObjectImage StoredObjectImage(const std::vector<uint8_t>& bytes, const DocumentHeaderRec& header);

void EncodePlots(ByteWriter& out, const CarriedSectionsRec& carried, DocumentLayout layout);
void EncodeDiagram(ByteWriter& out, const CarriedSectionsRec& carried, DocumentLayout layout);
void EncodeStringConstants(ByteWriter& out, const CarriedSectionsRec& carried);
void EncodeDiagramObjects(ByteWriter& out, const CarriedSectionsRec& carried, DocumentLayout layout);
