// Saving and opening the binary .ZOL document.
#pragma once

#include <filesystem>
#include <cstdint>
#include <string>

#include "documents/DocumentCodec.h"

// Writes the open problem as a document in the current layout, or with Older
// in the layout that version 5.182 reads; Purge leaves out the variables
// nothing uses. The old file is replaced only by a complete new one; a
// complete save (not the auto-save copy) deletes the backup copy "~" + name
// and marks the document saved. False with the error shown (or pending in a
// silent run) when it could not be written.
bool SaveBinaryDocument(const std::filesystem::path& file, bool older, bool purge, bool autoSave);

// Reads a document into the program. A damaged file, or a newer one the user
// declines, is refused before anything changes (the open document, its name
// and saved state stay): false, with the error pending for a damaged file,
// and Untouched set.
bool OpenBinaryDocument(const std::filesystem::path& file, bool& untouched);
// Whether a document of Header's version is read, by an open or a merge
// alike: one written by a newer version is read only when the user, told
// so, answers OK. Unattended it is refused with 561 pending at File; the
// user's Cancel refuses it with no error.
bool AcceptDocumentVersion(const DocumentHeaderRec& header, const std::filesystem::path& file);
// The same for a document's bytes already read, such as one embedded in a
// distributable program; File names it in messages.
bool OpenBinaryDocumentBytes(const std::string& bytes, const std::filesystem::path& file, bool& untouched);

// A .ZOL file that holds the text form instead (the files earlier versions of
// this program wrote) begins with its directive, never with a header.
bool LooksLikeBinaryDocument(const std::filesystem::path& file);

// The file helpers of every binary file of documents: the whole file in
// memory (374 for a missing file, 368 with the I/O number otherwise), the
// refusal of a damaged one (the failure's message placed at the file), and
// the atomic write whose failure is shown (pending in a silent run).
bool ReadDocumentBytes(const std::filesystem::path& file, std::string& bytes);
void RaiseDocumentFailure(const DocumentFailureRec& failure, const std::filesystem::path& file);
bool WriteDocumentFile(const std::filesystem::path& file, const std::string& bytes);
// A document's file could not be written: the box names it, or, in a silent
// run, the failure is left pending at the file for the macro to stop on.
void ReportWriteFailure(const std::filesystem::path& file, int32_t ioCode);
