// The one way ZOL replaces a file: the new content goes to a temporary file
// beside it, is flushed to the disk, and only then takes the old file's name.
// A full disk, a crash or a power cut leaves either the old file whole or the
// new one whole, never a file cut short.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

// Replaces File with Bytes (creates it when missing). An existing file keeps
// its permissions unless Permissions (mode bits) are given for the new one; a
// file that may not be written stays as it is. False with the input/output
// error number in IoCode when it cannot be written; the old file is then
// untouched and no temporary file is left behind. Temporary files of File
// that a killed write left behind are removed first. A link on the way is
// followed, except one that another user left in a folder everybody may
// write (with the sticky bit, as the system's temporary folder): that one
// is refused with kIOUntrustedLink, as the kernel refuses to follow it.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, int32_t& ioCode,
                         int32_t permissions = -1);

// The same for content too large to hold twice: Produce hands the bytes in
// order to the writer it is given, which answers false once a piece could
// not be written; Produce then answers false too.
using AtomicFileWriter = std::function<bool(std::string_view)>;
bool WriteFileAtomically(const std::filesystem::path& file, const std::function<bool(const AtomicFileWriter&)>& produce,
                         int32_t& ioCode, int32_t permissions = -1);

// Adds Bytes at the end of File (creates it when missing) by replacing it
// whole, as above, so that a failure part-way leaves it as it was. In a
// folder that takes no new file from this user, a file that may be written
// is appended to in place, and a failure part-way is taken back. Appends to
// one file wait for each other, in this process and in every other, whether
// or not its folder may be read: one job's block is never written over by
// another's that read the file before it grew. False with the error number
// as above.
bool AppendFileAtomically(const std::filesystem::path& file, std::string_view bytes, int32_t& ioCode);

// Removes the temporary files that killed saves of Document left beside it,
// once their processes are gone, when they are this user's: opening a
// document tidies up after a save of it that was killed.
void RemoveStaleTemporariesBeside(const std::filesystem::path& document);
