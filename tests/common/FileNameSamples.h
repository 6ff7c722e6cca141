// File names as users write them: blanks inside, before and after, single
// quotes, letters beyond ASCII, folders with blanks, and paths longer than a
// short string. Drawn from a fixed seed, so every run meets the same names.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

struct FileNameSample {
  std::string folder;  // ZOL text (Windows-1252); empty: the current folder
  std::string file;    // ZOL text; ends in ".txt" unless it ends in a blank
  // The path as ZOL text, relative to the folder the line runs in.
  std::string Path() const { return folder.empty() ? file : folder + "/" + file; }
  // In single quotes, a quote of the name doubled: the form that always holds.
  std::string Quoted() const {
    std::string text = "'";
    for (const char c : Path()) {
      text += c;
      if (c == '\'') text += '\'';
    }
    return text + "'";
  }
  // Written as it is: taken whole where the name runs to the end of the line
  // and neither begins with a blank or a quote nor ends with a blank.
  bool CanBePlain() const {
    const std::string path = Path();
    return path.front() != ' ' && path.front() != '\'' && path.back() != ' ';
  }
  bool EndsInTxt() const { return file.ends_with(".txt"); }
};

// Count names; the first few are the cases users meet most (a folder and a
// file that share the first word, a quote inside, leading and trailing
// blanks, a path past 255 characters), the rest drawn at random.
inline std::vector<FileNameSample> FileNameSamples(int count, uint32_t seed = 20261215) {
  std::vector<FileNameSample> samples = {
      {"Work Files", "out.txt"},
      {"", "q r.txt"},
      {"", "it's mine.txt"},
      {"", "'quoted'.txt"},
      {"", "  two leading.txt"},
      {"", "trailing.txt  "},
      {"\xDCnter Lagen", "Gr\xF6\xDF" "e \xE9t\xE9.txt"},
      {std::string(120, 'd') + "/" + std::string(100, 'e') + " f", std::string(90, 'g') + " h.txt"},
  };
  static const std::string kLetters = "abcXYZ019_-.,()&+\xE9\xFC\xC4\xDF\xF1";
  std::mt19937 random(seed);
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  const auto stem = [&](int length) {
    std::string text;
    for (int i = 0; i < length; ++i) {
      const int kind = pick(10);
      text += kind == 0 ? ' ' : kind == 1 ? '\'' : kLetters[static_cast<size_t>(pick(static_cast<int>(kLetters.size())))];
    }
    return text;
  };
  while (static_cast<int>(samples.size()) < count) {
    FileNameSample sample;
    if (pick(3) == 0) {
      sample.folder = stem(1 + pick(12));
      // A folder's name that is all blanks and dots is no folder of its own.
      if (sample.folder.find_first_not_of(" .") == std::string::npos) sample.folder = "x" + sample.folder;
    }
    sample.file = stem(1 + pick(20)) + ".txt";
    if (pick(6) == 0) sample.file += " ";
    if (pick(6) == 0) sample.file = " " + sample.file;
    samples.push_back(sample);
  }
  return samples;
}
