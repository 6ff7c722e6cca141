#include "tables/ArrayEntry.h"

#include <algorithm>
#include <set>

#include "foundation/Globals.h"
#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/ShortStrings.h"
#include "language/EquationsEditor.h"
#include "language/ProblemData.h"
#include "language/VariableNames.h"
#include "tables/TableMessages.h"

namespace {

// The variables of CurrentProblem the compile marked used.
template <typename Visit>
void ForEachUsedVariable(Visit visit) {
  if (!CurrentProblem) return;
  const ProblemRec& problem = *CurrentProblem;
  for (int32_t k = 1; k <= problem.UsedCount && k < static_cast<int32_t>(problem.UsedList.size()); ++k) {
    const size_t v = static_cast<size_t>(problem.UsedList[k]);
    if (v < problem.Variables.size() && problem.Variables[v] && !problem.Variables[v]->Name.starts_with('@'))
      visit(*problem.Variables[v]);
  }
}

}  // namespace

void ArrayGridRec::Resize(int32_t rows, int32_t cols) {
  Rows = std::clamp(rows, 1, kMaxArrayGridSize);
  Cols = std::clamp(cols, 1, kMaxArrayGridSize);
  Cells.resize(static_cast<size_t>(Rows));
  for (auto& row : Cells) row.resize(static_cast<size_t>(Cols));
}

bool ArrayGridRec::HasData() const {
  for (const auto& row : Cells)
    for (const std::string& cell : row)
      if (!TrimmedShortStr(cell, std::string::npos).empty()) return true;
  return false;
}

std::vector<std::string> ArrayNamesOfProblem() {
  std::vector<std::string> names;
  std::set<std::string> seen;
  ForEachUsedVariable([&](const VariableRec& var) {
    const size_t bracket = var.Name.find('[');
    if (bracket == std::string::npos) return;
    const std::string name = var.Name.substr(0, bracket);
    if (seen.insert(UpperCaseText(name)).second) names.push_back(name);
  });
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return UpperCaseText(a) < UpperCaseText(b); });
  return names;
}

bool LoadArrayValues(const std::string& name, ArrayGridRec& grid) {
  const std::string wanted = UpperCaseText(name.substr(0, 30));
  int32_t maxRow = 0, maxCol = 0;
  ForEachUsedVariable([&](const VariableRec& var) {
    const std::string upper = UpperCaseText(var.Name);
    const size_t open = upper.find('['), close = upper.rfind(']');
    if (open == std::string::npos || close == std::string::npos || close < open || upper.substr(0, open) != wanted)
      return;
    std::vector<int32_t> indices;
    const std::string inside = upper.substr(open + 1, close - open - 1);
    for (size_t start = 0; start <= inside.size();) {
      // Indices are separated as the compiler separates arguments (';' with a
      // decimal comma).
      const size_t comma = std::min(inside.find(Numbers.ArgSeparator, start), inside.size());
      int32_t index = 0;
      if (!TryStrToInt(TrimmedShortStr(inside.substr(start, comma - start), std::string::npos), index)) break;
      indices.push_back(index);
      start = comma + 1;
    }
    if (indices.empty()) return;
    const int32_t row = indices[0], col = indices.size() >= 2 ? indices[1] : 1;
    if (row < 1 || col < 1 || row > kMaxArrayGridSize || col > kMaxArrayGridSize) return;
    if (row > grid.Rows || col > grid.Cols) grid.Resize(std::max(row, grid.Rows), std::max(col, grid.Cols));
    if (var.Column == kColumnKnown) grid.At(row - 1, col - 1) = FormatValue(var.Style + 256 * var.Digits, var.Value);
    maxRow = std::max(maxRow, row);
    maxCol = std::max(maxCol, col);
  });
  if (maxRow == 0) return false;
  grid.Resize(maxRow, maxCol);
  return true;
}

