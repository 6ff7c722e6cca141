#include "frame/Defaults.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "foundation/AtomicFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/DistributableTrailer.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/ProgramFolders.h"
#include "foundation/SolverSettings.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "frame/FactoryDefaults.h"
#include "language/LetterDefaults.h"
#include "language/ProblemData.h"

static_assert(kDefaultsBlockSize == kCarriedDefaultsSize, "a distributable program carries the whole block");

namespace {

// Closes the file on every way out.
struct FileCloser {
  std::FILE* file = nullptr;
  ~FileCloser() {
    if (file != nullptr) std::fclose(file);
  }
};

// Reads Size bytes; on failure Code is the error number (100 for a short file).
bool ReadBytes(std::FILE* file, uint8_t* buffer, size_t size, int32_t& code) {
  errno = 0;
  if (std::fread(buffer, 1, size, file) == size) return true;
  code = std::ferror(file) != 0 ? IOResultFromErrno(errno) : kIOReadPastEnd;
  return false;
}

bool WriteBytes(std::FILE* file, const uint8_t* buffer, size_t size) {
  errno = 0;
  if (std::fwrite(buffer, 1, size, file) == size) return true;
  ReportIOError(IOResultFromErrno(errno != 0 ? errno : EIO));
  return false;
}

void ShowError(const std::string& text) { ShowMessageKind(text, kKindError, true); }

// When the program file is a distributable program, leaves File positioned at
// its defaults block, with the trailer in StdAloneInfo. False when the program
// must end; File stays null for an ordinary program.
bool OpenDistributableDefaults(std::FILE*& file) {
  file = nullptr;
  if (Program.ProgramFileName.empty()) return true;
  const std::string name = Program.ProgramFileName.string();
  std::FILE* program = std::fopen(Program.ProgramFileName.c_str(), "rb");
  int32_t code = 0;
  uint8_t marker[4];
  if (program == nullptr) {
    code = IOResultFromErrno(errno);
  } else if (std::fseek(program, -4, SEEK_END) != 0) {
    code = IOResultFromErrno(errno);
  } else {
    ReadBytes(program, marker, sizeof marker, code);
  }
  if (code != 0) {
    if (program != nullptr) std::fclose(program);
    ShowError("Error " + std::to_string(code) + " while reading " + name);
    return false;
  }
  if (GetInt32(marker) != kTrailerMarker) {
    std::fclose(program);
    return true;
  }

  RunState.DistributableMode = true;
  try {
    Program.StdAloneInfo.assign(kTrailerSize, 0);
  } catch (const std::bad_alloc&) {
    std::fclose(program);
    ShowError(GetMessageText(kMsgOutOfMemory));
    return false;
  }
  const long trailerEnd = static_cast<long>(kTrailerSize + sizeof marker);
  if (std::fseek(program, -trailerEnd, SEEK_END) != 0) {
    code = IOResultFromErrno(errno);
  } else if (ReadBytes(program, Program.StdAloneInfo.data(), kTrailerSize, code) &&
             std::fseek(program, GetInt32(Program.StdAloneInfo.data() + kTrailerDefaultsOffset), SEEK_SET) != 0) {
    code = IOResultFromErrno(errno);
  }
  if (code != 0) {
    std::fclose(program);
    ErrParam[1] = std::to_string(code);
    ErrParam[2] = name;
    ShowError(GetMessageText(kMsgFileReadError));
    return false;
  }
  file = program;
  return true;
}

// Preferences of the 18-byte block of versions 0 to 2, whose first byte
// stood where the version byte now is.
std::array<uint8_t, kPreferencesImageSize> UpgradeEarliestPreferences(uint8_t first,
                                                                       const uint8_t* b) {
  std::array<uint8_t, kPreferencesImageSize> image{};
  image[0] = first;
  for (int i = 0; i <= 6; ++i) image[1 + i] = b[i];
  image[8] = b[7];
  image[9] = b[8];
  // Some of these files held the printer size plus a multiple of 1,000.
  int16_t printerSize = GetInt16(b + 9);
  if (printerSize >= 1000) {
    while (printerSize > 1000) printerSize = static_cast<int16_t>(printerSize - 1000);
  }
  PutInt16(image.data() + 10, printerSize);
  image[12] = b[11];
  image[13] = b[12];
  image[14] = b[13];
  image[15] = b[14];
  image[16] = b[15];
  image[17] = 1;
  for (int i = 21; i <= 24; ++i) image[i] = 1;
  return image;
}

// Files before version 6 kept schemes in bytes 0, 1 and 4; they become the
// separate colours and styles of comments and table values.
void ConvertOldSchemes(PreferencesRec& p) {
  p.CommentColor = {1, 2};
  switch (p.EquationColorScheme) {
    case 0:
      p.CommentColor = {0, 0};
      p.CommentStyle = {0, 0};
      break;
    case 1:
      p.CommentStyle = {0, 0};
      break;
    case 2:
      p.CommentStyle = {1, 1};
      break;
    case 3:
      p.CommentStyle = {2, 2};
      break;
    default:
      break;
  }
  p.PrintedEnteredTableStyle = 0;
  p.PrintedCalculatedTableStyle = 2;
  if (p.OldPrintedComments == 1 || p.OldPrintedComments == 2) {
    p.PrintedCommentStyle = {2, 1};
  } else {
    p.PrintedCommentStyle = {0, 0};
  }
  p.EnteredTableColor = 0;
  p.EnteredTableStyle = 0;
  switch (p.OldTableHighlight) {
    case 0:
      p.CalculatedTableColor = 0;
      p.CalculatedTableStyle = 0;
      break;
    case 1:
      p.CalculatedTableColor = 0;
      p.CalculatedTableStyle = 1;
      break;
    case 2:
      p.CalculatedTableColor = 1;
      p.CalculatedTableStyle = 1;
      break;
    case 3:
      p.CalculatedTableColor = 0;
      p.CalculatedTableStyle = 2;
      break;
    default:
      break;
  }
}

void PutIntegrationDefaults(PreferencesRec& p, const IntegrationSettingsRec& settings) {
  p.IntegrationOutputInterval = static_cast<int16_t>(settings.OutputInterval);
  p.IntegrationInverseMaxSteps = settings.InverseMaxSteps;
  p.IntegrationInverseMinSteps = settings.InverseMinSteps;
  p.IntegrationReduceStepThreshold = settings.ReduceStepThreshold;
  p.IntegrationIncreaseStepThreshold = settings.IncreaseStepThreshold;
  p.IntegrationInverseFixedSteps = settings.InverseFixedSteps;
}

IntegrationSettingsRec IntegrationDefaultsOf(const PreferencesRec& p) {
  IntegrationSettingsRec settings;
  settings.OutputInterval = p.IntegrationOutputInterval;
  settings.InverseMaxSteps = p.IntegrationInverseMaxSteps;
  settings.InverseMinSteps = p.IntegrationInverseMinSteps;
  settings.ReduceStepThreshold = p.IntegrationReduceStepThreshold;
  settings.IncreaseStepThreshold = p.IntegrationIncreaseStepThreshold;
  settings.InverseFixedSteps = p.IntegrationInverseFixedSteps;
  return settings;
}

// Brings the default copies read from a file of the given version up to the
// present layout. The default copies are upgraded, not only the current
// ones, so that the next SaveDefaults writes an upgraded file.
void UpgradeDefaults(uint8_t version) {
  if (version <= 8) {
    PutIntegrationDefaults(DefaultPreferences, FactoryIntegrationSettings());
    if (DefaultStopCriteria.ChgVars > 1E-9L) DefaultStopCriteria.ChgVars = 1E-9L;
  }
  if (version <= 3) {
    for (LetterDefaultRec& letter : Letters.DefaultLetterDefaults) letter.Style = kStyleAutomatic;
  }
  if (version <= 5) ConvertOldSchemes(DefaultPreferences);
  if (version <= 9) DefaultPreferences.AutoSaveMinutes = 10;
}

// The offset in the block of its first byte that ZOL never writes there (a
// version it does not know, a number that is no number, a choice outside its
// values), or -1 when there is none. Preferences is the preferences image as
// read, the older layouts' upgraded, whose fields are held to the same
// values as the current layout's where the file holds them.
int32_t DefaultsBlockFault(const uint8_t* head, const uint8_t* preferences) {
  const uint8_t version = head[kDefaultsVersionOffset];
  // The earlier of two faults of one part, -1 when neither is there.
  const auto first = [](int32_t a, int32_t b) { return a >= 0 && (b < 0 || a <= b) ? a : b; };
  const uint8_t* units = head + kDefaultsUnitSettingsOffset;
  const uint8_t* stop = head + kDefaultsStopCriteriaOffset;
  const uint8_t* letters = head + kDefaultsLetterDefaultsOffset;
  const struct {
    size_t offset;
    int32_t fault;
  } parts[] = {
      {kDefaultsUnitSettingsOffset, first(UnitSettingsImageFault(units), AngleFactorFault(units))},
      {kDefaultsStopCriteriaOffset, first(StopCriteriaImageFault(stop), StopCriteriaUsableFault(stop))},
      {kDefaultsLetterDefaultsOffset, first(LetterDefaultsImageFault(letters, version > 3), LetterDigitsFault(letters))},
      {kDefaultsVersionOffset, version > kDefaultsVersion ? 0 : -1},
  };
  for (const auto& part : parts)
    if (part.fault >= 0) return static_cast<int32_t>(part.offset) + part.fault;
  const size_t held = version <= 4 ? kOldPreferencesHeld : kPreferencesImageSize;
  const int32_t fault = PreferencesImageFault(preferences, version, held);
  if (fault < 0) return -1;
  // The earliest layout's first byte stands where the version now is, and
  // its other bytes one place before theirs in the image.
  if (version <= 2) return fault == 0 ? static_cast<int32_t>(kDefaultsVersionOffset)
                                      : static_cast<int32_t>(kDefaultsPreferencesOffset) + fault - 1;
  return static_cast<int32_t>(kDefaultsPreferencesOffset) + fault;
}

// Whether SaveDefaults will be able to write the user's defaults file: the
// new file is made beside the old one, so the folder must take it too.
bool DefaultsWritable() {
  const std::filesystem::path path = UserFilePath(kDefaultsFileName);
  std::error_code error;
  const std::filesystem::path folder = path.parent_path();
  std::filesystem::create_directories(folder, error);
  if (access(folder.c_str(), W_OK) != 0) return false;
  return !std::filesystem::exists(path, error) || access(path.c_str(), W_OK) == 0;
}

}  // namespace

