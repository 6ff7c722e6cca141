#include "documents/ExportFile.h"

#include <algorithm>
#include <sstream>

#include "documents/TableSections.h"
#include "foundation/Messages.h"
#include "foundation/BinaryIO.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/TextFiles.h"
#include "tables/TableTextFile.h"

namespace {

constexpr int32_t kExtendedWidth = 20;
constexpr int32_t kMaxParametricCols = 10000;
// Lookup blocks name their columns from this version code's magnitude on.
constexpr int32_t kNamedLookupColumns = 302;
constexpr int32_t kMaxNameChars = 30;
// The old empty-cell marker of table blocks.
constexpr Extended kOldBlankLow = 9.98e98L, kOldBlankHigh = 1e99L;
constexpr Extended kLimitAsInfinity = 1e98L;

std::string Real(Extended value) { return FormatRealWidth(value, kExtendedWidth); }

class ExportWriter {
 public:
  void Line(const std::string& text) { out += text + "\r\n"; }
  // A name or units: a line break inside would end the line early.
  void Field(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    Line(text);
  }
  void Int(int64_t value) { Line(std::to_string(value)); }
  void Ext(Extended value) { Line(Real(value)); }
  std::string out;
};

void EncodeTable(ExportWriter& out, const ExportTableRec& table, bool parametric) {
  if (table.columns.empty() || table.rows <= 0) {
    out.Line("0 0");
    return;
  }
  out.Line(std::to_string(table.rows) + " " + std::to_string(table.columns.size()));
  for (const ExportColumnRec& column : table.columns) {
    if (parametric) {
      out.Int(column.variable);
    } else {
      out.Field(column.name);
      out.Int(column.style);
      out.Int(column.digits);
    }
  }
  for (int32_t r = 0; r < table.rows; ++r) {
    for (const ExportColumnRec& column : table.columns) {
      const size_t at = static_cast<size_t>(r);
      const uint8_t state = parametric && at < column.states.size() ? column.states[at] : 0;
      out.Line(std::to_string(state) + " " + Real(at < column.values.size() ? column.values[at] : BlankValue));
    }
  }
}

// The lines of an export file, read in order; a line that is missing or is
// no number where one belongs fails the reading.
class ExportReader {
 public:
  explicit ExportReader(const std::string& text) : lines_(SplitTextLines(text)) {}

  bool failed() const { return code_ != 0; }
  int32_t code() const { return code_; }
  size_t left() const { return lines_.size() - next_; }
  size_t line() const { return next_; }

  std::string Text() {
    if (failed() || next_ >= lines_.size()) {
      Fail(kIOReadPastEnd);
      return {};
    }
    return lines_[next_++];
  }
  int32_t Int() { return IntOf(Text()); }
  Extended Ext() { return ExtOf(Text()); }
  int16_t I16() { return static_cast<int16_t>(Int()); }

  // Two whole numbers of one line.
  void Pair(int32_t& first, int32_t& second) {
    std::istringstream items(Text());
    std::string a, b;
    items >> a >> b;
    first = IntOf(a);
    second = IntOf(b);
  }
  // A cell line: the state and the value; the rest of the line is skipped.
  void Cell(uint8_t& state, Extended& value) {
    std::istringstream items(Text());
    std::string a, b;
    items >> a >> b;
    state = IntOf(a) != 0 ? 1 : 0;
    value = ExtOf(b);
    if (value > kOldBlankLow && value < kOldBlankHigh) value = BlankValue;
    value = SnapToMarker(value);
  }
  // Count lines of Each lines follow; false (failed) for a count out of 0..Limit.
  bool Fits(int64_t count, int64_t limit, int64_t each) {
    if (failed()) return false;
    if (count < 0 || count > limit || count * each > static_cast<int64_t>(left())) {
      Fail(count < 0 || count > limit ? kIOBadNumber : kIOReadPastEnd);
      return false;
    }
    return true;
  }
  void Fail(int32_t code) {
    if (code_ == 0) code_ = code;
  }

