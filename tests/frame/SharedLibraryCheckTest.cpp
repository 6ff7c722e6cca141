// The look at a user's shared library before the system's loader maps it:
// the test library itself, and copies of it spoiled in the ways that would
// make the loader touch bytes that are not in the file.
#include "platform/SharedLibraryCheck.h"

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
// caller learns why.
TEST(SharedLibraryProbeTest, WhatEndsOrHoldsTheChildIsTheLibrarysFault) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("zol-probe-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "text.so") << std::string(100, 'x');
  std::ofstream(folder / "cut.so", std::ios::binary) << FileText(ZOL_TEST_LIBZOLXT).substr(0, 3000);
  ASSERT_EQ(::mkfifo((folder / "fifo.so").c_str(), 0600), 0);
  const std::filesystem::path library = ZOL_TEST_LIBZOLXT;
  const struct Case {
    const char* name;
    std::filesystem::path file;
    LibraryExercise exercise;
    SharedLibraryFault fault;
    std::string reason;  // its start
  } cases[] = {
      {"SoundAndUsed", library, [](void* loaded) { ::dlsym(loaded, "TWICE"); }, SharedLibraryFault::None, ""},
      {"NoLibrary", folder / "text.so", {}, SharedLibraryFault::Refused, "(invalid ELF header)"},
      {"CutShort", folder / "cut.so", {}, SharedLibraryFault::Damaged, "(truncated or damaged file)"},
      {"Fifo", folder / "fifo.so", {}, SharedLibraryFault::NotAFile, "(not a regular file)"},
      {"Crashing", library, [](void*) { std::raise(SIGSEGV); }, SharedLibraryFault::Crashed,
       "(damaged library: loading it ends with Segmentation fault)"},
      {"EndingTheProgram", library, [](void*) { std::exit(0); }, SharedLibraryFault::Crashed,
       "(loading it ends the program with status 0)"},
      {"NeverDone", library, [](void*) { for (;;) ::pause(); }, SharedLibraryFault::Crashed,
       "(damaged library: loading it did not end in time)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string reason;
    EXPECT_EQ(ProbeSharedLibrary(c.file, c.exercise, reason, 1), c.fault);
    EXPECT_EQ(reason.rfind(c.reason, 0), 0u) << reason;
    if (c.reason.empty()) {
      EXPECT_EQ(reason, "");
    }
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