void SetOldPreferenceDefaults() {
  PreferencesRec& p = DefaultPreferences;
  p.PlotWidth = 300;
  p.PlotHeight = 200;
  p.PlotLayout = {90, 30};
  p.PlotTextValues = {0, 0, 0, 0};
  p.PlotTextStyles = {0, 0, 0, 0};
  p.PlotTextFonts = {0, 0, 0, 0};
  p.PlotTextSizes = {10, 10, 10, 10};
  p.ThickPlotBorder = 0;
  p.PlotValue73 = 0;
  p.PlotGrid = -1;
  p.PlotValue78 = 9;
  p.MajorTickSize = 5;
  p.MinorTickSize = 3;
  p.PrintInColor = 0;
  p.SpeedBarHidden = 0;
  p.ComplexMode = 0;
  p.ImaginaryJ = 0;
  p.Reserved148 = 0;
  p.CopyInColor = 0;
  p.CopyAsBitmap = 0;
  p.PromptBeforeCopy = 0;
  p.Reserved152 = {0, 0};
  p.CopyResolution = 0;
  p.AutoSaveMinutes = 0;
  p.Reserved164 = {};
  p.Reserved184 = {};
}

bool ReadDefaults() {
  FileCloser closer;
  if (!OpenDistributableDefaults(closer.file)) return false;
  std::filesystem::path source = Program.ProgramFileName;
  if (closer.file == nullptr) {
    source = ReadableUserFilePath(kDefaultsFileName);
    int32_t openCode = 0;
    closer.file = OpenRegularFileStream(source, openCode);
    if (closer.file == nullptr) {
      if (openCode == kIONotAFile) ReportIOError(openCode, source);
      else ShowMessageAbout(source, 0, GetMessageText(kMsgDefaultsFileMissing), kKindError, true);
      return false;
    }
  }
  std::FILE* file = closer.file;
  const long blockStart = std::ftell(file);

  std::array<uint8_t, kDefaultsVersionOffset + 1> head{};
  int32_t code = 0;
  if (!ReadBytes(file, head.data(), head.size(), code)) {
    ReportIOError(code, source);
    return false;
  }
  const uint8_t version = head[kDefaultsVersionOffset];

  std::array<uint8_t, kPreferencesImageSize> preferences{};
  bool oldLayout = true;
  if (version <= 2) {
    uint8_t rest[17];
    if (!ReadBytes(file, rest, sizeof rest, code)) {
      ReportIOError(code, source);
      return false;
    }
    preferences = UpgradeEarliestPreferences(version, rest);
  } else if (version <= 4) {
    if (!ReadBytes(file, preferences.data(), 33, code)) {
      ReportIOError(code, source);
      return false;
    }
  } else {
    oldLayout = false;
    if (!ReadBytes(file, preferences.data(), preferences.size(), code)) {
      ReportIOError(code, source);
      return false;
    }
  }
  std::fclose(closer.file);
  closer.file = nullptr;
  // A file of the right length may still not be one that ZOL wrote (random
  // bytes, another program's file): its numbers would be no numbers, and
  // every guess and limit taken from them would poison the solve.
  if (const int32_t fault = DefaultsBlockFault(head.data(), preferences.data()); fault >= 0) {
    ShowUnexpectedReadError(source, DamagedAtCause(std::max(blockStart, 0L) + fault));
    return false;
  }

  DefaultUnitSettings = ReadUnitSettingsImage(head.data() + kDefaultsUnitSettingsOffset);
  DefaultStopCriteria = ReadStopCriteriaImage(head.data() + kDefaultsStopCriteriaOffset);
  Letters.DefaultLetterDefaults = ReadLetterDefaultsImage(head.data() + kDefaultsLetterDefaultsOffset);
  DefaultPreferences = ReadPreferencesImage(preferences.data());
  if (oldLayout) SetOldPreferenceDefaults();
  UpgradeDefaults(version);

  UnitSettings = DefaultUnitSettings;
  StopCriteria = DefaultStopCriteria;
  Letters.LetterDefaults = Letters.DefaultLetterDefaults;
  Preferences = DefaultPreferences;
  IntegrationSettings = IntegrationDefaultsOf(DefaultPreferences);

  Program.ProgramDirWritable = DefaultsWritable();
  // The main problem was set up from the built-in preferences; the compiler
  // reads its flag, so the stored complex mode must reach it too.
  if (MainProblem) MainProblem->ComplexMode = Preferences.ComplexMode != 0 ? 1 : 0;
  Numbers.ImaginaryUnit = Preferences.ImaginaryJ != 0 ? 'j' : 'i';
  Numbers.PolarSymbol = '<';
  Program.MaxVariables = 10000;
  return true;
}

