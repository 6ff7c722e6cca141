#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

#include "foundation/BinaryIO.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/SolverSettings.h"
#include "foundation/UnitSettings.h"
#include "frame/Defaults.h"
#include "frame/FactoryDefaults.h"
#include "language/LetterDefaults.h"
#include "tests/common/StartupFixture.h"

namespace {

enum Width { kByte = 1, kWord = 2, kLong = 4, kReal = 10 };
constexpr long double kUnbounded = 1e4000L;
// A field of the defaults block that ZOL reads as a number, and the values
// it writes there.
struct Field {
  const char* name;
  size_t at;  // in the block
  Width width;
  long double low, high;
  bool zero = true;     // 0 is one of the values
  uint8_t since = 5;    // the first version that keeps the field
};

std::vector<Field> NumberFields() {
  const size_t p = kDefaultsPreferencesOffset;
  std::vector<Field> fields = {
      {"unit system", 0, kByte, 0, 1},
      {"molar basis", 1, kByte, 0, 1},
      {"absolute temperature", 2, kByte, 0, 1},
      {"second pressure unit", 3, kByte, 0, 1},
      {"relative residual", kDefaultsStopCriteriaOffset, kReal, 0, kUnbounded},
      {"change of variables", kDefaultsStopCriteriaOffset + 10, kReal, 0, kUnbounded},
      {"iteration limit", kDefaultsStopCriteriaOffset + 20, kLong, 1, 2147483647.0L},
      {"time limit", kDefaultsStopCriteriaOffset + 24, kLong, 1, 2147483647.0L},
      {"function name case", p + 2, kByte, 0, 2},
      {"uniform case", p + 3, kByte, 0, 1},
      {"allow = in routines", p + 5, kByte, 0, 1},
      {"keyword case", p + 6, kByte, 0, 2},
      {"hide solution", p + 7, kByte, 0, 1},
      {"printer font", p + 8, kWord, 0, 7},
      {"printer size", p + 10, kWord, 0, 6},
      {"printed spacing", p + 12, kWord, 0, 2},
      {"arrays window", p + 14, kByte, 0, 1},
      {"local values", p + 15, kByte, 0, 1},
      {"sum row", p + 16, kByte, 0, 1},
      {"subscripts", p + 17, kByte, 0, 1},
      {"warnings", p + 19, kByte, 0, 1},
      {"word wrap", p + 20, kByte, 0, 1},
      {"line-break mark", p + 21, kByte, 0, 1},
      {"display font", p + 25, kWord, 0, 7},
      {"display size", p + 27, kWord, 0, 6},
      {"recent files", p + 31, kWord, 0, 8},
      {"plot width", p + 33, kWord, 1, 32000},
      {"plot height", p + 35, kWord, 50, 32000},
      {"plot left", p + 37, kWord, 0, 767},
      {"plot top", p + 39, kWord, 0, 767},
      {"thick border", p + 75, kByte, 0, 1},
      {"grid lines", p + 76, kWord, -1, 0},
      {"frame colour", p + 73, kWord, 0, 15},
      {"grid colour", p + 78, kWord, 0, 15},
      {"major ticks", p + 80, kWord, -10, 10},
      {"minor ticks", p + 82, kWord, -10, 10},
      {"1/most integration steps", p + 84, kReal, 0, 1, false, 9},
      {"1/fewest integration steps", p + 94, kReal, 0, 1, false, 9},
      {"reduce-step threshold", p + 104, kReal, 0, kUnbounded, false, 9},
      {"increase-step threshold", p + 114, kReal, 0, kUnbounded, false, 9},
      {"entered table colour", p + 136, kWord, 0, 15, true, 6},
      {"calculated table colour", p + 138, kWord, 0, 15, true, 6},
      {"entered table style", p + 140, kWord, 0, 2, true, 6},
      {"calculated table style", p + 142, kWord, 0, 2, true, 6},
      {"print in colour", p + 144, kByte, 0, 1},
      {"speed bar hidden", p + 145, kByte, 0, 1},
      {"complex mode", p + 146, kByte, 0, 1},
      {"imaginary j", p + 147, kByte, 0, 1},
      {"copy in colour", p + 149, kByte, 0, 1},
      {"copy as bitmap", p + 150, kByte, 0, 1},
      {"prompt before copying", p + 151, kByte, 0, 1},
      {"printed entered style", p + 154, kWord, 0, 2, true, 6},
      {"printed calculated style", p + 156, kWord, 0, 2, true, 6},
      {"copy resolution", p + 158, kWord, 0, 4},
      {"output interval", p + 160, kWord, 1, 24, true, 9},
      {"auto-save minutes", p + 162, kWord, 0, 999, true, 10},
      {"1/fixed integration steps", p + 174, kReal, -1, 1, false, 9},
  };
  for (size_t i = 0; i < 4; ++i) {
    fields.push_back({"plot axis colour", p + 41 + 2 * i, kWord, 0, 15});
    fields.push_back({"plot text style", p + 49 + 2 * i, kWord, 0, 7});
    fields.push_back({"plot text font", p + 57 + 2 * i, kWord, 0, 7});
    fields.push_back({"plot text size", p + 65 + 2 * i, kWord, 4, 128});
  }
  for (size_t i = 0; i < 2; ++i) {
    fields.push_back({"comment colour", p + 124 + 2 * i, kWord, 0, 15, true, 6});
    fields.push_back({"comment style", p + 128 + 2 * i, kWord, 0, 3, true, 6});
    fields.push_back({"printed comment style", p + 132 + 2 * i, kWord, 0, 3, true, 6});
  }
  for (const size_t letter : {0, 12, 25}) {
    fields.push_back({"letter digits", kDefaultsLetterDefaultsOffset + 64 * letter + 31, kWord, 0, 9});
  }

  return fields;
}

// The least and the widest values F's width holds.
std::pair<long double, long double> WidthEnds(const Field& f) {
  const long double widest = f.width == kByte ? 255 : f.width == kWord ? 32767 : f.width == kLong ? 2147483647.0L
                                                                                                   : kUnbounded;
  return {f.width == kByte ? 0 : -widest - (f.width == kReal ? 0 : 1), widest};
}

// The values just beyond F's and at the ends of its width, which ZOL never
// writes there.
std::vector<long double> ValuesOutside(const Field& f) {
  const auto [least, widest] = WidthEnds(f);
  std::vector<long double> outside;
  for (const long double v : {f.low - 1, f.high + 1, least, widest, f.low - 0.5L, f.high * 2 + 1})
    if ((v < f.low || v > f.high) && v >= least && v <= widest && (f.width == kReal || v == std::floor(v)))
      outside.push_back(v);
  if (!f.zero) outside.push_back(0);
  return outside;
}

void PutField(std::vector<uint8_t>& bytes, size_t at, Width width, long double value) {
  uint8_t* p = bytes.data() + at;
  if (width == kByte) PutByte(p, static_cast<uint8_t>(value));
  if (width == kWord) PutInt16(p, static_cast<int16_t>(value));
  if (width == kLong) PutInt32(p, static_cast<int32_t>(value));
  if (width == kReal) PutExtended(p, value);
}

class DefaultsFile : public StartupTest {
 protected:
  std::filesystem::path DefaultsPath() const { return folder / "ZOL.DFT"; }