bool PasteIntoGrid(ArrayGridRec& grid, const std::string& text, int32_t row, int32_t col) {
  row = std::max(row, 0);
  col = std::max(col, 0);
  int32_t r = row, c = col;
  std::string token;
  auto place = [&]() {
    if (r >= grid.Rows) return true;
    if (c < grid.Cols) {
      Extended value = 0;
      if (!TryStrToExtended(TrimmedShortStr(token, std::string::npos), value)) {
        ErrorBeep();
        return false;
      }
      grid.At(r, c) = TrimmedShortStr(token, std::string::npos);
    }
    ++c;
    token.clear();
    return true;
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch == '\r') continue;
    if (ch == '\t') {
      if (!place()) return false;
    } else if (ch == '\n') {
      if (!place()) return false;
      ++r;
      c = col;
      if (r >= grid.Rows) return true;
    } else {
      token += ch;
    }
  }
  if (!token.empty() && !place()) return false;
  return true;
}

bool WriteArrayBlock(EquationsEditor& editor, const std::string& rawName, const ArrayGridRec& grid,
                     int32_t clientWidth) {
  std::string name = TrimmedShortStr(rawName, std::string::npos);
  if (name.empty() || name.starts_with('-')) {
    ShowMessageKind(GetMessageText(kMsgEnterArrayName), kKindInformation, true);
    return false;
  }
  ErrCode = 0;
  std::string checked = name;
  CheckVariableName(checked);
  if (ErrCode == 0 && name.find('[') != std::string::npos) ErrCode = 18;
  if (ErrCode != 0) {
    ErrCode = 0;
    ShowMessageKind(GetMessageText(kMsgBadArrayName), kKindInformation, true);
    return false;
  }

  const std::string head = "{Array " + name + "}", tail = "{Array " + name + " end}";
  const std::string text = editor.Text();
  // Line starts and ends (without the line break) of the text.
  int32_t start = -1, stop = -1;
  size_t offset = 0;
  while (offset < text.size()) {
    size_t end = text.find('\n', offset);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    if (end == std::string::npos) end = text.size();
    const size_t contentEnd = end > offset && text[end - 1] == '\r' ? end - 1 : end;
    const std::string line = UpperCaseText(text.substr(offset, contentEnd - offset));
    if (start < 0 && line == UpperCaseText(head)) start = static_cast<int32_t>(offset);
    if (start >= 0 && line == UpperCaseText(tail)) {
      stop = static_cast<int32_t>(next);
      break;
    }
    offset = next;
  }

  std::string block;
  if (grid.HasData()) {
    block = head + "\r\n";
    std::string line;
    for (int32_t r = 0; r < grid.Rows; ++r) {
      for (int32_t c = 0; c < grid.Cols; ++c) {
        const std::string cell = TrimmedShortStr(grid.Cells[r][c], std::string::npos);
        if (cell.empty()) continue;
        if (!line.empty() && static_cast<int64_t>(line.size()) * (DisplayMetrics.DisplayCharWidth + 2) > clientWidth) {
          block += line + "\r\n";
          line.clear();
        }
        std::string element = name + "[" + std::to_string(r + 1);
        if (grid.Cols > 1) element += Numbers.ArgSeparator + std::to_string(c + 1);
        element += "]=" + cell;
        line += line.empty() ? element : std::string(1, Numbers.EquationSeparator) + "  " + element;
      }
    }
    if (!line.empty()) block += line + "\r\n";
    block += tail + "\r\n";
  }
  if (start >= 0 && stop >= 0) {
    editor.ReplaceRange(start, stop - start, block);
  } else if (start >= 0) {
    // The old block has lost its end line: nothing of it is deleted.
    if (!block.empty()) editor.ReplaceRange(start, 0, block);
  } else if (!block.empty()) {
    const bool broken = !text.empty() && !text.ends_with('\n');
    editor.ReplaceRange(static_cast<int32_t>(text.size()), 0, (broken ? "\r\n" : "") + block);
  }
  return true;
}
