// The look at a user's shared library before the system's loader maps it:
// the test library itself, and copies of it spoiled in the ways that would
// make the loader touch bytes that are not in the file.
#include "foundation/SharedLibraryCheck.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "../common/FileText.h"
#include "../common/ScopedEnvironment.h"
#include "foundation/Sha256.h"

namespace {

template <typename T>
T Get(const std::string& image, size_t offset) {
  T value{};
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}

template <typename T>
void Put(std::string& image, size_t offset, T value) {
  std::memcpy(image.data() + offset, &value, sizeof value);
}

// The file offset of the first loadable segment's header (64-bit layout).
size_t FirstLoadHeader(const std::string& image) {
  const auto table = Get<uint64_t>(image, 32);
  for (uint16_t i = 0; i < Get<uint16_t>(image, 56); ++i) {
    const size_t at = table + i * 56u;
    if (Get<uint32_t>(image, at) == 1) return at;
  }
  return 0;
}

// The segment header of the given type that holds Address, or the first
// of that type when Address is none (64-bit layout).
size_t SegmentHeader(const std::string& image, uint32_t type, uint64_t address = ~uint64_t{0}) {
  const auto table = Get<uint64_t>(image, 32);
  for (uint16_t i = 0; i < Get<uint16_t>(image, 56); ++i) {
    const size_t at = table + i * 56u;
    const auto start = Get<uint64_t>(image, at + 16);
    if (Get<uint32_t>(image, at) == type &&
        (address == ~uint64_t{0} || (address >= start && address - start < Get<uint64_t>(image, at + 32))))
      return at;
  }
  return 0;
}

// The file offset of the byte the library has at Address once loaded.
size_t FileOffsetOf(const std::string& image, uint64_t address) {
  const size_t header = SegmentHeader(image, 1, address);
  return header == 0 ? 0 : Get<uint64_t>(image, header + 8) + (address - Get<uint64_t>(image, header + 16));
}

// The file offset of the value of the dynamic entry Tag; 0 when it has none.
size_t DynamicValueAt(const std::string& image, uint64_t tag) {
  const size_t header = SegmentHeader(image, 2);
  const size_t start = FileOffsetOf(image, Get<uint64_t>(image, header + 16));
  for (size_t at = start; at + 16 <= start + Get<uint64_t>(image, header + 32); at += 16) {
    if (Get<uint64_t>(image, at) == tag) return at + 8;
  }
  return 0;
}

// The file offset of the first relocation with an addend.
size_t FirstRelocation(const std::string& image) {
  return FileOffsetOf(image, Get<uint64_t>(image, DynamicValueAt(image, 7)));
}

TEST(SharedLibraryCheckTest, OnlyTheFilesThatTheLoaderCouldNotSurviveAreRefused) {
  const std::string library = FileText(ZOL_TEST_LIBZOLXT);
  ASSERT_GT(library.size(), 4000u);
  ASSERT_EQ(library[4], 2) << "the test expects a 64-bit library";
  const struct Case {
    const char* name;
    std::function<void(std::string&)> spoil;
    SharedLibraryFault fault;
  } cases[] = {
      {"Intact", [](std::string&) {}, SharedLibraryFault::None},
      {"NoElfFileAtAll", [](std::string& image) { image = "not a library"; }, SharedLibraryFault::None},
      {"CutAfterItsFirstBytes", [](std::string& image) { image.resize(3000); }, SharedLibraryFault::Damaged},
      {"CutInsideItsHeader", [](std::string& image) { image.resize(40); }, SharedLibraryFault::Damaged},
      {"SectionTablePastTheEnd",
       [](std::string& image) { Put<uint64_t>(image, 40, image.size() - 10); }, SharedLibraryFault::Damaged},
      {"SegmentCountPastTheEnd", [](std::string& image) { Put<uint16_t>(image, 56, 0xFFF0); },
       SharedLibraryFault::Damaged},
      {"LoadSegmentPastTheEnd",
       [](std::string& image) {
         const size_t header = FirstLoadHeader(image);
         Put<uint64_t>(image, header + 32, image.size());
         Put<uint64_t>(image, header + 40, image.size());
         Put<uint64_t>(image, header + 8, 4096);
       },
       SharedLibraryFault::Damaged},
      {"SegmentOffsetThatOverflows",
       [](std::string& image) { Put<uint64_t>(image, FirstLoadHeader(image) + 8, ~uint64_t{0} - 8); },
       SharedLibraryFault::Damaged},
      {"WithoutSectionTable",
       [](std::string& image) {
         Put<uint64_t>(image, 40, 0);
         Put<uint16_t>(image, 60, 0);
       },
       SharedLibraryFault::None},
      // Where the loader would write or read outside the library, at a
      // place that depends on where it is mapped.
      {"RelocationTargetOutsideTheLibrary",
       [](std::string& image) {
         const size_t at = FirstRelocation(image);
         Put<uint64_t>(image, at, Get<uint64_t>(image, at) + (uint64_t{1} << 24));
       },
       SharedLibraryFault::Damaged},
      {"RelocationTargetInItsCode",
       [](std::string& image) {
         Put<uint64_t>(image, FirstRelocation(image), Get<uint64_t>(image, SegmentHeader(image, 1, 0) + 16));
       },
       SharedLibraryFault::Damaged},
      {"RelocationSymbolPastTheSymbolTable",
       [](std::string& image) { Put<uint32_t>(image, FirstRelocation(image) + 12, 0x10000); },
       SharedLibraryFault::Damaged},
      {"RelocationsRunningPastTheirSegment",
       [](std::string& image) { Put<uint64_t>(image, DynamicValueAt(image, 8), image.size()); },
       SharedLibraryFault::Damaged},
      {"SymbolTableOutsideTheLibrary",
       [](std::string& image) {
         const size_t at = DynamicValueAt(image, 6);
         Put<uint64_t>(image, at, Get<uint64_t>(image, at) + (uint64_t{1} << 24));
       },
       SharedLibraryFault::Damaged},
      {"StringTableOutsideTheLibrary",
       [](std::string& image) { Put<uint64_t>(image, DynamicValueAt(image, 5), uint64_t{1} << 40); },
       SharedLibraryFault::Damaged},
      {"HashBucketPastTheChains",
       [](std::string& image) {
         const size_t hash = FileOffsetOf(image, Get<uint64_t>(image, DynamicValueAt(image, 0x6FFFFEF5)));
         const size_t buckets = hash + 16 + Get<uint32_t>(image, hash + 8) * 8u;
         Put<uint32_t>(image, buckets, 0x00FFFFFF);
       },
       SharedLibraryFault::Damaged},
      {"DynamicSectionWithoutItsEnd",
       [](std::string& image) {
         const size_t header = SegmentHeader(image, 2);
         const size_t start = FileOffsetOf(image, Get<uint64_t>(image, header + 16));
         for (size_t at = start; at + 16 <= start + Get<uint64_t>(image, header + 32); at += 16) {
           if (Get<uint64_t>(image, at) == 0) Put<uint64_t>(image, at, 21);
         }
       },
       SharedLibraryFault::Damaged},
      {"ThirtyTwoBitClass", [](std::string& image) { image[4] = 1; }, SharedLibraryFault::Foreign},
      {"OtherMachine", [](std::string& image) { Put<uint16_t>(image, 18, 40); }, SharedLibraryFault::Foreign},
      {"ProgramNotLibrary", [](std::string& image) { Put<uint16_t>(image, 16, 2); }, SharedLibraryFault::Foreign},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string image = library;
    c.spoil(image);
    EXPECT_EQ(CheckSharedLibrary(image), c.fault);
  }
  EXPECT_EQ(CheckSharedLibraryFile(ZOL_TEST_LIBZOLXT), SharedLibraryFault::None);
}

// The probe loads a library in a child process and does there what the
// caller will do with it: whatever goes wrong ends the child only, and the
// caller learns why. Only the case that must overrun its time has a short
// one: the others end in a moment, also on a machine busy with other tests.
TEST(SharedLibraryProbeTest, WhatEndsOrHoldsTheChildIsTheLibrarysFault) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zol-probe-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "text.so") << std::string(100, 'x');
  std::ofstream(folder / "cut.so", std::ios::binary) << FileText(ZOL_TEST_LIBZOLXT).substr(0, 3000);
  ASSERT_EQ(::mkfifo((folder / "fifo.so").c_str(), 0600), 0);
  const std::filesystem::path library = ZOL_TEST_LIBZOLXT;
  constexpr int kAmple = 300;
  const struct Case {
    const char* name;
    std::filesystem::path file;
    LibraryExercise exercise;
    SharedLibraryFault fault;
    std::string reason;  // its start
    int seconds;
  } cases[] = {
      {"SoundAndUsed", library, [](void* loaded) { ::dlsym(loaded, "TWICE"); }, SharedLibraryFault::None, "", kAmple},
      {"NoLibrary", folder / "text.so", {}, SharedLibraryFault::Refused, "(invalid ELF header)", kAmple},
      {"CutShort", folder / "cut.so", {}, SharedLibraryFault::Damaged, "(truncated or damaged file)", kAmple},
      {"Fifo", folder / "fifo.so", {}, SharedLibraryFault::NotAFile, "(not a regular file)", kAmple},
      {"Crashing", library, [](void*) { std::raise(SIGSEGV); }, SharedLibraryFault::Crashed,
       "(damaged library: loading it ends with Segmentation fault)", kAmple},
      {"EndingTheProgram", library, [](void*) { std::exit(0); }, SharedLibraryFault::Crashed,
       "(loading it ends the program with status 0)", kAmple},
      // Its start-up code ends the child with the status that once meant
      // "came through": the probe's verdict is its own, not an exit status.
      {"EndingItsOwnLoadWithAnyStatus", ZOL_TEST_LIBLEAVES, {}, SharedLibraryFault::Crashed,
       "(loading it ends the program with status 94)", kAmple},
      {"NeverDone", library, [](void*) { for (;;) ::pause(); }, SharedLibraryFault::Crashed,
       "(damaged library: loading it did not end in time)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    EXPECT_EQ(ProbeSharedLibrary(c.file, c.exercise, reason, c.seconds), c.fault);
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
    if (c.reason.empty()) {
      EXPECT_EQ(reason, "");
    }
  }
  std::filesystem::remove_all(folder);
}

