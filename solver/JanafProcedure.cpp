#include "solver/JanafProcedure.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "foundation/BinaryIO.h"
#include "foundation/FileLookup.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"

namespace fs = std::filesystem;

namespace {

constexpr long double kGasConstant = 8.314L;
constexpr size_t kNameSize = 21;
constexpr const char* kUnreadable = "JANAF.DLP was not found or unreadable. ";

JanafRecordRec DecodeRecord(const uint8_t* p) {
  JanafRecordRec record;
  record.Name = GetShortString(p, kNameSize - 1);
  record.Tmin = GetExtended(p + 21);
  record.Tmax = GetExtended(p + 31);
  for (size_t i = 0; i < 7; ++i) {
    record.High[i] = GetExtended(p + 41 + kExtendedSize * i);
    record.Low[i] = GetExtended(p + 111 + kExtendedSize * i);
  }
  return record;
}

// The data file of the current folder: JANAF.DLP in any letter case.
fs::path DataFile() {
  const fs::path found = FindFileInFolder({}, "JANAF.DLP");
  return found.empty() ? fs::path("JANAF.DLP") : found;
}

size_t CountNodes(const ZolNode* node) {
  size_t n = 0;
  for (; node; node = node->next) ++n;
  return n;
}

std::string Limit(long double t) {
  char text[64];
  std::snprintf(text, sizeof text, "%4.0Lf", t);
  return text;
}

}  // namespace

bool ReadJanafRecord(std::istream& file, const std::string& name, JanafRecordRec& record, std::string& message) {
  uint8_t trailer[4];
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (!file || size < 4 || !file.seekg(size - 4).read(reinterpret_cast<char*>(trailer), 4)) {
    message = kUnreadable;
    return false;
  }
  const int32_t offset = GetInt32(trailer);
  if (offset < 0 || offset > size - 4 || !file.seekg(offset)) {
    message = kUnreadable;
    return false;
  }
  const std::string wanted = UpperCaseText(name);
  uint8_t bytes[kJanafRecordSize];
  // The records end where the trailer begins.
  const std::streamoff end = size - 4;
  for (std::streamoff at = offset; at < end; at += kJanafRecordSize) {
    if (at + static_cast<std::streamoff>(kJanafRecordSize) > end ||
        !file.read(reinterpret_cast<char*>(bytes), kJanafRecordSize)) {
      // The records must fill the file up to its index.
      message = "Error while reading JANAF.DLP (a record is cut short at byte " + std::to_string(at) + ")";
      return false;
    }
    if (GetShortString(bytes, kNameSize - 1) == wanted && bytes[0] < kNameSize) {
      record = DecodeRecord(bytes);
      return true;
    }
  }
  message = wanted + " was not found in the database.";
  return false;
}

bool EvalJanafPolynomials(const JanafRecordRec& record, long double t, std::array<long double, 3>& values,
                          std::string& message) {
  if (t < record.Tmin || t > record.Tmax) {
    message = "The data for " + record.Name + " are valid for temperatures between " + Limit(record.Tmin) +
              " and " + Limit(record.Tmax) + " K";
    return false;
  }
  const std::array<long double, 7>& a = t >= 1000 ? record.High : record.Low;
  const long double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
  values[0] = kGasConstant * (a[0] + a[1] * t + a[2] * t2 + a[3] * t3 + a[4] * t4);
  values[1] = kGasConstant * (a[0] * t + a[1] * t2 / 2 + a[2] * t3 / 3 + a[3] * t4 / 4 + a[4] * t4 * t / 5 + a[5]);
  values[2] = kGasConstant * (a[0] * std::log(t) + a[1] * t + a[2] * t2 / 2 + a[3] * t3 / 3 + a[4] * t4 / 4 + a[6]);
  return true;
}

void JanafProcedure(unsigned char* s, int32_t capacity, int32_t mode, ZolNode* in, ZolNode* out) {
  const auto answer = [&](const std::string& text) {
    const size_t length = std::min<size_t>(text.size(), static_cast<size_t>(std::max(capacity, 0)));
    s[0] = static_cast<unsigned char>(std::min<size_t>(length, 255));
    for (size_t i = 0; i < s[0]; ++i) s[i + 1] = static_cast<unsigned char>(text[i]);
  };
  if (mode == -1) {
    answer("CALL JANAF('Substance',T:CP,H,S)");
    return;
  }
  if (CountNodes(in) != 1) {
    answer("Wrong number of inputs for JANAF.");
    return;
  }
  if (CountNodes(out) != 3) {
    answer("Wrong number of outputs for JANAF.");
    return;
  }
  const std::string name(reinterpret_cast<const char*>(s + 1), s[0]);
  answer("");
  // Read whole, so that a FIFO in its place is refused instead of waited on.
  std::string bytes;
  int32_t ioCode = 0;
  const bool read = ReadFileBytes(DataFile(), bytes, ioCode);
  std::istringstream file(bytes);
  JanafRecordRec record;
  std::string message;
  std::array<long double, 3> values{};
  if (!read) message = kUnreadable;
  else if (ReadJanafRecord(file, name, record, message) && EvalJanafPolynomials(record, in->value, values, message)) {
    out->value = values[0];
    out->next->value = values[1];
    out->next->next->value = values[2];
  }
  answer(message);
}