  // A file of an older layout: the three record images of the current
  // default copies, the byte at the version offset, then Rest.
  void WriteOldFile(uint8_t versionByte, const std::vector<uint8_t>& rest) {
    std::vector<uint8_t> bytes(kDefaultsVersionOffset + 1);
    WriteUnitSettingsImage(DefaultUnitSettings, bytes.data() + kDefaultsUnitSettingsOffset);
    WriteStopCriteriaImage(DefaultStopCriteria, bytes.data() + kDefaultsStopCriteriaOffset);
    WriteLetterDefaultsImage(Letters.DefaultLetterDefaults, bytes.data() + kDefaultsLetterDefaultsOffset);
    bytes[kDefaultsVersionOffset] = versionByte;
    bytes.insert(bytes.end(), rest.begin(), rest.end());
    WriteBytes(DefaultsPath(), bytes);
  }

  // A current-layout preferences image with the given version byte.
  void WriteFileWithPreferences(uint8_t version, const PreferencesRec& preferences) {
    std::vector<uint8_t> image(kPreferencesImageSize);
    WritePreferencesImage(preferences, image.data());
    WriteOldFile(version, image);
  }

  // Whether a distributable program carrying Block after its own bytes
  // starts with it, as ReadDefaults reads it there.
  bool ReadAsDistributable(const std::string& block) {
    const std::filesystem::path program = folder / "distributable";
    std::string bytes = "the program file and its documents";
    std::vector<uint8_t> trailer(kTrailerSize + 4);
    PutInt32(trailer.data() + kTrailerDefaultsOffset, static_cast<int32_t>(bytes.size()));
    PutInt32(trailer.data() + kTrailerSize, kTrailerMarker);
    bytes += block;
    bytes.append(trailer.begin(), trailer.end());
    std::ofstream(program, std::ios::binary) << bytes;
    Program.ProgramFileName = program;
    const bool read = ReadDefaults();
    Program.ProgramFileName.clear();
    Program.StdAloneInfo.clear();
    RunState.DistributableMode = false;
    return read;
  }
};

TEST(BinaryImages, ExtendedIsTheTenByteX87Layout) {
  uint8_t bytes[kExtendedSize];
  PutExtended(bytes, 1.0L);
  const uint8_t one[kExtendedSize] = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F};
  EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + kExtendedSize), std::vector<uint8_t>(one, one + kExtendedSize));
  PutExtended(bytes, -2.5L);
  EXPECT_EQ(GetExtended(bytes), -2.5L);

  uint8_t text[6];
  PutShortString(text, "kPa/m^2", 5);
  EXPECT_EQ(text[0], 5);
  EXPECT_EQ(GetShortString(text, 5), "kPa/m");
}