// The loader never sees a library whose start-up code would end the
// program: it is refused with why, and the program goes on.
TEST(SharedLibraryProbeTest, ALibraryThatEndsItsOwnLoadNeverReachesTheProgram) {
  const std::filesystem::path cache =
      std::filesystem::temp_directory_path() / ("zol-probe-ends-" + std::to_string(::getpid()));
  const ScopedEnvironment cacheHome("XDG_CACHE_HOME", cache.string());
  std::string error;
  SharedLibraryFault fault = SharedLibraryFault::None;
  EXPECT_EQ(LoadProbedLibrary(ZOL_TEST_LIBLEAVES, error, {}, "listed routines", &fault), nullptr);
  EXPECT_EQ(fault, SharedLibraryFault::Crashed);
  EXPECT_EQ(error, "(loading it ends the program with status 94)");
  std::filesystem::remove_all(cache);
}

// A library whose content came through the probe is not loaded in a child
// again: the verdict is kept under the content's digest, in a folder and a
// file only the user may change. Anything that makes the verdict another
// one's, or not the user's own, or not whole, is a library to probe again.
TEST(SharedLibraryProbeTest, AVerdictServesTheSameContentOnlyAndOnlyFromAPrivateFile) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("zol-verdicts-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const ScopedEnvironment cacheHome("XDG_CACHE_HOME", (folder / "cache").string());
  const fs::path verdicts = folder / "cache" / "zol";
  ASSERT_EQ(ProbeVerdictFolder(), verdicts);
  const fs::path library = folder / "lib.so";
  const fs::path probes = folder / "probes";
  // Each probe leaves a mark, made in the child.
  const LibraryExercise marking = [probes](void*) { std::ofstream(probes, std::ios::app) << 'x'; };
  const auto probed = [&] { return fs::exists(probes) ? fs::file_size(probes) : 0u; };
  const auto verdictFile = [&]() -> fs::path {
    for (const auto& entry : fs::directory_iterator(verdicts)) return entry.path();
    return {};
  };
  const bool root = ::getuid() == 0;
  const struct Case {
    const char* name;
    std::function<void()> spoil;  // after the first probe
    const char* exerciseName;     // of the second
    bool probedAgain;
  } cases[] = {
      {"Unchanged", [] {}, "listed routines", false},
      {"TheLibraryChanged", [&] { std::ofstream(library, std::ios::app) << 'z'; }, "listed routines", true},
      {"AnotherExercise", [] {}, "routine TWICE", true},
      {"TheVerdictDamaged",
       [&] {
         std::string text = FileText(verdictFile());
         text[text.size() / 2] ^= 1;
         std::ofstream(verdictFile(), std::ios::binary | std::ios::trunc) << text;
       },
       "listed routines", true},
      {"TheVerdictCutShort", [&] { fs::resize_file(verdictFile(), 20); }, "listed routines", true},
      {"TheVerdictReadableByOthers", [&] { fs::permissions(verdictFile(), fs::perms(0644)); }, "listed routines",
       true},
      {"TheVerdictALink",
       [&] {
         const fs::path kept = folder / "kept";
         fs::copy_file(verdictFile(), kept);
         const fs::path link = verdictFile();
         fs::remove(link);
         fs::create_symlink(kept, link);
       },
       "listed routines", true},
      {"TheVerdictAnotherUsers", [&] { ASSERT_EQ(::chown(verdictFile().c_str(), 65534, 65534), 0); },
       "listed routines", true},
      {"TheFolderOpenToOthers", [&] { fs::permissions(verdicts, fs::perms(0777)); }, "listed routines", true},
      {"TheFolderAnotherUsers", [&] { ASSERT_EQ(::chown(verdicts.c_str(), 65534, 65534), 0); }, "listed routines",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Only root can give a file away.
    if (std::string_view(c.name).ends_with("AnotherUsers") && !root) continue;
    fs::remove_all(verdicts);
    fs::remove(probes);
    fs::remove(folder / "kept");
    fs::copy_file(ZOL_TEST_LIBZOLXT, library, fs::copy_options::overwrite_existing);
    std::string reason;
    ASSERT_EQ(ProbeSharedLibraryOnce(library, marking, "listed routines", reason), SharedLibraryFault::None);
    ASSERT_EQ(probed(), 1u);
    // One whole verdict, private to the user, and nothing beside it.
    EXPECT_EQ(fs::status(verdicts).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(std::distance(fs::directory_iterator(verdicts), fs::directory_iterator()), 1);
    EXPECT_EQ(fs::status(verdictFile()).permissions() & fs::perms::all, fs::perms(0600));
    c.spoil();
    EXPECT_EQ(ProbeSharedLibraryOnce(library, marking, c.exerciseName, reason), SharedLibraryFault::None);
    EXPECT_EQ(probed(), c.probedAgain ? 2u : 1u);
    EXPECT_EQ(reason, "");
  }
  // A verdict kept by a program whose look at the headers knew less does not
  // pass a file that the look refuses now.
  {
    fs::remove_all(verdicts);
    fs::remove(probes);
    const std::string intact = FileText(ZOL_TEST_LIBZOLXT);
    fs::copy_file(ZOL_TEST_LIBZOLXT, library, fs::copy_options::overwrite_existing);
    std::string reason;
    ASSERT_EQ(ProbeSharedLibraryOnce(library, marking, "listed routines", reason), SharedLibraryFault::None);
    std::string damaged = intact;
    const size_t at = FirstRelocation(damaged);
    Put<uint64_t>(damaged, at, Get<uint64_t>(damaged, at) + (uint64_t{1} << 24));
    std::string text = FileText(verdictFile());
    const size_t digest = text.find(Sha256Hex(intact));
    ASSERT_NE(digest, std::string::npos);
    text.replace(digest, 64, Sha256Hex(damaged));
    const fs::path kept = verdicts / ("library-" + Sha256Hex(text));
    std::ofstream(kept, std::ios::binary) << text;
    fs::permissions(kept, fs::perms(0600));
    std::ofstream(library, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(ProbeSharedLibraryOnce(library, marking, "listed routines", reason), SharedLibraryFault::Damaged);
    EXPECT_EQ(reason, "(truncated or damaged file)");
    EXPECT_EQ(probed(), 1u);
    fs::copy_file(ZOL_TEST_LIBZOLXT, library, fs::copy_options::overwrite_existing);
  }
  // Only a library that came through is remembered: the next start may
  // find the cause of a refusal gone.
  fs::remove_all(verdicts);
  fs::remove(probes);
  const LibraryExercise crashing = [probes](void*) {
    std::ofstream(probes, std::ios::app) << 'x';
    std::raise(SIGSEGV);
  };
  for (int attempt = 1; attempt <= 2; ++attempt) {
    std::string reason;
    EXPECT_EQ(ProbeSharedLibraryOnce(library, crashing, "crashing", reason), SharedLibraryFault::Crashed);
    EXPECT_EQ(probed(), static_cast<uintmax_t>(attempt));
  }
  fs::remove_all(folder);
}

}  // namespace
