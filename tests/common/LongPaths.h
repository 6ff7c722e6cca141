// Paths as long as a user may have them: folders of up to 255 bytes each,
// with blanks, dots, percent signs and accented letters, nested until the
// whole path has the length asked for.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

// A folder name of Length bytes drawn from letters, digits, blanks, dots,
// percent signs and (as UTF-8) accented letters.
inline std::string LongPathPiece(std::mt19937& random, size_t length) {
  static const std::string kPlain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ._-%";
  std::string piece;
  while (piece.size() < length) {
    if (length - piece.size() >= 2 && random() % 16 == 0) {
      piece += random() % 2 == 0 ? "\xC3\xA9" : "\xC3\xBC";  // é, ü
    } else {
      piece += kPlain[random() % kPlain.size()];
    }
  }
  // No piece may start or end with a blank or be "." or "..": the path must
  // name the folder as written.
  if (piece.front() == ' ' || piece.front() == '.') piece.front() = 'a';
  if (piece.back() == ' ' || piece.back() == '.') piece.back() = 'z';
  return piece;
}

// Base followed by folders, so that the path with a separator and a file name
// of LeafRoom bytes after it is Length bytes long (Base may be longer
// already; then no folder is added). The folders are not made.
inline std::filesystem::path LongFolderPath(std::mt19937& random, const std::filesystem::path& base, size_t length,
                                            size_t leafRoom = 0) {
  std::filesystem::path folder = base;
  for (;;) {
    // A folder that ends in a separator (the root) takes no other.
    const size_t separator = folder.string().ends_with('/') ? 0 : 1;
    const size_t used = folder.string().size() + separator + leafRoom;
    if (used >= length) return folder;
    size_t room = length - used;
    size_t piece = std::min<size_t>(room - 1, 1 + random() % 255);
    if (room <= 256) piece = room - 1;
    // Room for a separator alone would be left over.
    if (room - piece == 2) --piece;
    if (piece == 0) return folder;
    folder /= LongPathPiece(random, piece);
  }
}

// Makes the folders of LongFolderPath on disk.
inline std::filesystem::path MakeLongFolder(std::mt19937& random, const std::filesystem::path& base, size_t length,
                                            size_t leafRoom = 0) {
  const std::filesystem::path folder = LongFolderPath(random, base, length, leafRoom);
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return error ? std::filesystem::path() : folder;
}