TEST_F(DefaultsFile, SavedBlockIs1962BytesAndReadsBackIntoEqualCopies) {
  LoadFactoryDefaults();
  DefaultUnitSettings.UnitSystem = kUnitSystemEnglish;
  DefaultUnitSettings.AngleMode = 1;
  DefaultUnitSettings.AngleFactor = kRadiansAngleFactor;
  DefaultStopCriteria.Iters = 77;
  Letters.DefaultLetterDefaults[15].Units = "kPa";
  Letters.DefaultLetterDefaults[25].Guess = -3.25L;
  DefaultPreferences.CommentColor = {5, 6};
  DefaultPreferences.AutoSaveMinutes = 25;
  DefaultPreferences.IntegrationInverseFixedSteps = 0.01L;
  DefaultPreferences.ImaginaryJ = 1;
  const UnitSettingsRec units = DefaultUnitSettings;
  const StopCriteriaRec criteria = DefaultStopCriteria;
  const LetterDefaultsArray letters = Letters.DefaultLetterDefaults;
  const PreferencesRec preferences = DefaultPreferences;

  ASSERT_TRUE(SaveDefaults());
  ASSERT_EQ(std::filesystem::file_size(DefaultsPath()), kDefaultsBlockSize);

  // Fields where other programs' files have them.
  std::vector<uint8_t> file(kDefaultsBlockSize);
  std::FILE* saved = std::fopen(DefaultsPath().c_str(), "rb");
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(std::fread(file.data(), 1, file.size(), saved), file.size());
  std::fclose(saved);
  EXPECT_EQ(file[0], kUnitSystemEnglish);
  EXPECT_EQ(GetExtended(&file[5]), kRadiansAngleFactor);
  EXPECT_EQ(GetExtended(&file[15]), 1E-6L);
  EXPECT_EQ(GetInt32(&file[35]), 77);
  EXPECT_EQ(GetShortString(&file[43 + 15 * 64 + 33], 30), "kPa");
  EXPECT_EQ(GetExtended(&file[43 + 25 * 64]), -3.25L);
  EXPECT_EQ(file[1707], 10);
  EXPECT_EQ(GetInt16(&file[1708 + 124]), 5);
  EXPECT_EQ(GetInt16(&file[1708 + 162]), 25);
  EXPECT_EQ(file[1708 + 147], 1);
  EXPECT_EQ(GetExtended(&file[1708 + 174]), 0.01L);

  DefaultUnitSettings = UnitSettingsRec{};
  DefaultStopCriteria = StopCriteriaRec{};
  Letters.DefaultLetterDefaults = LetterDefaultsArray{};
  DefaultPreferences = PreferencesRec{};
  ASSERT_TRUE(ReadDefaults());
  EXPECT_TRUE(platform.boxes.empty());

  EXPECT_EQ(DefaultUnitSettings, units);
  EXPECT_EQ(DefaultStopCriteria, criteria);
  EXPECT_EQ(Letters.DefaultLetterDefaults, letters);
  EXPECT_EQ(DefaultPreferences, preferences);
  EXPECT_EQ(UnitSettings, units);
  EXPECT_EQ(StopCriteria, criteria);
  EXPECT_EQ(Letters.LetterDefaults, letters);
  // A stored comment colour and auto-save interval take effect.
  EXPECT_EQ(Preferences, preferences);
  EXPECT_EQ(IntegrationSettings.InverseFixedSteps, 0.01L);
  EXPECT_EQ(Numbers.ImaginaryUnit, 'j');
  EXPECT_TRUE(Program.ProgramDirWritable);
}

TEST_F(DefaultsFile, ShippedFileHoldsTheBuiltInDefaults) {
  Program.ProgramDir = ZOL_RESOURCES_DIR;
  ASSERT_TRUE(ReadDefaults());
  const UnitSettingsRec units = UnitSettings;
  const StopCriteriaRec criteria = StopCriteria;
  const LetterDefaultsArray letters = Letters.LetterDefaults;
  const PreferencesRec preferences = Preferences;
  LoadFactoryDefaults();
  EXPECT_EQ(units, DefaultUnitSettings);
  EXPECT_EQ(criteria, DefaultStopCriteria);
  EXPECT_EQ(letters, Letters.DefaultLetterDefaults);
  EXPECT_EQ(preferences, DefaultPreferences);

  EXPECT_EQ(units.UnitSystem, kUnitSystemSI);
  EXPECT_EQ(units.AngleFactor, kDegreesAngleFactor);
  EXPECT_EQ(criteria.RelResid, 1E-6L);
  EXPECT_EQ(criteria.ChgVars, 1E-9L);
  EXPECT_EQ(criteria.Iters, 250);
  EXPECT_EQ(criteria.Elapsed, 3600);
  EXPECT_EQ(IntegrationSettings, FactoryIntegrationSettings());
}

TEST_F(DefaultsFile, MissingFileEndsStartWithMessage560) {
  EXPECT_FALSE(ReadDefaults());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text, GetMessageText(560));
  EXPECT_EQ(platform.boxes[0].kind, 0);
}