 private:
  int32_t IntOf(std::string text) {
    std::erase(text, ' ');
    int32_t value = 0;
    if (!failed() && !TryStrToInt(text, value)) Fail(kIOBadNumber);
    return value;
  }
  Extended ExtOf(std::string text) {
    std::erase(text, ' ');
    // The file writes a decimal point; a comma is read as one too.
    std::replace(text.begin(), text.end(), ',', '.');
    if (Numbers.DecimalSeparator != '.') std::replace(text.begin(), text.end(), '.', Numbers.DecimalSeparator);
    Extended value = 0;
    if (!failed() && !TryStrToExtended(text, value)) Fail(kIOBadNumber);
    return value;
  }

  std::vector<std::string> lines_;
  size_t next_ = 0;
  int32_t code_ = 0;
};

void DecodeTable(ExportReader& in, ExportTableRec& table, bool parametric, int32_t versionCode, size_t variables) {
  int32_t rows = 0, cols = 0;
  in.Pair(rows, cols);
  if (in.failed() || rows <= 0 || cols <= 0) return;
  const bool named = !parametric && std::abs(versionCode) > kNamedLookupColumns;
  const int64_t headerLines = named ? 3 : 1;
  if (!in.Fits(cols, parametric ? kMaxParametricCols : kMaxLookupColumns, headerLines)) return;
  if (!in.Fits(rows, INT32_MAX, cols)) return;
  table.rows = rows;
  table.columns.resize(static_cast<size_t>(cols));
  for (ExportColumnRec& column : table.columns) {
    if (named) {
      column.name = in.Text();
      const size_t bracket = column.name.find('[');
      if (bracket != std::string::npos) column.name.insert(bracket, "\r");
      // Older programs wrote 0 or 1; the automatic and hidden formats come
      // back as written.
      const int32_t style = in.Int();
      column.style = static_cast<uint8_t>(style >= kStyleExponential && style <= kStyleAutomatic ? style : kStyleFixed);
      column.digits = in.I16();
    } else {
      column.variable = in.I16();
      const bool known = column.variable >= 1 && static_cast<size_t>(column.variable) <= variables;
      if (parametric && !known) in.Fail(kIOBadNumber);
    }
  }
  for (ExportColumnRec& column : table.columns) {
    column.states.resize(static_cast<size_t>(rows));
    column.values.resize(static_cast<size_t>(rows));
  }
  for (size_t r = 0; r < static_cast<size_t>(rows) && !in.failed(); ++r) {
    for (ExportColumnRec& column : table.columns) in.Cell(column.states[r], column.values[r]);
  }
}

bool DecodeExportVariables(ExportReader& in, std::vector<VariableRec>& variables, DocumentFailureRec& failure) {
  const int32_t count = in.Int();
  if (!in.failed() && count > Program.MaxVariables) {
    failure.message = kMsgTooManyVariablesInFile;
    failure.param = std::to_string(count);
    return false;
  }
  if (!in.Fits(count, Program.MaxVariables, 8)) return false;
  variables.resize(static_cast<size_t>(count));
  for (VariableRec& var : variables) {
    var.Name = in.Text().substr(0, kMaxNameChars);
    var.Value = in.Ext();
    var.Guess = in.Ext();
    var.Lower = in.Ext();
    var.Upper = in.Ext();
    var.Units = in.Text().substr(0, kMaxNameChars);
    const int32_t style = in.Int();
    var.Style = static_cast<uint8_t>(style >= 0 && style <= kStyleAutomatic ? style : kStyleAutomatic);
    var.Digits = in.I16();
    if (var.Upper >= kLimitAsInfinity) var.Upper = InfinityValue;
    if (var.Lower <= -kLimitAsInfinity) var.Lower = -InfinityValue;
    var.DisplayCode = 1;
  }
  return !in.failed();
}

bool DecodeEquations(ExportReader& in, std::string& text, DocumentFailureRec& failure) {
  const int32_t count = in.Int();
  if (!in.Fits(count, INT32_MAX, 1)) return false;
  for (int32_t n = 0; n < count; ++n) {
    if (n > 0) text += "\r\n";
    text += in.Text();
    if (text.size() > kMaxEditorText + 1) {
      failure.message = kMsgTextTooLarge;
      failure.param = std::to_string(kMaxEditorText);
      return false;
    }
  }
  text.resize(std::min(text.find('\0'), text.size()));
  if (text.size() > kMaxEditorText) {
    failure.message = kMsgTextTooLarge;
    failure.param = std::to_string(kMaxEditorText);
    return false;
  }
  return !in.failed();
}

}  // namespace

