#include "results/SolutionLayout.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/DisplayNames.h"
#include "foundation/NameAccents.h"
#include "foundation/NumberFormat.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "language/ProblemData.h"
#include "platform/Platform.h"
#include "results/DisplayCode.h"
#include "results/FormatBox.h"
#include "results/ResultRules.h"
#include "results/SolutionState.h"
#include "results/SolutionTexts.h"

namespace {

constexpr char kSymbolPartial = static_cast<char>(182);
constexpr size_t kMaxHeadingLength = 50;
// Locals of routines are shown in the automatic format.
constexpr int32_t kLocalFormat = PackDisplayFormat(kStyleAutomatic, 3);

struct PassRec {
  ResultCanvas& canvas;
  const SolutionRunRec& run;
  bool selectAll = false;
  bool complex = false;
  int32_t leftMargin = 2;
  int32_t entryHeight = 0;
  int32_t availableColumns = 1;
  // Of the section being drawn: the pixel width of its widest name, where
  // every entry's "=" stands.
  int32_t nameWidth = 0;
  // Of the last section drawn: its column width and number of columns.
  int32_t columnWidth = 0;
  int32_t columns = 0;
  // Of all sections: the character columns their fullest line of entries
  // takes.
  int32_t usedColumns = 0;
  bool arraysLeftOut = false;
  bool sectionDrawn = false;
};

std::string DropLastTwo(std::string text) {
  text.resize(text.size() >= 2 ? text.size() - 2 : 0);
  return text;
}

int32_t CeilColumns(int32_t width, int32_t charWidth) { return (width + charWidth - 1) / charWidth; }

// The right edge of the text drawn since operation First.
int32_t RightEdgeSince(const ResultCanvas& canvas, size_t first, int32_t start) {
  int32_t right = start;
  for (size_t i = first; i < canvas.Ops.size(); ++i) {
    const DrawOpRec& op = canvas.Ops[i];
    if (op.Kind == DrawOpKind::Text) right = std::max(right, op.X + op.Width);
  }
  return right;
}

// Columns for entries of estimated pixel width Widest: the column width w,
// the number of columns k and the step between them.
struct ColumnsRec {
  int32_t width = 1;
  int32_t count = 1;
  int32_t step = 1;
};

ColumnsRec ColumnsFor(const PassRec& pass, int32_t widest) {
  const ResultCanvas& c = pass.canvas;
  ColumnsRec cols;
  // The widest entry in whole characters, then the gap: dividing the two
  // together would let characters as wide as the gap (on paper) eat it up.
  cols.width = std::max(CeilColumns(widest, c.CharWidth) + 10 * c.ScaleRounded() / c.CharWidth, 1);
  cols.count = pass.availableColumns / cols.width;
  if (cols.count < 1) {
    cols.count = 1;
    cols.step = 1;
  } else {
    cols.step = pass.availableColumns / cols.count;
  }
  if (pass.run.UncertaintyMode) cols.count = 1;
  return cols;
}

int32_t MeasuredPosition(const SolutionRunRec& run, int32_t v) {
  const auto it = std::find(run.MeasuredVariables.begin(), run.MeasuredVariables.end(), v);
  return it == run.MeasuredVariables.end() ? 0 : static_cast<int32_t>(it - run.MeasuredVariables.begin()) + 1;
}

bool IsUncertaintyVariable(const SolutionRunRec& run, int32_t v) {
  return v == run.UncertaintyResult || MeasuredPosition(run, v) > 0;
}

// An imaginary part whose real part shows both.
bool ShownWithPartner(const PassRec& pass, ProblemRec& problem, const VariableRec& var) {
  int32_t partner = var.ComplexPartner;
  return pass.complex && !var.IsString && var.ComplexPart == 1 && PartnerInUse(problem, partner);
}

std::string PassValueText(const PassRec& pass, const VariableRec& var) {
  if (var.IsString) return "'" + ShownStringValue(var.Value) + "'";
  if (var.Value == BlankValue) return {};
  return FormatValue(VariableFormat(var).Word(), var.Value) + UncertaintyText(var, pass.run.UncertaintyMode);
}

// Moves the operations from First on so that they start at pixel X: entries
// are placed to the pixel, not to the character column.
void MoveOpsTo(ResultCanvas& canvas, size_t first, int32_t x) {
  if (first >= canvas.Ops.size()) return;
  const int32_t dx = x - canvas.Ops[first].X;
  for (size_t i = first; i < canvas.Ops.size(); ++i) {
    DrawOpRec& op = canvas.Ops[i];
    op.X += dx;
    if (op.Kind != DrawOpKind::Text && op.Kind != DrawOpKind::Dot) op.X2 += dx;
    for (AccentPointRec& point : op.Points) point.x += dx;
  }
}

// The pixel widths of an entry as it will be drawn: its name, and the rest
// (" = ", the value and the units).
struct EntryWidthsRec {
  int32_t name = 0;
  int32_t rest = 0;
};

std::string ShownName(const PassRec& pass, ProblemRec& problem, const VariableRec& var) {
  int32_t partner = var.ComplexPartner;
  const bool partnered = pass.complex && !var.IsString && PartnerInUse(problem, partner);
  return pass.complex && (var.IsString || partnered) ? DropLastTwo(var.Name) : var.Name;
}

std::string EntryValueText(const PassRec& pass, ProblemRec& problem, int32_t v, const VariableRec& var) {
  if (pass.complex && !var.IsString) {
    const DisplayCodeRec code = DecodeDisplayCode(std::abs(var.DisplayCode));
    int32_t partner = var.ComplexPartner;
    PartnerInUse(problem, partner);  // an unused partner is no partner
    return " = " + ComplexValueText(problem, v, partner, code.ComplexStyle) + " ";
  }
  return " = " + PassValueText(pass, var) + " ";
}

EntryWidthsRec EntryWidths(const PassRec& pass, ProblemRec& problem, int32_t v, const VariableRec& var) {
  const ResultCanvas& c = pass.canvas;
  const DisplayCodeRec code = DecodeDisplayCode(std::abs(var.DisplayCode));
  const int32_t kind = code.Highlight == kHighlightBold ? kWriteBold : kWriteNormal;
  ResultCanvas scratch(c.Measurer, c.CharWidth, c.LineHeight);
  scratch.DrawScale = c.DrawScale;
  EntryWidthsRec widths;
  DrawVariableName(scratch, 0, 0, ShownName(pass, problem, var), 0, 0, kind);
  widths.name = scratch.LastTextWidth;
  scratch.Ops.clear();
  const ResultFont font = ResultCanvas::KindFont(kind);
  widths.rest = c.Measurer.TextWidth(EntryValueText(pass, problem, v, var), font);
  const std::string units = var.IsString ? std::string() : UnitsInBrackets(var.Units);
  if (!units.empty() && Preferences.ShowSubscripts != 0) {
    DrawUnits(scratch, units, 0, 0);
    widths.rest += RightEdgeSince(scratch, 0, 0);
  } else if (!units.empty()) {
    widths.rest += c.Measurer.TextWidth(units, ResultFont::Normal);
  }
  // A value ends in a blank before the gap to the next column; units after
  // it end the entry without one, and "[kJ/kg] q_L" would read as one run.
  // The entry keeps a blank's room after its units too.
  if (!units.empty()) widths.rest += c.Measurer.TextWidth(" ", font);
  return widths;
}

void DrawEntry(PassRec& pass, ProblemRec& problem, int32_t v, VariableRec& var, const DisplayCodeRec& code,
               int32_t column, const ColumnsRec& cols) {
  ResultCanvas& c = pass.canvas;
  const size_t first = c.Ops.size();
  const int32_t line = c.PrintLine;
  const int32_t kind = code.Highlight == kHighlightBold ? kWriteBold : kWriteNormal;
  const bool bold = kind == kWriteBold;
  const int32_t fg = code.Foreground;
  const int32_t bg = code.Background;
  if (pass.selectAll) {
    var.DisplayCode = static_cast<int16_t>(-std::abs(var.DisplayCode));
    SolutionState.SelectedVar = v;
  }

  int32_t col = DrawVariableName(c, column, line, ShownName(pass, problem, var), bg, fg, kind);
  // Every "=" of the section stands after its widest name.
  const size_t valueFirst = c.Ops.size();
  const int32_t equalsX = c.ColumnX(column) + std::max(pass.nameWidth, c.LastTextWidth);

  const std::string text = EntryValueText(pass, problem, v, var);
  const size_t polar = pass.complex && !var.IsString ? text.find(Numbers.PolarSymbol) : std::string::npos;
  if (polar == std::string::npos) {
    col += CeilColumns(c.WriteStr(col, line, bg, fg, kind, text, bold), c.CharWidth);
  } else {
    col += CeilColumns(c.WriteStr(col, line, bg, fg, kind, text.substr(0, polar), bold), c.CharWidth);
    col += CeilColumns(c.WriteStr(col, line, bg, fg, kWriteSymbol, std::string(1, kSymbolAngle)), c.CharWidth);
    col += CeilColumns(c.WriteStr(col, line, bg, fg, kind, text.substr(polar + 1), bold), c.CharWidth);
  }

  MoveOpsTo(c, valueFirst, equalsX);

  if (!var.IsString) {
    const std::string units = UnitsInBrackets(var.Units);
    if (!units.empty()) {
      const int32_t valueEnd = RightEdgeSince(c, valueFirst, equalsX);
      const size_t unitsFirst = c.Ops.size();
      if (Preferences.ShowSubscripts != 0) DrawUnits(c, units, col, line);
      else c.WriteStr(col, line, bg, 0, kWriteBlue, units);
      MoveOpsTo(c, unitsFirst, valueEnd);
    }
  }

  if (const int32_t p = MeasuredPosition(pass.run, v); pass.run.UncertaintyMode && p >= 1) {
    const VariableRec* result = VariableOf(problem, pass.run.UncertaintyResult);
    const Extended partial = p <= static_cast<int32_t>(pass.run.PartialDerivatives.size())
                                 ? pass.run.PartialDerivatives[p - 1]
                                 : BlankValue;
    int32_t at = cols.width + 5;
    at += CeilColumns(c.WriteStr(at, line, 0, 0, kWriteSymbol2, std::string(1, kSymbolPartial)), c.CharWidth);
    if (result != nullptr) at = DrawVariableName(c, at, line, result->Name, 0, 0, kWriteNormal);
    at += CeilColumns(c.WriteStr(at, line, 0, 0, kWriteSymbol2, std::string("/") + kSymbolPartial), c.CharWidth);
    at = DrawVariableName(c, at, line, var.Name, 0, 0, kWriteNormal);
    c.WriteStr(at, line, 0, 0, kWriteNormal, " = " + FormatValue(VariableFormat(var).Word(), partial) + " ");
  }

  const int32_t startX = c.ColumnX(column);
  RectRec& rect = var.DisplayRect;
  rect.Left = startX - 3;
  rect.Right = RightEdgeSince(c, first, startX) + 3;
  rect.Top = c.LineY(line) - 2 * c.ScaleRounded();
  rect.Bottom = rect.Top + pass.entryHeight;
  if (code.Highlight == kHighlightUnderline) c.DrawLine(rect.Left, rect.Bottom - 2, rect.Right, rect.Bottom - 2, kBlack);
  if (code.Highlight == kHighlightBox) c.DrawFrame(rect, kBlack);
  if (bg > 0 && c.UseColours) {
    // The fill goes under the entry's text.
    DrawOpRec fill;
    fill.Kind = DrawOpKind::Fill;
    fill.X = rect.Left;
    fill.Y = rect.Top;
    fill.X2 = rect.Right;
    fill.Y2 = rect.Bottom;
    fill.Color = BackgroundColorByNumber(bg);
    c.Ops.insert(c.Ops.begin() + static_cast<std::ptrdiff_t>(first), std::move(fill));
  }
  if (!c.Printing && !c.Metafile && var.DisplayCode < 0) c.InvertRect(rect);
}

std::string SectionHeading(int32_t module, int32_t call) {
  if (module < 1) return ProblemList.size() > 1 ? "Variables in MAIN program" : "";
  const ProblemRec& mod = *ProblemList[module];
  std::string heading = ("Variables in Module " + mod.Name).substr(0, kMaxHeadingLength);
  if (call > 0) {
    heading += "\\" + std::to_string(call);
    if (call <= static_cast<int32_t>(mod.CallList.size())) {
      std::string callText = mod.CallList[call - 1];
      for (size_t at = callText.find('\xFF'); at != std::string::npos; at = callText.find('\xFF', at + 2))
        callText.replace(at, 1, "..");
      heading += "  (" + callText + ")";
    }
  }
  return heading;
}

// Draws the variables of Problem that belong to module Module's call Call
// (0, 0: the main program or a module's own problem). False when nothing was
// drawn.
bool DrawProblemVariables(PassRec& pass, ProblemRec& problem, int32_t module, int32_t call) {
  ResultCanvas& c = pass.canvas;
  auto taken = [&](int32_t v, const VariableRec& var) {
    if (!var.Name.empty() && var.Name[0] == '@') {
      int32_t m = 0;
      int32_t n = 0;
      if (module == 0 || call == 0 || !SplitInstanceName(var.Name, m, n) || m != module || n != call) return false;
    } else if (call > 0) {
      return false;
    }
    return !pass.run.UncertaintyMode || IsUncertaintyVariable(pass.run, v);
  };
  auto leftToArrays = [&](const VariableRec& var) {
    return module < 1 && LeftToArraysWindow(var, pass.run.UncertaintyMode);
  };

  int32_t widestName = 0, widestRest = 0;
  bool anyShown = false;
  for (int32_t u = 1; u <= problem.UsedCount; ++u) {
    const int32_t v = problem.UsedList[u];
    VariableRec* var = VariableOf(problem, v);
    if (var == nullptr || !taken(v, *var)) continue;
    if (var->DisplayCode == 0 || HighlightOf(var->DisplayCode) == kHighlightHidden) continue;
    if (leftToArrays(*var)) {
      pass.arraysLeftOut = true;
      continue;
    }
    if (ShownWithPartner(pass, problem, *var)) continue;
    anyShown = true;
    const EntryWidthsRec widths = EntryWidths(pass, problem, v, *var);
    widestName = std::max(widestName, widths.name);
    widestRest = std::max(widestRest, widths.rest);
  }
  if (!anyShown) return false;

  // Measured, not estimated: a column is as wide as its widest name and its
  // widest value with units, so that nothing runs into the next column.
  pass.nameWidth = widestName;
  const ColumnsRec cols = ColumnsFor(pass, widestName + widestRest);
  pass.columnWidth = cols.width;
  pass.columns = cols.count;

  c.AdvanceLine();
  const std::string heading = SectionHeading(module, call);
  if (!heading.empty() && c.OktoPrint()) c.WriteStr(pass.leftMargin, c.PrintLine, 0, 0, kWriteBold, heading);
  c.AdvanceLine();

  int32_t counter = 0;
  int32_t drawn = 0;
  for (int32_t u = 1; u <= problem.UsedCount; ++u) {
    const int32_t v = problem.UsedList[u];
    VariableRec* var = VariableOf(problem, v);
    if (var == nullptr || !taken(v, *var) || var->DisplayCode == 0) continue;
    const DisplayCodeRec code = DecodeDisplayCode(std::abs(var->DisplayCode));
    if (leftToArrays(*var)) continue;
    var->DisplayRect = RectRec{};
    if (code.Highlight == kHighlightHidden || ShownWithPartner(pass, problem, *var)) continue;
    if (counter == cols.count) {
      counter = 0;
      c.AdvanceLine();
    }
    if (c.OktoPrint()) DrawEntry(pass, problem, v, *var, code, counter * cols.step + pass.leftMargin, cols);
    ++counter;
    ++drawn;
  }
  pass.usedColumns = std::max(pass.usedColumns, std::min(drawn, cols.count) * cols.width);
  return true;
}

bool RoutineShowsLocals(const RoutineRec& routine) {
  return routine.FromLibrary == 0 && !routine.Locals.empty() && routine.DefinedInText != 0;
}

void DrawRoutineLocals(PassRec& pass, std::string_view shownTab) {
  ResultCanvas& c = pass.canvas;
  for (int32_t slot = 1; slot <= RoutineCount && !(pass.sectionDrawn && !c.Printing); ++slot) {
    const RoutineRec* routine = RoutineTable[slot].get();
    if (routine == nullptr || !RoutineShowsLocals(*routine)) continue;
    if (!c.Printing && routine->Name != shownTab) continue;
    if (!c.Printing) pass.sectionDrawn = true;

    auto valueText = [](const LocalVarRec& local) {
      return local.IsString != 0 ? "'" + ShownStringValue(local.Value) + "'" : ShownValueText(kLocalFormat, local.Value);
    };
    int32_t widest = 0;
    for (const LocalVarRec& local : routine->Locals)
      widest = std::max(widest, NameDisplayWidth(local.Name + " = " + valueText(local), Preferences.ShowSubscripts != 0));
    const ColumnsRec cols = ColumnsFor(pass, widest);
    pass.columnWidth = cols.width;
    pass.columns = cols.count;

    c.AdvanceLine();
    if (c.OktoPrint()) {
      const std::string kind = routine->OutputCount == 0 ? "FUNCTION " : "PROCEDURE ";
      c.WriteStr(pass.leftMargin, c.PrintLine, 0, 0, kWriteBold, "Local variables in " + kind + routine->Name);
    }
    c.AdvanceLine();
    int32_t counter = 0;
    for (const LocalVarRec& local : routine->Locals) {
      if (counter == cols.count) {
        counter = 0;
        c.AdvanceLine();
      }
      if (c.OktoPrint()) {
        const int32_t col = DrawVariableName(c, counter * cols.step + pass.leftMargin, c.PrintLine, local.Name, 0, 0,
                                             kWriteNormal);
        c.WriteStr(col, c.PrintLine, 0, 0, kWriteNormal, "=" + valueText(local));
      }
      ++counter;
    }
    pass.usedColumns =
        std::max(pass.usedColumns, std::min(static_cast<int32_t>(routine->Locals.size()), cols.count) * cols.width);
    c.AdvanceLine();
  }
}

}  // namespace