// A number says nothing to whoever must mend the file; what is wrong with
// it does.
TEST_F(DefaultsFile, ShortFileIsReportedAsCutShort) {
  LoadFactoryDefaults();
  WriteOldFile(kDefaultsVersion, std::vector<uint8_t>(100));
  EXPECT_FALSE(ReadDefaults());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            "Unexpected error (file cut short) occurred while reading " + DefaultsPath().string());
}

// A file of the right length is taken only when ZOL could have written it.
// Random bytes, or a saved file with one field broken, are refused as a file
// cut short is: the message names the file and the byte, and nothing of the
// file is taken. The default variable information is read by the same rule.
TEST_F(DefaultsFile, BlocksThatZolNeverWritesAreRefusedNamingTheByte) {
  LoadFactoryDefaults();
  ASSERT_TRUE(SaveDefaults());
  std::ifstream saved(DefaultsPath(), std::ios::binary);
  const std::vector<uint8_t> good{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
  ASSERT_EQ(good.size(), kDefaultsBlockSize);
  const LetterDefaultsArray letters = Letters.DefaultLetterDefaults;
  const StopCriteriaRec criteria = DefaultStopCriteria;

  // Ten bytes of an extended real whose exponent is set but whose integer
  // bit is not: the processor refuses it as an operand.
  const std::vector<uint8_t> unnormal = {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F};
  const std::vector<uint8_t> notANumber = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
  const std::vector<uint8_t> infinite = {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F};
  const size_t letterB = kDefaultsLetterDefaultsOffset + 64;
  struct Case {
    const char* name;
    size_t at;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases = {
      {"a unit system other than SI and English", 0, {7}},
      {"an angle mode other than degrees and radians", 4, {2}},
      {"an angle factor that is infinite", 5, infinite},
      {"a residual tolerance that is no number", kDefaultsStopCriteriaOffset, notANumber},
      {"a change tolerance in an encoding the processor refuses", kDefaultsStopCriteriaOffset + 10, unnormal},
      {"a guess that is no number", letterB, notANumber},
      {"a lower limit the processor refuses", letterB + 10, unnormal},
      {"an upper limit that is infinite", letterB + 20, infinite},
      {"a display style ZOL does not know", letterB + 30, {9}},
      {"units longer than a name", letterB + 33, {200}},
      {"a version ZOL does not know", kDefaultsVersionOffset, {kDefaultsVersion + 1}},
      {"an integration step that is no number", kDefaultsPreferencesOffset + 174, notANumber},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    std::copy(c.bytes.begin(), c.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.at));
    WriteBytes(DefaultsPath(), bytes);
    platform.boxes.clear();
    EXPECT_FALSE(ReadDefaults()) << c.name;
    ASSERT_EQ(platform.boxes.size(), 1u) << c.name;
    EXPECT_EQ(platform.boxes[0].text, "Unexpected error (damaged at byte " + std::to_string(c.at) +
                                          ") occurred while reading " + DefaultsPath().string())
        << c.name;
    EXPECT_EQ(Letters.DefaultLetterDefaults, letters) << c.name;
    EXPECT_EQ(DefaultStopCriteria, criteria) << c.name;
  }
  // Random bytes of the right length, drawn from fixed seeds.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    std::mt19937 draw(seed);
    std::vector<uint8_t> bytes(kDefaultsBlockSize);
    for (uint8_t& byte : bytes) byte = static_cast<uint8_t>(draw());
    WriteBytes(DefaultsPath(), bytes);
    platform.boxes.clear();
    EXPECT_FALSE(ReadDefaults()) << "seed " << seed;
    ASSERT_EQ(platform.boxes.size(), 1u) << "seed " << seed;
    EXPECT_TRUE(platform.boxes[0].text.starts_with("Unexpected error (damaged at byte ")) << platform.boxes[0].text;
    EXPECT_TRUE(platform.boxes[0].text.ends_with(") occurred while reading " + DefaultsPath().string()));
    EXPECT_EQ(Letters.DefaultLetterDefaults, letters) << "seed " << seed;
  }

  // The default variable information at start-up: a guess that is no number.
  WriteBytes(DefaultsPath(), good);
  ASSERT_TRUE(ReadDefaults());
  std::vector<uint8_t> dvi(11 + kLetterDefaultsImageSize);
  PutShortString(dvi.data(), "DVI_1", 10);
  WriteLetterDefaultsImage(letters, dvi.data() + 11);
  std::copy(notANumber.begin(), notANumber.end(), dvi.begin() + 11 + 64);
  WriteBytes(folder / "ZOL_DFLT.DVI", dvi);
  platform.boxes.clear();
  ReadDefaultVarInfo();
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            "Unexpected error (damaged at byte 75) occurred while reading " + (folder / "ZOL_DFLT.DVI").string());
  EXPECT_EQ(Letters.LetterDefaults, letters);
}

