#include "results/DefaultVarInfo.h"

#include <array>
#include <string>
#include <string_view>

#include "foundation/AtomicFile.h"
#include "foundation/BinaryIO.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/TextFiles.h"
#include "language/ProblemData.h"

namespace {

std::string ValueText(Extended value) { return FormatValue(PackDisplayFormat(kStyleAutomatic, 3), value); }

int32_t LetterOf(const std::string& name) {
  if (name.empty()) return -1;
  char letter = name[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return letter >= 'A' && letter <= 'Z' ? letter - 'A' : -1;
}

}  // namespace

bool StoreDviFile(const std::filesystem::path& file, const LetterDefaultsArray& letters) {
  std::array<uint8_t, kDviFileSize> bytes{};
  bytes[0] = 5;
  const std::string header = "DVI_1";
  std::copy(header.begin(), header.end(), bytes.begin() + 1);
  WriteLetterDefaultsImage(letters, bytes.data() + kDviHeaderSize);
  int32_t ioCode = 0;
  if (WriteFileAtomically(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), ioCode)) {
    return true;
  }
  ReportIOError(ioCode);
  return false;
}

bool LoadDviFile(const std::filesystem::path& file, LetterDefaultsArray& letters) {
  // Only a file of exactly one block is one that ZOL wrote.
  std::string bytes;
  int32_t ioCode = 0;
  const bool read = ReadFileBytes(file, bytes, ioCode, kDviFileSize);
  if (!read || bytes.size() < kDviFileSize) {
    ReportIOError(read || ioCode == kIOFileTooLarge ? kIOReadPastEnd : ioCode, file);
    return false;
  }
  const uint8_t* image = reinterpret_cast<const uint8_t*>(bytes.data()) + kDviHeaderSize;
  if (const int32_t fault = LetterDefaultsImageFault(image); fault >= 0) {
    ShowUnexpectedReadError(file, DamagedAtCause(static_cast<int64_t>(kDviHeaderSize) + fault));
    return false;
  }
  letters = ReadLetterDefaultsImage(image);
  return true;
}

void ApplyLetterChanges(const LetterDefaultsArray& oldLetters, const LetterDefaultsArray& newLetters) {
  ProblemRec& problem = *CurrentProblem;
  for (int32_t i = 1; i <= problem.UsedCount; ++i) {
    VariableRec* var = VariableOf(problem, problem.UsedList[i]);
    const int32_t letter = var != nullptr ? LetterOf(var->Name) : -1;
    if (letter < 0) continue;
    const LetterDefaultRec& was = oldLetters[letter];
    const LetterDefaultRec& now = newLetters[letter];
    if (was.Guess != now.Guess) var->Guess = now.Guess;
    if (was.Lower != now.Lower) var->Lower = now.Lower;
    if (was.Upper != now.Upper) var->Upper = now.Upper;
    if (was.Style != now.Style || was.Digits != now.Digits) {
      var->Style = now.Style;
      var->Digits = now.Digits;
    }
    if (was.Units != now.Units) var->Units = now.Units;
  }
}

std::vector<std::string> DefVarInfoLines(const LetterDefaultsArray& oldLetters,
                                         const LetterDefaultsArray& newLetters) {
  std::vector<std::string> lines;
  for (size_t n = 0; n < kLetterCount; ++n) {
    const LetterDefaultRec& was = oldLetters[n];
    const LetterDefaultRec& now = newLetters[n];
    std::string fields;
    if (was.Guess != now.Guess) fields += "  GUESS=" + MacroNumberText(now.Guess);
    if (was.Lower != now.Lower) fields += "  LOWER=" + MacroNumberText(now.Lower);
    if (was.Upper != now.Upper) fields += "  UPPER=" + MacroNumberText(now.Upper);
    if (was.Style != now.Style || was.Digits != now.Digits) {
      fields += "   DISPLAY=";
      if (now.Style == kStyleHidden) {
        fields += "H0";
      } else {
        fields += (now.Style == kStyleExponential ? "E" : now.Style == kStyleFixed ? "F" : "A") +
                  std::to_string(now.Digits);
      }
    }
    if (was.Units != now.Units) fields += "  UNITS='" + now.Units + "'";
    if (!fields.empty()) lines.push_back("DEFVARINFO " + std::string(1, static_cast<char>('A' + n)) + fields);
  }
  return lines;
}
