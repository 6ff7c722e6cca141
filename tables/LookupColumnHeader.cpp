#include "tables/LookupColumnHeader.h"

namespace {

// The header as a user reads it: the carriage return that parts the units
// from the name shown as a blank.
std::string Shown(std::string_view header) {
  std::string shown(header);
  if (const size_t cr = shown.find('\r'); cr != std::string::npos) shown[cr] = ' ';
  return shown;
}

}  // namespace

std::string LookupColumnHeader(std::string_view title, std::string_view units) {
  std::string header(title);
  if (!units.empty()) header += "\r[" + std::string(units) + "]";
  return header;
}

LookupHeaderFault CheckLookupHeader(std::string_view header, size_t* at) {
  // The carriage return is the header's own separator, once; any other byte
  // below a blank is one the stored field could not give back.
  const size_t cr = header.find('\r');
  for (size_t i = 0; i < header.size(); ++i) {
    if (static_cast<unsigned char>(header[i]) >= 0x20 || i == cr) continue;
    if (at != nullptr) *at = i;
    return LookupHeaderFault::kControlByte;
  }
  return header.size() > kLookupHeaderRoom ? LookupHeaderFault::kTooLong : LookupHeaderFault::kNone;
}

std::string LookupHeaderProblem(std::string_view header) {
  size_t at = 0;
  switch (CheckLookupHeader(header, &at)) {
    case LookupHeaderFault::kNone:
      return {};
    case LookupHeaderFault::kTooLong:
      return "the column header \"" + Shown(header) + "\" takes " + std::to_string(header.size()) +
             " characters; a Lookup column keeps " + std::to_string(kLookupHeaderRoom);
    case LookupHeaderFault::kControlByte: {
      const unsigned char c = static_cast<unsigned char>(header[at]);
      const std::string what = c == '\t' ? std::string("a TAB") : "the control character " + std::to_string(c);
      return "the column header \"" + Shown(header.substr(0, at)) + "...\" holds " + what +
             ", which a Lookup column cannot keep";
    }
  }
  return {};
}