// Every field of the file that ZOL reads as a number: the values it writes
// there (from its dialogs and its own defaults), and what lies just beyond
// them and at the ends of the field's width, which it never writes. A value
// beyond is refused naming the file and the field's first byte, before
// anything of the file is taken; a value at either end is taken as written.
// Fields that a version's upgrade replaces are looked at only in files that
// keep them.
TEST_F(DefaultsFile, EveryFieldOutsideItsValuesIsRefusedNamingItsByte) {
  const std::vector<Field> fields = NumberFields();
  LoadFactoryDefaults();
  ASSERT_TRUE(SaveDefaults());
  std::ifstream saved(DefaultsPath(), std::ios::binary);
  const std::vector<uint8_t> good{std::istreambuf_iterator<char>(saved), std::istreambuf_iterator<char>()};
  ASSERT_EQ(good.size(), kDefaultsBlockSize);

  auto put = [](std::vector<uint8_t>& bytes, const Field& f, long double value) {
    uint8_t* at = bytes.data() + f.at;
    if (f.width == kByte) PutByte(at, static_cast<uint8_t>(value));
    if (f.width == kWord) PutInt16(at, static_cast<int16_t>(value));
    if (f.width == kLong) PutInt32(at, static_cast<int32_t>(value));
    if (f.width == kReal) PutExtended(at, value);
  };
  auto read = [&](uint8_t version, const Field& f, long double value) {
    std::vector<uint8_t> bytes = good;
    bytes[kDefaultsVersionOffset] = version;
    put(bytes, f, value);
    WriteBytes(DefaultsPath(), bytes);
    platform.boxes.clear();
    LoadFactoryDefaults();
    DefaultStopCriteria.Iters = 1234;
    return ReadDefaults();
  };
  for (const Field& f : fields) {
    SCOPED_TRACE(std::string(f.name) + " at byte " + std::to_string(f.at));
    // The ends of the field's width, and just beyond its values.
    const std::vector<long double> outside = ValuesOutside(f);
    ASSERT_FALSE(outside.empty());
    for (const long double v : outside) {
      SCOPED_TRACE(static_cast<double>(v));
      EXPECT_FALSE(read(kDefaultsVersion, f, v));
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_EQ(platform.boxes[0].text, "Unexpected error (damaged at byte " + std::to_string(f.at) +
                                            ") occurred while reading " + DefaultsPath().string());
      // Nothing of the file was taken.
      EXPECT_EQ(DefaultStopCriteria.Iters, 1234);
      // A file of a version whose upgrade replaces the field does not hold it.
      if (f.since > 5) {
        EXPECT_TRUE(read(f.since - 1, f, v));
      }
    }
    const auto [least, widest] = WidthEnds(f);
    for (const long double v : {f.low, f.high, f.zero ? 0.0L : 1E-3L}) {
      if (v < f.low || v > f.high || v < least || v > widest || (v == 0 && !f.zero)) continue;
      SCOPED_TRACE(static_cast<double>(v));
      EXPECT_TRUE(read(kDefaultsVersion, f, v)) << (platform.boxes.empty() ? "" : platform.boxes[0].text);
      std::string block;
      ASSERT_TRUE(DefaultsBlockBytes(block));
      std::vector<uint8_t> bytes = good;
      put(bytes, f, v);
      EXPECT_EQ(std::vector<uint8_t>(block.begin() + static_cast<std::ptrdiff_t>(f.at),
                                     block.begin() + static_cast<std::ptrdiff_t>(f.at + f.width)),
                std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(f.at),
                                     bytes.begin() + static_cast<std::ptrdiff_t>(f.at + f.width)));
      // A distributable program made now carries that block, and starts
      // with it.
      platform.boxes.clear();
      EXPECT_TRUE(ReadAsDistributable(block)) << (platform.boxes.empty() ? "" : platform.boxes[0].text);
    }
  }
}

