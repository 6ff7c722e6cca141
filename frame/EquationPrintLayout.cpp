#include "frame/EquationPrintLayout.h"

#include <algorithm>

namespace {

bool IsPrintBreak(char c) {
  constexpr std::string_view kBreaks = "\t\r )*+,-/;=]^";
  return kBreaks.find(c) != std::string_view::npos;
}

// Where the pen stands after the first Len characters of Text, started at X.
int32_t EndX(int32_t x, std::string_view text, size_t len, int32_t kind, int32_t tabSpacing,
             const PrintWidthFn& widthOf) {
  size_t from = 0;
  for (size_t i = 0; i <= len; ++i) {
    if (i == len || text[i] == '\t') {
      if (i > from) x += widthOf(kind, text.substr(from, i - from));
      if (i < len && tabSpacing > 0) x = (x / tabSpacing + 1) * tabSpacing;
      from = i + 1;
    }
  }
  return x;
}

void Emit(std::vector<PrintPieceRec>& pieces, int32_t row, int32_t x, int32_t kind, std::string_view text,
          int32_t tabSpacing, const PrintWidthFn& widthOf) {
  size_t from = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == '\t') {
      if (i > from) {
        pieces.push_back({row, x, kind, std::string(text.substr(from, i - from))});
        x += widthOf(kind, text.substr(from, i - from));
      }
      if (i < text.size() && tabSpacing > 0) x = (x / tabSpacing + 1) * tabSpacing;
      from = i + 1;
    }
  }
}

}  // namespace

std::vector<TextRunRec> CommentRuns(std::string_view line, CommentScanRec& state) {
  std::vector<TextRunRec> runs;
  auto add = [&runs](int32_t kind, char c) {
    if (runs.empty() || runs.back().kind != kind) runs.push_back({kind, {}});
    runs.back().text += c;
  };
  auto opensKind = [&line](size_t i) {
    return i + 1 < line.size() && line[i + 1] == '!' ? kPrintComment2 : kPrintComment1;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (state.level == 0) {
      if (c == '{' || c == '"') {
        state.level = 1;
        state.quote = c == '"';
        state.kind = opensKind(i);
      }
      add(state.level > 0 ? state.kind : kPrintPlain, c);
      continue;
    }
    // Inside a comment: the delimiter that closes it still belongs to it.
    add(state.kind, c);
    if (state.quote) {
      if (c == '"') state.level = 0;
    } else if (c == '{') {
      ++state.level;
    } else if (c == '}') {
      --state.level;
    }
    if (state.level == 0) {
      state.quote = false;
      state.kind = kPrintPlain;
    }
  }
  return runs;
}

std::vector<PrintPieceRec> LayoutPrintLine(const std::vector<TextRunRec>& runs, int32_t width, int32_t tabSpacing,
                                           const PrintWidthFn& widthOf) {
  std::vector<PrintPieceRec> pieces;
  int32_t row = 0;
  int32_t rowStart = 0;
  int32_t x = 0;
  for (const TextRunRec& run : runs) {
    std::string_view rest = run.text;
    while (!rest.empty()) {
      if (EndX(x, rest, rest.size(), run.kind, tabSpacing, widthOf) <= width) {
        Emit(pieces, row, x, run.kind, rest, tabSpacing, widthOf);
        x = EndX(x, rest, rest.size(), run.kind, tabSpacing, widthOf);
        break;
      }
      // The longest beginning of the rest that still fits.
      size_t low = 0, high = rest.size() - 1;
      while (low < high) {
        const size_t middle = (low + high + 1) / 2;
        if (EndX(x, rest, middle, run.kind, tabSpacing, widthOf) <= width) low = middle;
        else high = middle - 1;
      }
      size_t cut = low;
      for (size_t i = low; i > 0; --i) {
        if (IsPrintBreak(rest[i - 1])) {
          cut = i;
          break;
        }
      }
      if (cut == 0) {
        // Nothing fits behind what the row holds already: a fresh row. A row
        // too narrow for a single character still takes one.
        if (x > rowStart) {
          ++row;
          x = rowStart = kPrintContinuationIndent;
          continue;
        }
        cut = 1;
      }
      Emit(pieces, row, x, run.kind, rest.substr(0, cut), tabSpacing, widthOf);
      rest.remove_prefix(cut);
      ++row;
      x = rowStart = kPrintContinuationIndent;
    }
  }
  return pieces;
}

std::vector<std::string> LayoutSelectionForPrint(std::string_view text, int32_t width,
                                                 const std::function<int32_t(char)>& charWidth) {
  std::vector<std::string> rows(1);
  int32_t x = 0;
  constexpr std::string_view kBreakBefore = " +-/*({";
  auto put = [&](char c) {
    const int32_t w = charWidth(c);
    if (x + w > width && kBreakBefore.find(c) != std::string_view::npos) {
      rows.emplace_back();
      x = 0;
      if (c == ' ') return;
    }
    rows.back() += c;
    x += w;
  };
  for (char c : text) {
    if (c == '\n') continue;
    if (c == '\r') {
      rows.emplace_back();
      x = 0;
    } else if (c == '\t') {
      for (int i = 0; i < 5; ++i) put(' ');
    } else {
      put(c);
    }
  }
  return rows;
}