int32_t DrawVariableName(ResultCanvas& canvas, int32_t column, int32_t line, std::string_view name,
                         int32_t background, int32_t foreground, int32_t kind) {
  ResultCanvas& c = canvas;
  std::string text = ElementAsSubscript(name);
  const int32_t x0 = c.ColumnX(column);
  const int32_t y = c.LineY(line);
  const RgbRec color = c.KindColor(kind, foreground);
  const ResultFont baseFont = ResultCanvas::KindFont(kind);
  int32_t x = x0;
  if (Preferences.ShowSubscripts == 0) {
    x += c.WriteAt(x, y, text, baseFont, color);
  } else {
    bool isGreek = false;
    DisplayVariableName(text, static_cast<int32_t>(kMaxShortString), isGreek, true);
    const std::vector<NamePieceRec> pieces = DisplayNamePieces(text, isGreek);
    std::vector<int32_t> startX(pieces.size(), x0);
    const int32_t shift = c.LineHeight / 3;
    for (size_t i = 0; i < pieces.size(); ++i) {
      const NamePieceRec& piece = pieces[i];
      startX[i] = x;
      if (piece.accent != NameAccent::None) {
        const size_t from = std::min(static_cast<size_t>(piece.coverFrom), i);
        const int32_t left = startX[from];
        const int32_t width = x - left;
        const std::string& covered = pieces[from].text;
        if (piece.accent == NameAccent::Dot) {
          const int32_t radius = std::max(c.ScaleRounded(), 1);
          c.DrawDot(left + width / 2, y + radius, radius, kBlack);
        } else if (piece.accent == NameAccent::Bar) {
          c.DrawStroke(OverbarStroke(covered, left, y + 2, width, c.DrawScale), color);
        } else {
          const ResultFont font = pieces[from].symbolFont ? ResultFont::Symbol : baseFont;
          c.DrawStroke(HatStroke(covered, left, y + 2, width, c.DrawScale, c.Measurer.TextHeight(font)), color);
        }
        continue;
      }
      ResultFont font = baseFont;
      int32_t pieceY = y;
      if (piece.level == NameLevel::Base) {
        if (piece.symbolFont) font = ResultFont::Symbol;
      } else {
        font = piece.symbolFont ? ResultFont::SmallSymbol : ResultFont::Small;
        pieceY = piece.level == NameLevel::Subscript ? y + shift : y - shift;
      }
      x += c.WriteAt(x, pieceY, piece.text, font, color);
    }
  }
  const int32_t width = x - x0;
  c.CurrentY = y;
  c.LastTextWidth = width;
  return column + (width + c.CharWidth - 2) / c.CharWidth;
}