// The older layouts hold the first 33 bytes of the preferences (the earliest,
// versions 0 to 2, one byte earlier, its first byte where the version now
// is). Each field they hold is held to the values of the current layout: a
// value beyond is refused naming its byte in the file before anything is
// taken, a value at either end is taken as written. The earliest layout's
// printer size held a point size, which its upgrade keeps.
TEST_F(DefaultsFile, OlderLayoutsHoldTheirFieldsToTheSameValues) {
  const size_t p = kDefaultsPreferencesOffset;
  std::vector<Field> held;
  for (const Field& f : NumberFields())
    if (f.at >= p && f.at + f.width <= p + kOldPreferencesHeld) held.push_back(f);
  ASSERT_GE(held.size(), 18u);
  for (const uint8_t version : {0, 1, 2, 3, 4}) {
    const bool earliest = version <= 2;
    // The file's bytes after the version byte, from the factory preferences.
    LoadFactoryDefaults();
    std::vector<uint8_t> image(kPreferencesImageSize);
    WritePreferencesImage(DefaultPreferences, image.data());
    std::vector<uint8_t> rest = earliest ? std::vector<uint8_t>(image.begin() + 1, image.begin() + 18)
                                         : std::vector<uint8_t>(image.begin(), image.begin() + 33);
    for (const Field& f : held) {
      const size_t inImage = f.at - p;
      // The earliest layout's file holds image bytes 1 to 16 only; its upgrade
      // sets the others.
      if (earliest && (inImage + f.width > 17 || inImage == 10)) continue;
      const size_t inRest = earliest ? inImage - 1 : inImage;
      const size_t inFile = kDefaultsVersionOffset + 1 + inRest;
      SCOPED_TRACE(std::string(f.name) + ", version " + std::to_string(version));
      for (const long double v : ValuesOutside(f)) {
        SCOPED_TRACE(static_cast<double>(v));
        std::vector<uint8_t> bytes = rest;
        PutField(bytes, inRest, f.width, v);
        WriteOldFile(version, bytes);
        platform.boxes.clear();
        LoadFactoryDefaults();
        DefaultStopCriteria.Iters = 1234;
        EXPECT_FALSE(ReadDefaults());
        ASSERT_EQ(platform.boxes.size(), 1u);
        EXPECT_EQ(platform.boxes[0].text, "Unexpected error (damaged at byte " + std::to_string(inFile) +
                                              ") occurred while reading " + DefaultsPath().string());
        EXPECT_EQ(DefaultStopCriteria.Iters, 1234);
      }
      for (const long double v : {f.low, f.high}) {
        SCOPED_TRACE(static_cast<double>(v));
        std::vector<uint8_t> bytes = rest;
        PutField(bytes, inRest, f.width, v);
        WriteOldFile(version, bytes);
        platform.boxes.clear();
        LoadFactoryDefaults();
        ASSERT_TRUE(ReadDefaults()) << (platform.boxes.empty() ? "" : platform.boxes[0].text);
        std::vector<uint8_t> read(kPreferencesImageSize);
        WritePreferencesImage(Preferences, read.data());
        EXPECT_EQ(std::vector<uint8_t>(read.begin() + static_cast<std::ptrdiff_t>(inImage),
                                       read.begin() + static_cast<std::ptrdiff_t>(inImage + f.width)),
                  std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(inRest),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(inRest + f.width)));
      }
    }
  }
  // The earliest layout's first byte, where the version now stands, is the
  // old table highlight: any of 0 to 2 is read as that layout.
  for (const uint8_t first : {0, 1, 2}) {
    LoadFactoryDefaults();
    WriteOldFile(first, std::vector<uint8_t>(17, 0));
    EXPECT_TRUE(ReadDefaults()) << static_cast<int>(first);
    EXPECT_EQ(Preferences.OldTableHighlight, first);
  }
}

// The angle factor is what the trigonometric functions multiply by: one
// that is not the angle mode's own would turn every angle in silence.
TEST_F(DefaultsFile, AnAngleFactorThatIsNotTheAngleModesOwnIsRefused) {
  const struct Case {
    uint8_t mode;
    Extended factor;
    bool taken;
  } cases[] = {
      {0, kDegreesAngleFactor, true},
      {1, kRadiansAngleFactor, true},
      // pi/180 as a double holds, as files written in double precision do.
      {0, 0.017453292519943295L, true},
      {0, kRadiansAngleFactor, false},
      {1, kDegreesAngleFactor, false},
      {0, 0.0174533L, false},
      {1, 0, false},
      {0, -kDegreesAngleFactor, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.factor));
    LoadFactoryDefaults();
    DefaultUnitSettings.AngleMode = c.mode;
    DefaultUnitSettings.AngleFactor = c.factor;
    ASSERT_TRUE(SaveDefaults());
    platform.boxes.clear();
    EXPECT_EQ(ReadDefaults(), c.taken);
    if (c.taken) {
      EXPECT_EQ(UnitSettings.AngleFactor, c.factor);
    } else {
      ASSERT_EQ(platform.boxes.size(), 1u);
      EXPECT_EQ(platform.boxes[0].text,
                "Unexpected error (damaged at byte 5) occurred while reading " + DefaultsPath().string());
    }
  }
}

TEST_F(DefaultsFile, SaveFailureIsReportedAndReturnsFalse) {
  WriteText(folder / "plain-file", "x");
  Program.UserDir = folder / "plain-file";
  LoadFactoryDefaults();
  EXPECT_FALSE(SaveDefaults());
  ASSERT_EQ(platform.boxes.size(), 1u);
  EXPECT_EQ(platform.boxes[0].text,
            (folder / "plain-file" / "ZOL.DFT").string() + ": Unexpected I/O error: number 3 (No such folder)");
}

