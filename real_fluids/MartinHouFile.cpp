#include "real_fluids/MartinHouFile.h"

#include <cmath>
#include <memory>

#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/TextFiles.h"
#include "real_fluids/FluidMessages.h"
#include "real_fluids/MartinHouFluid.h"
#include "real_fluids/MartinHouRecords.h"
#include "substances/SubstanceMessages.h"

namespace {

constexpr size_t kNameLineLength = 255, kNameInMessage = 120;
constexpr Extended kBlendMarker = 400;
// Values after the count line of a blend file: elements 55 to 65.
constexpr int32_t kMostBlendValues = 11;

// A cursor over the text that reads as line-oriented input does: a value
// skips blanks and line ends before it, the rest of its line after it.
class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}

  std::string ReadLine(size_t most) {
    size_t end = pos_;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') ++end;
    std::string line(text_.substr(pos_, std::min(end - pos_, most)));
    pos_ = end;
    SkipLineEnd();
    return line;
  }

  // One number token; at the end of the text it reads 0 without error.
  bool ReadValue(Extended& value) {
    while (pos_ < text_.size() && static_cast<unsigned char>(text_[pos_]) <= ' ') ++pos_;
    size_t end = pos_;
    while (end < text_.size() && static_cast<unsigned char>(text_[end]) > ' ') ++end;
    const std::string token(text_.substr(pos_, end - pos_));
    pos_ = end;
    value = 0;
    if (token.empty()) return true;
    // The file's numbers have a decimal point in every locale.
    return TryPointNumber(token, value);
  }

  void FinishLine() {
    while (pos_ < text_.size() && text_[pos_] != '\r' && text_[pos_] != '\n') ++pos_;
    SkipLineEnd();
  }

  bool AtEnd() const { return pos_ >= text_.size(); }

 private:
  void SkipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

class RecordReader {
 public:
  RecordReader(std::string_view text, MHCoefRecord& record) : in_(text), record_(record) {}

  // Line 3 on: the line must read and must not be the last one.
  bool Values(std::initializer_list<int32_t> elements) {
    ++line_;
    for (int32_t element : elements) {
      Extended value = 0;
      if (!in_.ReadValue(value)) return false;
      record_[element] = static_cast<double>(value);
    }
    in_.FinishLine();
    return !in_.AtEnd();
  }
  // The count line of a blend file: a whole number.
  bool Count(Extended& n) {
    ++line_;
    if (!in_.ReadValue(n) || n != std::floor(n)) return false;
    in_.FinishLine();
    return !in_.AtEnd();
  }
  bool Range(int32_t first, int32_t last) {
    for (int32_t element = first; element <= last; ++element) {
      if (!Values({element})) return false;
    }
    return true;
  }

  LineReader in_;
  MHCoefRecord& record_;
  int32_t line_ = 0;
};

// The equation divides by these constants, so a file that gives one of them
// as 0 (or below) would fail on every call with a division by zero; it is
// refused when it is read. The reason, or nullptr when all are usable.
const char* UnusableConstant(const MHCoefRecord& Record, Extended MolarMass) {
  if (!(MolarMass > 0)) return "its molar mass is not positive";
  if (!(Record[kMHTCrit] > 0)) return "its critical temperature is not positive";
  if (!(Record[kMHPCrit] > 0)) return "its critical pressure is not positive";
  if (!(Record[kMHVCrit] > 0)) return "its critical volume is not positive";
  if (!(Record[kMHGasConstR] > 0)) return "its gas constant R is not positive";
  return nullptr;
}

}  // namespace

int32_t ParseMHFluidText(std::string_view Text, MHCoefRecord& Record, Extended& MolarMass, uint8_t& GlideFlag,
                         std::string& NameLine) {
  Record.fill(0);
  RecordReader reader(Text, Record);
  reader.line_ = 1;
  NameLine = reader.in_.ReadLine(kNameLineLength);
  reader.line_ = 2;
  if (!reader.in_.ReadValue(MolarMass)) return reader.line_;
  reader.in_.FinishLine();
  if (!reader.Values({kMHFileMolarMass})) return reader.line_;
  GlideFlag = std::fabs(Record[kMHFileMolarMass] - kBlendMarker) < 0.001L ? 1 : 0;
  if (GlideFlag == 0) {
    if (!reader.Range(1, kMHGlideMarker)) return reader.line_;
  } else {
    if (!reader.Range(1, 7)) return reader.line_;
    for (int32_t k = 8; k <= 13; ++k) {
      if (!reader.Values({k, k + 40})) return reader.line_;
    }
    if (!reader.Range(14, 44)) return reader.line_;
    Record[kMHGlideMarker] = 1.0;
    Extended count = 0;
    // The record has room for eleven values after the count.
    if (!reader.Count(count) || count > kMostBlendValues) return reader.line_;
    for (int32_t i = 0; i < count; ++i) {
      if (!reader.Values({55 + i})) return reader.line_;
    }
  }
  Record[kMHFileMolarMass] = static_cast<double>(MolarMass);
  if (!reader.Range(66, 78) || !reader.Range(82, 94)) return reader.line_;
  return 0;
}

void ReadMHFluidFile(const std::string& FileName, int32_t Index, Extended& MolarMass, uint8_t& GlideFlag) {
  if (Index < 0 || Index > kMHCacheSlots) return;
  std::unique_ptr<MHCoefRecord>& slot = MHCoefficientCache[Index];
  if (slot) {
    MolarMass = (*slot)[kMHFileMolarMass];
    GlideFlag = (*slot)[kMHGlideMarker] > 0 ? 1 : 0;
    return;
  }
  std::string text;
  int32_t ioCode = 0;
  if (!ReadTextFile(PathFromZolText(FileName), text, ioCode)) {
    ErrParam[1] = ReadErrorCause(ioCode);
    ErrParam[2] = FileName;
    ErrCode = kMsgSubstanceFileIO;
    MessageText = GetMessageText(kMsgSubstanceFileIO);
    return;
  }
  auto record = std::make_unique<MHCoefRecord>();
  std::string nameLine;
  const int32_t badLine = ParseMHFluidText(text, *record, MolarMass, GlideFlag, nameLine);
  if (badLine != 0) {
    // The slot stays empty, so the next construction reads the file again.
    ErrParam[1] = nameLine.substr(0, kNameInMessage);
    ErrParam[2] = std::to_string(badLine);
    ErrCode = kMsgSubstanceFileLine;
    return;
  }
  if (const char* why = UnusableConstant(*record, MolarMass)) {
    ErrParam[1] = FileName;
    ErrParam[2] = why;
    ErrCode = kMsgFluidFileUnusable;
    return;
  }
  slot = std::move(record);
}