void DrawUnits(ResultCanvas& canvas, std::string_view units, int32_t column, int32_t line) {
  ResultCanvas& c = canvas;
  const RgbRec color = c.UseColours ? kBlue : kBlack;
  const int32_t y = c.LineY(line);
  const int32_t scale = c.ScaleRounded();
  int32_t x = c.ColumnX(column);
  for (const UnitsPieceRec& piece : UnitsPieces(units)) {
    switch (piece.level) {
      case NameLevel::Base: x += c.WriteAt(x, y, piece.text, ResultFont::Normal, color); break;
      case NameLevel::Superscript: x += c.WriteAt(x, y - 2 * scale, piece.text, ResultFont::Small, color); break;
      case NameLevel::Subscript: x += c.WriteAt(x, y + 6 * scale, piece.text, ResultFont::Small, color); break;
    }
  }
  c.CurrentY = y;
}

SolutionPaintRec DisplaySolution(ResultCanvas& canvas, const SolutionRunRec& run, std::string_view shownTab,
                                 bool selectAll, int32_t availableColumns) {
  ResultCanvas& c = canvas;
  SolutionPaintRec result;
  if (MainProblem == nullptr) return result;
  c.UseColours = (!c.Printing || Preferences.PrintInColor != 0) && !ThePlatform().KeyIsDown(PlatformKey::Shift);
  PassRec pass{c, run};
  pass.selectAll = selectAll;
  pass.complex = ResultsComplexMode();
  pass.leftMargin = c.Printing ? 0 : 2;
  pass.entryHeight = c.Printing ? c.LineHeight - 2 : c.LineHeight;
  pass.availableColumns = std::max(availableColumns, 1);
  const bool tabs = Preferences.ShowLocalValues != 0;

  if ((run.TrigFunctionsUsed || pass.complex) && !c.Metafile) {
    c.AdvanceLine();
    if (c.OktoPrint()) c.WriteStr(pass.leftMargin, c.PrintLine, 0, 0, kWriteRed, UnitSettingsLine(pass.complex), true);
  }
  if (run.MinMaxMode) {
    c.AdvanceLine();
    if (c.OktoPrint()) c.WriteStr(pass.leftMargin, c.PrintLine, 0, 0, kWriteGreen, run.MinMaxText);
  }

  pass.sectionDrawn = !tabs && !c.Printing;
  const std::string tab = c.Printing ? "Main" : (shownTab.empty() ? "Main" : std::string(shownTab));
  if (tabs && !run.UncertaintyMode) {
    DrawRoutineLocals(pass, tab);
    for (size_t m = 1; m < ProblemList.size() && !(pass.sectionDrawn && !c.Printing); ++m) {
      ProblemRec& module = *ProblemList[m];
      if (module.FromLibrary != 0 || ModuleHasError(module) || !ModuleCalled(module)) continue;
      if (!c.Printing && module.Name != tab) continue;
      const auto index = static_cast<int32_t>(m);
      if (ModuleInline(module)) {
        for (int32_t call = 1; DrawProblemVariables(pass, *MainProblem, index, call); ++call) c.AdvanceLine();
      } else {
        CurrentProblem = &module;
        DrawProblemVariables(pass, module, index, 0);
        if (!c.Printing) pass.sectionDrawn = true;
        c.AdvanceLine();
      }
    }
  }

  CurrentProblem = MainProblem;
  if (!tabs || c.Printing || tab == "Main") DrawProblemVariables(pass, *MainProblem, 0, 0);
  result.ArraysLeftOut = pass.arraysLeftOut;
  if (!c.Printing && !c.Metafile) {
    c.AdvanceLine(2);
    if (c.OktoPrint())
      c.WriteStr(pass.leftMargin, c.PrintLine, 0, 0, kWriteGreen, CalculationTimeText(run.CalcMilliseconds));
    if (result.ArraysLeftOut) {
      c.AdvanceLine(2);
      if (c.OktoPrint())
        c.WriteStr(pass.leftMargin, c.PrintLine, 0, 0, kWriteBlue, "Array variables are in the Arrays window");
      c.AdvanceLine();
    }
  }

  result.VerticalRange = std::max((c.PrintLine + 2) * c.LineHeight, 0);
  result.HorizontalRange = pass.columnWidth * pass.columns * c.CharWidth + kSolutionRangeMargin;
  result.UsedColumns = pass.usedColumns;
  return result;
}

std::vector<std::string> SolutionTabCaptions() {
  std::vector<std::string> captions{"Main"};
  for (int32_t slot = 1; slot <= RoutineCount; ++slot) {
    const RoutineRec* routine = RoutineTable[slot].get();
    if (routine != nullptr && RoutineShowsLocals(*routine)) captions.push_back(routine->Name);
  }
  for (size_t m = 1; m < ProblemList.size(); ++m) {
    const ProblemRec& module = *ProblemList[m];
    if (module.FromLibrary == 0 && !ModuleHasError(module) && ModuleCalled(module)) captions.push_back(module.Name);
  }
  return captions;
}

std::string CalculationTimeText(uint32_t milliseconds) {
  const std::string tenths = std::to_string(milliseconds / 100);
  return "Calculation time = " + tenths.substr(0, tenths.size() - 1) + Numbers.DecimalSeparator + tenths.back() +
         " sec";
}