namespace {

std::array<uint8_t, kDefaultsBlockSize> DefaultsBlockImage() {
  std::array<uint8_t, kDefaultsBlockSize> block{};
  WriteUnitSettingsImage(DefaultUnitSettings, block.data() + kDefaultsUnitSettingsOffset);
  WriteStopCriteriaImage(DefaultStopCriteria, block.data() + kDefaultsStopCriteriaOffset);
  WriteLetterDefaultsImage(Letters.DefaultLetterDefaults, block.data() + kDefaultsLetterDefaultsOffset);
  block[kDefaultsVersionOffset] = kDefaultsVersion;
  WritePreferencesImage(DefaultPreferences, block.data() + kDefaultsPreferencesOffset);
  return block;
}

}  // namespace

bool SaveDefaults(std::FILE* file) {
  const std::array<uint8_t, kDefaultsBlockSize> block = DefaultsBlockImage();
  // Written record by record, so that a failure stops at the first error.
  const size_t pieces[] = {kDefaultsUnitSettingsOffset, kDefaultsStopCriteriaOffset,
                           kDefaultsLetterDefaultsOffset, kDefaultsVersionOffset,
                           kDefaultsPreferencesOffset, kDefaultsBlockSize};
  for (size_t i = 0; i + 1 < std::size(pieces); ++i) {
    if (!WriteBytes(file, block.data() + pieces[i], pieces[i + 1] - pieces[i])) return false;
  }
  return true;
}