// Versions 0 to 2: the version byte is the first byte of an 18-byte block.
TEST_F(DefaultsFile, EarliestLayoutIsUpgraded) {
  struct Case {
    int16_t storedPrinterSize;
    int16_t printerSize;
  };
  // Sizes of 1,000 and more carried a multiple of 1,000 too many.
  for (const Case c : {Case{4, 4}, Case{1010, 10}, Case{1000, 1000}, Case{2000, 1000}}) {
    SCOPED_TRACE(c.storedPrinterSize);
    LoadFactoryDefaults();
    DefaultStopCriteria.ChgVars = 1E-6L;
    Letters.DefaultLetterDefaults[2].Style = kStyleFixed;
    std::vector<uint8_t> rest = {1, 1, 1, 1, 1, 2, 1, 3, 0, 0, 0, 2, 0, 1, 1, 1, 9};
    PutInt16(rest.data() + 9, c.storedPrinterSize);
    WriteOldFile(2, rest);
    ASSERT_TRUE(ReadDefaults());

    const PreferencesRec& p = Preferences;
    EXPECT_EQ(p.OldTableHighlight, 2);
    EXPECT_EQ(p.EquationColorScheme, 1);
    EXPECT_EQ(p.FunctionNameCase, 1);
    EXPECT_EQ(p.KeywordCase, 2);
    EXPECT_EQ(p.HideSolution, 1);
    EXPECT_EQ(p.PrinterFont, 3);
    EXPECT_EQ(p.PrinterFontSize, c.printerSize);
    EXPECT_EQ(p.PrintLineSpacing, 2);
    EXPECT_EQ(p.UseArrayWindow, 1);
    EXPECT_EQ(p.ShowSubscripts, 1);
    EXPECT_EQ(p.ShowWarnings, 0);
    EXPECT_EQ(p.ShowLineBreak, 1);
    EXPECT_EQ(p.PlotWidth, 300);
    EXPECT_EQ(p.PlotGrid, -1);
    EXPECT_EQ(p.PlotTextSizes[3], 10);
    // Old schemes: comments in colours 1 and 2, calculated table values
    // italic in colour 1.
    EXPECT_EQ(p.CommentColor, (std::array<int16_t, 2>{1, 2}));
    EXPECT_EQ(p.CalculatedTableColor, 1);
    EXPECT_EQ(p.CalculatedTableStyle, 1);
    EXPECT_EQ(p.PrintedCommentStyle, (std::array<int16_t, 2>{2, 1}));
    EXPECT_EQ(p.AutoSaveMinutes, 10);
    EXPECT_EQ(Letters.LetterDefaults[2].Style, kStyleAutomatic);
    EXPECT_EQ(StopCriteria.ChgVars, 1E-9L);
    EXPECT_EQ(IntegrationSettings, FactoryIntegrationSettings());
    // The upgrade is in the default copy too, so a later save keeps it.
    EXPECT_EQ(DefaultPreferences, Preferences);
  }
}

// Versions 3 and 4 hold the first 33 bytes of the preferences; version 3
// also predates the letters' display styles.
TEST_F(DefaultsFile, ShortPreferencesLayoutIsUpgraded) {
  for (const uint8_t version : {3, 4}) {
    SCOPED_TRACE(version);
    LoadFactoryDefaults();
    Letters.DefaultLetterDefaults[0].Style = kStyleFixed;
    PreferencesRec stored;
    stored.KeywordCase = 2;
    stored.RecentFileCount = 8;
    stored.PlotWidth = 777;  // beyond the 33 bytes: replaced
    std::vector<uint8_t> image(kPreferencesImageSize);
    WritePreferencesImage(stored, image.data());
    image.resize(33);
    WriteOldFile(version, image);
    ASSERT_TRUE(ReadDefaults());

    EXPECT_EQ(Preferences.KeywordCase, 2);
    EXPECT_EQ(Preferences.RecentFileCount, 8);
    EXPECT_EQ(Preferences.PlotWidth, 300);
    EXPECT_EQ(Preferences.PlotLayout, (std::array<int16_t, 2>{90, 30}));
    EXPECT_EQ(Preferences.MajorTickSize, 5);
    EXPECT_EQ(Letters.LetterDefaults[0].Style, version == 3 ? kStyleAutomatic : kStyleFixed);
  }
}

// Version 5 and earlier: the schemes in bytes 0, 1 and 4 become colours and
// styles of comments and table values.
TEST_F(DefaultsFile, OldSchemesAreConverted) {
  struct Case {
    uint8_t tableScheme, commentScheme, printScheme;
    std::array<int16_t, 2> commentColor, commentStyle, printedComments;
    int16_t calculatedColor, calculatedStyle;
  };
  const Case cases[] = {
      {0, 0, 0, {0, 0}, {0, 0}, {0, 0}, 0, 0},
      {1, 1, 1, {1, 2}, {0, 0}, {2, 1}, 0, 1},
      {2, 2, 2, {1, 2}, {1, 1}, {2, 1}, 1, 1},
      {3, 3, 3, {1, 2}, {2, 2}, {0, 0}, 0, 2},
      // Unknown schemes leave colours 1 and 2, and the stored styles.
      {9, 7, 5, {1, 2}, {3, 3}, {0, 0}, 4, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.commentScheme));
    LoadFactoryDefaults();
    PreferencesRec stored = DefaultPreferences;
    stored.OldTableHighlight = c.tableScheme;
    stored.EquationColorScheme = c.commentScheme;
    stored.OldPrintedComments = c.printScheme;
    stored.CommentColor = {7, 8};
    stored.CommentStyle = {3, 3};
    stored.CalculatedTableColor = 4;
    stored.CalculatedTableStyle = 2;
    stored.EnteredTableColor = 5;
    stored.PrintedEnteredTableStyle = 1;
    stored.AutoSaveMinutes = 30;
    WriteFileWithPreferences(5, stored);
    ASSERT_TRUE(ReadDefaults());

    const PreferencesRec& p = Preferences;
    EXPECT_EQ(p.CommentColor, c.commentColor);
    EXPECT_EQ(p.CommentStyle, c.commentStyle);
    EXPECT_EQ(p.PrintedCommentStyle, c.printedComments);
    EXPECT_EQ(p.CalculatedTableColor, c.calculatedColor);
    EXPECT_EQ(p.CalculatedTableStyle, c.calculatedStyle);
    EXPECT_EQ(p.EnteredTableColor, 0);
    EXPECT_EQ(p.EnteredTableStyle, 0);
    EXPECT_EQ(p.PrintedEnteredTableStyle, 0);
    EXPECT_EQ(p.PrintedCalculatedTableStyle, 2);
    EXPECT_EQ(p.AutoSaveMinutes, 10);
  }
}

