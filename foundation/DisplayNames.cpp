#include "foundation/DisplayNames.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "foundation/Globals.h"

namespace {

constexpr char kInfinitySign = static_cast<char>(165);

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return upper;
}

bool StartsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// The Greek letters by their position in the Latin alphabet, which is where
// the Symbol font keeps them. Positions 15, 16 and 22 have no entry, so
// OMICRON and PI stay Latin text.
struct GreekEntryRec {
  std::string_view name;
  bool hasCapital;
};
constexpr std::array<GreekEntryRec, 27> kGreekLetters{{
    {},
    {"ALPHA", false}, {"BETA", false}, {"CHI", false}, {"DELTA", true}, {"EPSILON", false},
    {"PHI", true}, {"GAMMA", true}, {"ETA", false}, {"IOTA", false}, {"JTHETA", true},
    {"KAPPA", false}, {"LAMBDA", true}, {"MU", false}, {"NU", false}, {}, {}, {"THETA", true},
    {"RHO", false}, {"SIGMA", true}, {"TAU", false}, {"UPSILON", false}, {}, {"OMEGA", true},
    {"XI", true}, {"PSI", true}, {"ZETA", false},
}};

// The Symbol-font letter that Base names, if any: the capital when the
// letter has one and Base is written in capitals.
std::optional<char> GreekLetter(std::string_view base) {
  const std::string upper = AsciiUpper(base);
  if (upper.empty()) return std::nullopt;
  int32_t k = upper[0] - 'A' + 1;
  if (upper == "ETA") k = 8;
  else if (upper == "OMEGA") k = 23;
  else if (upper == "PHI") k = 6;
  else if (upper == "PSI") k = 25;
  else if (upper == "THETA") k = 17;
  if (k < 1 || k > 26 || kGreekLetters[k].name.empty() || upper != kGreekLetters[k].name) return std::nullopt;
  const bool capital = kGreekLetters[k].hasCapital && base == kGreekLetters[k].name;
  return static_cast<char>((capital ? 'A' : 'a') + k - 1);
}

bool IsAccentMark(std::string_view form, size_t i) {
  return form[i] == '\\' && i + 1 < form.size() && (form[i + 1] == '.' || form[i + 1] == '_' || form[i + 1] == '^');
}

NameAccent AccentOf(char mark) {
  switch (mark) {
    case '.': return NameAccent::Dot;
    case '_': return NameAccent::Bar;
    default: return NameAccent::Hat;
  }
}

void AppendText(std::vector<NamePieceRec>& pieces, std::string_view text, NameLevel level, bool firstIsSymbol) {
  if (text.empty()) return;
  if (firstIsSymbol) {
    pieces.push_back({std::string(1, text[0]), level, true});
    text.remove_prefix(1);
  }
  if (!text.empty()) pieces.push_back({std::string(text), level, false});
}

void AppendScript(std::vector<NamePieceRec>& pieces, std::string_view text, NameLevel level) {
  if (const std::optional<char> letter = GreekLetter(text)) {
    pieces.push_back({std::string(1, *letter), level, true});
    return;
  }
  AppendText(pieces, text, level, !text.empty() && text[0] == kInfinitySign);
}

void AppendPieces(std::vector<NamePieceRec>& pieces, std::string_view form, bool isGreek) {
  const auto coverFrom = static_cast<int32_t>(pieces.size());
  const size_t n = form.size();
  auto startsPiece = [&](size_t k) { return form[k] == '_' || form[k] == '|' || IsAccentMark(form, k); };
  size_t i = 0;
  while (i < n && !startsPiece(i)) ++i;
  AppendText(pieces, form.substr(0, i), NameLevel::Base, isGreek);
  bool afterSubscript = false;
  while (i < n) {
    if (IsAccentMark(form, i)) {
      pieces.push_back({"", NameLevel::Base, false, AccentOf(form[i + 1]), coverFrom});
      i += 2;
      afterSubscript = false;
    } else if (form.substr(i, 2) == "_@") {
      std::string rest(form.substr(i + 2));
      bool restIsGreek = false;
      DisplayVariableName(rest, static_cast<int32_t>(kMaxShortString), restIsGreek, true);
      AppendPieces(pieces, rest, restIsGreek);
      return;
    } else if (form[i] == '_' || form[i] == '|') {
      const NameLevel level = form[i] == '_' ? NameLevel::Subscript : NameLevel::Superscript;
      size_t end = i + 1;
      while (end < n && form[end] != ' ' && form[end] != '=' && !startsPiece(end)) ++end;
      if (level == NameLevel::Subscript && afterSubscript) pieces.push_back({",", level});
      AppendScript(pieces, form.substr(i + 1, end - i - 1), level);
      afterSubscript = level == NameLevel::Subscript;
      i = end;
    } else if (form[i] == ' ' || form[i] == '=') {
      AppendText(pieces, form.substr(i), NameLevel::Base, false);
      return;
    } else {
      size_t end = i;
      while (end < n && !startsPiece(end)) ++end;
      AppendText(pieces, form.substr(i, end - i), NameLevel::Base, false);
      afterSubscript = false;
      i = end;
    }
  }
}

}  // namespace

