// The look at a shared library that comes before the system's loader gets
// it. The loader maps the file's segments where its headers say and touches
// them at once: a truncated or damaged file ends the program inside the
// loader, with nothing to catch. A file that is not an ELF file at all is left
// to the loader, which refuses it on its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

// Reads Size bytes at Offset into Out; false when the file has fewer.
using LibraryBytesReader = std::function<bool(uint64_t offset, size_t size, uint8_t* out)>;

enum class SharedLibraryFault {
  None,      // the loader may try (it refuses what is no ELF file itself)
  Foreign,   // an ELF file of another class, byte order, kind or machine
  Damaged,   // a header table or a segment lies (in part) beyond the end
  NotAFile,  // a folder, a FIFO, a device: opening it could wait for ever
  Crashed,   // loading it, or what the caller does with it, ended the probe
  Refused,   // the system's loader refused it with its reason
};

// The fault of a file of FileSize bytes that Read reads.
SharedLibraryFault CheckSharedLibrary(uint64_t fileSize, const LibraryBytesReader& read);
// The same for the bytes of a whole file.
SharedLibraryFault CheckSharedLibrary(std::string_view image);
// The same for a file; None when it cannot be opened (the loader says why).
SharedLibraryFault CheckSharedLibraryFile(const std::filesystem::path& file);

// What the caller will do with the loaded library: resolve its routines, call
// the exports that list them.
using LibraryExercise = std::function<void(void* library)>;

// Whether File survives the loader. No look at the headers can tell whether
// its relocations and dynamic section are sound, and the loader acts on them
// inside the process: a single flipped bit ends the program there. So the
// file is loaded in a child process first, Exercise is run on it there, and
// only a child that came through tells the caller to load it itself: it
// says so through a pipe of its own, with a token drawn for this probe, so
// that a library that ends the child itself (with any status) is never
// taken for one that came through. Reason is the loader's or the fault's
// text, in parentheses, for any fault but None. A child that has not
// finished within Seconds is ended and the library counts as crashed.
//
// No probe proves native code sound: a library damaged where only some
// calls or the program's end reach can still end ZOL.
SharedLibraryFault ProbeSharedLibrary(const std::filesystem::path& file, const LibraryExercise& exercise,
                                      std::string& reason, int seconds = 10);

// Where the verdicts on libraries that came through the probe are kept:
// "zol" in the user's cache folder ($XDG_CACHE_HOME, else ~/.cache); empty
// when neither is named in full.
std::filesystem::path ProbeVerdictFolder();

// ProbeSharedLibrary, once for each content: a file whose bytes came through
// the probe before, exercised alike (ExerciseName names what Exercise does),
// is not loaded in a child again, so its start-up code runs once in a probe
// and a start pays nothing for it. The verdict is kept under the digest of
// the content, written whole or not at all, in ProbeVerdictFolder when that
// is a folder only this user may change; a verdict file that is not this
// user's own, private and whole is ignored. Only a library that came through
// is remembered: a refusal may have a cause outside the file (a library it
// needs, a machine too busy to finish in time) that is gone at the next try.
SharedLibraryFault ProbeSharedLibraryOnce(const std::filesystem::path& file, const LibraryExercise& exercise,
                                          std::string_view exerciseName, std::string& reason, int seconds = 10);

// Loads File through the platform once ProbeSharedLibraryOnce let it pass;
// nullptr with Reason (and Fault, when given) when it did not or the loader
// refused it.
void* LoadProbedLibrary(const std::filesystem::path& file, std::string& reason, const LibraryExercise& exercise = {},
                        std::string_view exerciseName = {}, SharedLibraryFault* fault = nullptr);

// The reason given for a fault where the loader's reasons are given; empty
// for None.
std::string SharedLibraryFaultText(SharedLibraryFault fault);