std::string EncodeExport(const ExportImageRec& image) {
  ExportWriter out;
  out.Int(image.versionCode);
  const uint8_t* unit = image.unitSettings.data();
  for (size_t i = 0; i < 5; ++i) out.Int(unit[i]);
  out.Ext(GetExtended(unit + 5));
  const uint8_t* stop = image.stopCriteria.data();
  out.Ext(GetExtended(stop));
  out.Ext(GetExtended(stop + 10));
  out.Int(GetInt32(stop + 20));
  out.Int(GetInt32(stop + 24));
  const uint8_t* minMax = image.minMax.data();
  out.Int(minMax[0]);
  out.Int(GetInt16(minMax + 1));
  out.Int(GetInt16(minMax + 3));
  out.Ext(GetExtended(minMax + 5));
  for (size_t at = 15; at <= 37; at += 2) out.Int(GetInt16(minMax + at));
  out.Int(std::count(image.text.begin(), image.text.end(), '\n') + 1);
  out.out += image.text;
  out.out.push_back('\0');
  out.out += "\r\n";
  out.Int(static_cast<int64_t>(image.variables.size()));
  for (const VariableRec& var : image.variables) {
    out.Field(var.Name);
    for (Extended value : {var.Value, var.Guess, var.Lower, var.Upper}) out.Ext(value);
    out.Field(var.Units);
    out.Int(var.Style);
    out.Int(var.Digits);
  }
  EncodeTable(out, image.parametric, true);
  EncodeTable(out, image.lookup, false);
  return out.out;
}

bool DecodeExport(const std::string& text, ExportImageRec& image, DocumentFailureRec& failure) {
  image = ExportImageRec{};
  failure = DocumentFailureRec{};
  ExportReader in(text);
  image.versionCode = in.Int();
  uint8_t* unit = image.unitSettings.data();
  for (size_t i = 0; i < 5; ++i) unit[i] = in.Int() != 0 ? 1 : 0;
  PutExtended(unit + 5, in.Ext());
  uint8_t* stop = image.stopCriteria.data();
  PutExtended(stop, in.Ext());
  PutExtended(stop + 10, in.Ext());
  PutInt32(stop + 20, in.Int());
  PutInt32(stop + 24, in.Int());
  uint8_t* minMax = image.minMax.data();
  minMax[0] = in.Int() != 0 ? 1 : 0;
  PutInt16(minMax + 1, in.I16());
  PutInt16(minMax + 3, in.I16());
  PutExtended(minMax + 5, in.Ext());
  for (size_t at = 15; at <= 37; at += 2) PutInt16(minMax + at, in.I16());
  bool read =
      !in.failed() && DecodeEquations(in, image.text, failure) && DecodeExportVariables(in, image.variables, failure);
  if (read) {
    DecodeTable(in, image.parametric, true, image.versionCode, image.variables.size());
    DecodeTable(in, image.lookup, false, image.versionCode, image.variables.size());
    read = !in.failed();
  }
  if (!read) {
    failure.offset = in.line();
    if (failure.message == 0) {
      failure.message = kMsgDocumentReadError;
      // A number that does not read is on the line just taken.
      failure.param = in.code() == kIOBadNumber
                          ? "(line " + std::to_string(in.line()) + ": a number is unreadable)"
                          : ReadErrorCause(in.code() != 0 ? in.code() : kIOReadPastEnd);
    }
  }
  return read;
}