void DisplayVariableName(std::string& name, int32_t maxLen, bool& isGreek, bool showSubscripts) {
  isGreek = false;
  if (!showSubscripts) return;
  const size_t limit = static_cast<size_t>(std::max(maxLen, 0));

  std::string base;
  std::string suffix;
  const size_t underscore = name.find('_');
  if (StartsWith(AsciiUpper(name), "DELTA") && underscore != 5) {
    base = name.substr(0, 5);
    suffix = "_@" + name.substr(5);
  } else {
    const size_t cut = underscore != std::string::npos ? underscore : name.find('|');
    base = name.substr(0, cut);
    if (cut != std::string::npos) suffix = name.substr(cut);
  }

  const std::string upperSuffix = AsciiUpper(suffix);
  if (StartsWith(upperSuffix, "_INFINITY")) {
    name = (base + '_' + kInfinitySign + suffix.substr(9)).substr(0, limit);
    return;
  }
  if (StartsWith(upperSuffix, "_DOT")) suffix = "\\." + suffix.substr(4);
  else if (StartsWith(upperSuffix, "_STAR")) suffix = "*" + suffix.substr(5);
  else if (StartsWith(upperSuffix, "_BAR")) suffix = "\\_" + suffix.substr(4);
  else if (StartsWith(upperSuffix, "_HAT")) suffix = "\\^" + suffix.substr(4);

  if (!base.empty() && base[0] == kInfinitySign) {
    isGreek = true;
  } else if (const std::optional<char> letter = GreekLetter(base)) {
    isGreek = true;
    base = std::string(1, *letter);
  }
  name = (base + suffix).substr(0, limit);
}

std::string QualifiedDisplayName(std::string_view name, const ProblemNameFn& problemName) {
  std::string text(name.substr(0, kMaxNameLength));
  const size_t backslash = text.find('\\');
  if (text.empty() || text[0] != '@' || backslash == std::string::npos || backslash < 2 ||
      !std::all_of(text.begin() + 1, text.begin() + static_cast<std::ptrdiff_t>(backslash),
                   [](char c) { return c >= '0' && c <= '9'; })) {
    return text;
  }
  const std::string number = text.substr(1, backslash - 1);
  std::optional<std::string> module;
  if (number.size() <= 9 && problemName) module = problemName(std::stoi(number));
  std::string rest = text.substr(backslash + 1);
  if (const size_t dot = rest.find('.'); dot != std::string::npos) rest.replace(dot, 1, ": ");
  return (module.value_or(number) + "\\" + rest).substr(0, kMaxNameLength);
}

int32_t NameDisplayWidth(std::string_view name, bool showSubscripts) {
  if (!showSubscripts || name.empty()) return static_cast<int32_t>(name.size()) * DisplayMetrics.DisplayCharWidth;
  int32_t count = 1;
  bool quoted = false;
  for (size_t i = 1; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '\'') quoted = !quoted;
    if (c == '_' && !quoted) {
      // The mark and the character after it are not drawn as text; after
      // ".", "@", "\" or "_" neither is the next one.
      ++i;
      if (i < name.size() && (name[i] == '.' || name[i] == '@' || name[i] == '\\' || name[i] == '_')) ++i;
      continue;
    }
    ++count;
  }
  return count * DisplayMetrics.DisplayCharWidth;
}

std::vector<NamePieceRec> DisplayNamePieces(std::string_view displayForm, bool isGreek) {
  std::vector<NamePieceRec> pieces;
  AppendPieces(pieces, displayForm, isGreek);
  return pieces;
}

char32_t SymbolFontChar(unsigned char c) {
  // The Symbol font's Greek letters sit at the Latin letters they sound like.
  static constexpr std::u32string_view kCapitals = U"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
  static constexpr std::u32string_view kSmall = U"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";
  // Its upper half, from 0xA0: relations, arrows, set signs, the large
  // operators and the pieces of tall brackets and integrals. The codes it
  // leaves empty show U+FFFD, never a letter that could be read as text.
  static constexpr std::u32string_view kUpperHalf =
      U"\uFFFDϒ′≤⁄∞ƒ♣♦♥♠↔←↑→↓"
      U"°±″≥×∝∂•÷≠≡≈…⏐⎯↵"
      U"ℵℑℜ℘⊗⊕∅∩∪⊃⊇⊄⊂⊆∈∉"
      U"∠∇®©™∏√⋅¬∧∨⇔⇐⇑⇒⇓"
      U"◊⟨®©™∑⎛⎜⎝⎡⎢⎣⎧⎨⎩⎪"
      U"\uFFFD⟩∫⌠⎮⌡⎞⎟⎠⎤⎥⎦⎫⎬⎭\uFFFD";
  static_assert(kUpperHalf.size() == 96);
  if (c >= 'A' && c <= 'Z') return kCapitals[c - 'A'];
  if (c >= 'a' && c <= 'z') return kSmall[c - 'a'];
  if (c >= 0xA0) return kUpperHalf[c - 0xA0];
  if (c >= 0x7F) return U'\uFFFD';
  // The few signs of the lower half that are not the ASCII character.
  switch (c) {
    case '"': return U'∀';
    case '$': return U'∃';
    case '\'': return U'∋';
    case '*': return U'∗';
    case '-': return U'−';
    case '@': return U'≅';
    case '\\': return U'∴';
    case '^': return U'⊥';
    case '`': return U'‾';
    case '~': return U'∼';
    default: return c;
  }
}
