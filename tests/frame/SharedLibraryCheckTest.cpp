// The look at a user's shared library before the system's loader maps it:
// the test library itself, and copies of it spoiled in the ways that would
// make the loader touch bytes that are not in the file.
#include "platform/SharedLibraryCheck.h"

#include <gtest/gtest.h>

#include <cstring>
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

}  // namespace
