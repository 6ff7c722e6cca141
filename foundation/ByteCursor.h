// Sequential reading and writing of a binary file's bytes in memory. The
// reader never runs past the end: a field that is not all there marks the
// cursor as failed and reads as zero, so a decoder checks once per section.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/BinaryIO.h"

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool failed() const { return failed_; }
  // Whether the failure was a field that ran past the end of the bytes (a
  // file cut short), rather than a value that cannot be (a damaged one).
  bool cutShort() const { return cutShort_; }
  size_t position() const { return pos_; }
  size_t left() const { return size_ - pos_; }
  void Fail() { failed_ = true; }
  // The field that begins at byte At holds what no writer puts there: the
  // reading fails, and the first such byte is the one a message names.
  void Damaged(size_t at) {
    if (!failed_) damagedAt_ = at;
    failed_ = true;
  }
  // Fails at At unless Sound: for checks of what was just read.
  bool Check(bool sound, size_t at) {
    if (!sound) Damaged(at);
    return sound;
  }
  // Where the damage was found: the byte Damaged named, else the position
  // where the reading stopped.
  size_t damagedAt() const { return damagedAt_ != kNoPlace ? damagedAt_ : pos_; }
  // The bytes read since position From.
  std::vector<uint8_t> Since(size_t from) const { return std::vector<uint8_t>(data_ + from, data_ + pos_); }

  // The next N bytes, or nullptr (and failed) when fewer are left.
  const uint8_t* Take(size_t n) {
    if (failed_ || n > left()) {
      cutShort_ = cutShort_ || !failed_;
      failed_ = true;
      return nullptr;
    }
    const uint8_t* p = data_ + pos_;
    pos_ += n;
    return p;
  }
  bool Skip(size_t n) { return Take(n) != nullptr; }
  std::vector<uint8_t> Bytes(size_t n) {
    const uint8_t* p = Take(n);
    return p ? std::vector<uint8_t>(p, p + n) : std::vector<uint8_t>();
  }
  uint8_t U8() {
    const uint8_t* p = Take(1);
    return p ? *p : 0;
  }
  int16_t I16() {
    const uint8_t* p = Take(2);
    return p ? GetInt16(p) : 0;
  }
  int32_t I32() {
    const uint8_t* p = Take(4);
    return p ? GetInt32(p) : 0;
  }
  Extended Ext() {
    const uint8_t* p = Take(kExtendedSize);
    return p ? GetExtended(p) : 0;
  }
  // A count that must be 0..Limit and whose items of ItemBytes each must fit
  // in what is left; false (and failed) otherwise. A count that may be but
  // whose items are not all there counts as a file cut short.
  bool CountFits(int64_t count, int64_t limit, size_t itemBytes) {
    if (failed_) return false;
    if (count < 0 || count > limit) {
      failed_ = true;
      return false;
    }
    if (itemBytes > 0 && static_cast<uint64_t>(count) > left() / itemBytes) {
      failed_ = true;
      cutShort_ = true;
      return false;
    }
    return true;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  static constexpr size_t kNoPlace = static_cast<size_t>(-1);
  size_t pos_ = 0;
  size_t damagedAt_ = kNoPlace;
  bool failed_ = false;
  bool cutShort_ = false;
};

class ByteWriter {
 public:
  // Without a sink the bytes collect here. With one, they are handed to it
  // in pieces of about a megabyte and Flush hands over the rest; Failed
  // tells that the sink refused a piece (what follows is then dropped).
  std::string bytes;
  std::function<bool(std::string_view)> sink;

  bool Failed() const { return sinkFailed_; }
  void Flush() {
    if (!sinkFailed_ && !bytes.empty()) sinkFailed_ = !sink(bytes);
    bytes.clear();
  }

  void U8(uint8_t v) {
    bytes.push_back(static_cast<char>(v));
    if (sink && bytes.size() >= kSinkPiece) Flush();
  }
  void I16(int16_t v) {
    uint8_t b[2];
    PutInt16(b, v);
    Raw(b, 2);
  }
  void I32(int32_t v) {
    uint8_t b[4];
    PutInt32(b, v);
    Raw(b, 4);
  }
  void Ext(Extended v) {
    uint8_t b[kExtendedSize];
    PutExtended(b, v);
    Raw(b, kExtendedSize);
  }
  void Raw(const uint8_t* p, size_t n) {
    bytes.append(reinterpret_cast<const char*>(p), n);
    if (sink && bytes.size() >= kSinkPiece) Flush();
  }
  void Raw(const std::vector<uint8_t>& v) { Raw(v.data(), v.size()); }
  template <size_t N>
  void Raw(const std::array<uint8_t, N>& v) {
    Raw(v.data(), N);
  }
  // The first N bytes of V, zeros when V is shorter.
  void Cut(const std::vector<uint8_t>& v, size_t n) {
    for (size_t i = 0; i < n; ++i) U8(i < v.size() ? v[i] : 0);
  }
  void ShortString(const std::string& text, size_t maxLength) {
    std::vector<uint8_t> b(maxLength + 1);
    PutShortString(b.data(), text, maxLength);
    Raw(b);
  }

 private:
  static constexpr size_t kSinkPiece = size_t{1} << 20;
  bool sinkFailed_ = false;
};
