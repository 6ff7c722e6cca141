// The bytes of a .ZOL document and its image: the header with its version
// gates, and every section in the fixed order of the format.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "foundation/ByteCursor.h"
#include "documents/DocumentImage.h"

// Why a file was refused: a message number and its first argument.
struct DocumentFailureRec {
  int32_t message = 0;  // 368 damaged (with 100), 397 too many variables, 399 text too long, 636 uncertainty
  std::string param;
  size_t offset = 0;    // where the reading stopped
};

// A version text as the gates compare it: its number + 0.0001, or
// BlankValue + 0.0001 when it is no number.
Extended VersionGateValue(const std::string& versionText);

// The header of Bytes; false when the file is shorter than a header.
bool DecodeDocumentHeader(std::string_view bytes, DocumentHeaderRec& header);

// The whole file as an image. Every count and size is checked against the
// bytes left and the format's limits before anything is allocated; false
// with Failure set when the file is damaged. A file before version 3.0 that
// holds a plot ends at its plots (the image's endsAtPlots).
bool DecodeDocument(std::string_view bytes, DocumentImageRec& image, DocumentFailureRec& failure);

// The header text that a save in Layout writes.
std::string DocumentHeaderText(const DocumentHeaderRec& header, DocumentLayout layout);

// The file's bytes; the header is built from the image's flags.
std::string EncodeDocument(const DocumentImageRec& image, DocumentLayout layout);
// Replaces File with those bytes of an image given up, written as they are
// made: each table's values are freed once written, so that a document of
// large tables is never held twice over while it is saved. False with the
// input/output error number in IoCode; the old file is then untouched.
bool WriteDocumentImage(const std::filesystem::path& file, DocumentImageRec&& image, DocumentLayout layout,
                        int32_t& ioCode);

// The end of every decoder: false when a step or the reader failed, or when
// bytes are left after the last part, with the failure placed at the damaged
// byte (368 with "(damaged at byte N)", or with the read-past-end cause for a
// file that ends inside a field, unless a step named its own message).
bool FinishDecoding(const ByteReader& in, bool read, DocumentFailureRec& failure);

// Whether the string[MaxLength] image at Image is one a writer stores: its
// length byte within MaxLength, and no control character (such as the NULs
// of a field shifted into its place) in the text; NonEmpty for a name that
// every record has.
bool StoredName(const uint8_t* image, size_t maxLength, bool nonEmpty);

// The sections that library files share with documents: the equations text
// (int32 length + 1, the text, NUL) and the routine modules.
bool DecodeEquationsText(ByteReader& in, std::string& text, DocumentFailureRec& failure);
void EncodeEquationsText(ByteWriter& out, const std::string& text);
bool DecodeModuleSection(ByteReader& in, const DocumentHeaderRec& header, std::vector<ModuleImageRec>& modules,
                         DocumentFailureRec& failure);
void EncodeModuleSection(ByteWriter& out, const std::vector<ModuleImageRec>& modules);
