// A distributable program at run time: its own file holds the documents it
// shows, their titles and permissions, its constants and its help files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// What the program's own file is: an ordinary program (or one that cannot
// be read), a distributable program whose trailer fits the file, or a
// damaged one, whose trailer names counts or parts that the file cannot hold.
enum class ProgramFileKind { kOrdinary, kDistributable, kDamaged };

// When Program ends in a distributable trailer that fits it:
// DistributableMode, the trailer in StdAloneInfo, and ProgramDir the
// program's own folder. Nothing changes for an ordinary program; a damaged
// one is reported ("(damaged at byte N)" or "(file cut short)"), and the
// program must not start with it.
ProgramFileKind ReadDistributableTrailer(const std::filesystem::path& program);

// Reads Length bytes at Position of the running program's file.
bool ReadProgramBytes(int64_t position, int64_t length, std::string& bytes);

// Number of embedded documents, and the title (file name) of document K.
int32_t EmbeddedDocumentCount();
std::string EmbeddedDocumentTitle(int32_t k);
// The document whose title is Name, case ignored; 0 when none is.
int32_t FindEmbeddedDocument(const std::string& name);

// Opens embedded document K (a K without a document falls back to the last
// one before it) into a cleared program and makes it DocumentIndex, then
// applies the variable information of a .VAR file of its name found on the
// search path. False with the pending error when it cannot be read.
bool OpenEmbeddedDocument(int32_t k);

// The help file of the document in use as a path, a leading "..\" read as
// the program's folder; empty when the document has none.
std::filesystem::path StdAloneHelpFile();