// Versions 8 and earlier did not store the integration settings, and allowed
// a coarser change-of-variables criterion.
TEST_F(DefaultsFile, IntegrationAndChangeCriterionAreUpgradedBefore9) {
  struct Case {
    uint8_t version;
    Extended storedChgVars, chgVars;
    bool factoryIntegration;
  };
  const Case cases[] = {
      {8, 1E-6L, 1E-9L, true},
      {8, 1E-10L, 1E-10L, true},
      {9, 1E-6L, 1E-6L, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.version));
    LoadFactoryDefaults();
    DefaultStopCriteria.ChgVars = c.storedChgVars;
    PreferencesRec stored = DefaultPreferences;
    stored.IntegrationOutputInterval = 12;
    stored.IntegrationInverseMaxSteps = 0.125L;
    stored.IntegrationInverseFixedSteps = 0.5L;
    WriteFileWithPreferences(c.version, stored);
    ASSERT_TRUE(ReadDefaults());

    EXPECT_EQ(StopCriteria.ChgVars, c.chgVars);
    if (c.factoryIntegration) {
      EXPECT_EQ(IntegrationSettings, FactoryIntegrationSettings());
    } else {
      EXPECT_EQ(IntegrationSettings.OutputInterval, 12);
      EXPECT_EQ(IntegrationSettings.InverseMaxSteps, 0.125L);
      EXPECT_EQ(IntegrationSettings.InverseFixedSteps, 0.5L);
    }
  }
}

TEST_F(DefaultsFile, AutoSaveIntervalIsSetBefore10AndKeptFrom10) {
  for (const auto& [version, minutes] : {std::pair<uint8_t, int16_t>{9, 10}, {10, 25}}) {
    SCOPED_TRACE(static_cast<int>(version));
    LoadFactoryDefaults();
    PreferencesRec stored = DefaultPreferences;
    stored.AutoSaveMinutes = 25;
    WriteFileWithPreferences(version, stored);
    ASSERT_TRUE(ReadDefaults());
    EXPECT_EQ(Preferences.AutoSaveMinutes, minutes);
  }
}

TEST_F(DefaultsFile, DistributableProgramReadsItsOwnDefaultsBlock) {
  LoadFactoryDefaults();
  DefaultStopCriteria.Iters = 999;
  const std::filesystem::path program = folder / "program";
  std::FILE* file = std::fopen(program.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fputs("the program file and its documents", file);
  const long defaultsAt = std::ftell(file);
  ASSERT_TRUE(SaveDefaults(file));
  std::vector<uint8_t> trailer(kTrailerSize + 4);
  PutInt32(trailer.data() + kTrailerDefaultsOffset, static_cast<int32_t>(defaultsAt));
  PutInt32(trailer.data() + kTrailerSize, kTrailerMarker);
  std::fwrite(trailer.data(), 1, trailer.size(), file);
  std::fclose(file);

  LoadFactoryDefaults();
  Program.ProgramFileName = program;
  ASSERT_TRUE(ReadDefaults());
  EXPECT_TRUE(RunState.DistributableMode);
  EXPECT_EQ(Program.StdAloneInfo.size(), kTrailerSize);
  EXPECT_EQ(StopCriteria.Iters, 999);
  EXPECT_FALSE(std::filesystem::exists(DefaultsPath()));
}

TEST_F(DefaultsFile, DefaultVariableInformationReplacesOnlyTheCurrentLetters) {
  LoadFactoryDefaults();
  ASSERT_TRUE(SaveDefaults());
  ASSERT_TRUE(ReadDefaults());
  ReadDefaultVarInfo();
  EXPECT_EQ(Letters.LetterDefaults, Letters.DefaultLetterDefaults);
  EXPECT_EQ(Program.DefaultDviPath, folder / "ZOL_DFLT.DVI");

  LetterDefaultsArray letters = Letters.DefaultLetterDefaults;
  letters[0].Guess = 7;
  letters[19].Units = "K";
  std::vector<uint8_t> file(11 + kLetterDefaultsImageSize);
  PutShortString(file.data(), "DVI_1", 10);
  WriteLetterDefaultsImage(letters, file.data() + 11);
  WriteBytes(Program.DefaultDviPath, file);
  ReadDefaultVarInfo();
  EXPECT_EQ(Letters.LetterDefaults, letters);
  EXPECT_EQ(Letters.DefaultLetterDefaults[0].Guess, 1.0L);
}

}  // namespace