bool DefaultsBlockBytes(std::string& block) {
  const std::array<uint8_t, kDefaultsBlockSize> image = DefaultsBlockImage();
  block.assign(reinterpret_cast<const char*>(image.data()), image.size());
  return true;
}

bool SaveDefaults() {
  const std::filesystem::path path = UserFilePath(kDefaultsFileName);
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  const std::array<uint8_t, kDefaultsBlockSize> block = DefaultsBlockImage();
  int32_t ioCode = 0;
  if (WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(block.data()), block.size()), ioCode)) {
    return true;
  }
  ReportIOError(ioCode, path);
  return false;
}

void ReadDefaultVarInfo() {
  Program.DefaultDviPath = UserFilePath(kDefaultDviFileName);
  const std::filesystem::path path = ReadableUserFilePath(kDefaultDviFileName);
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  int32_t openCode = 0;
  FileCloser closer{OpenRegularFileStream(path, openCode)};
  if (closer.file == nullptr) {
    ReportIOError(openCode, path);
    return;
  }
  // The header "DVI_1" is not checked.
  uint8_t header[11];
  int32_t code = 0;
  if (!ReadBytes(closer.file, header, sizeof header, code)) ReportIOError(code, path);
  std::array<uint8_t, kLetterDefaultsImageSize> image{};
  if (!ReadBytes(closer.file, image.data(), image.size(), code)) {
    ReportIOError(code, path);
    return;
  }
  if (const int32_t fault = LetterDefaultsImageFault(image.data()); fault >= 0) {
    ShowUnexpectedReadError(path, DamagedAtCause(static_cast<int64_t>(sizeof header) + fault));
    return;
  }
  Letters.LetterDefaults = ReadLetterDefaultsImage(image.data());
}
