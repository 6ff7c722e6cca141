#include "results/ResidualsLayout.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Preferences.h"
#include "foundation/Numbers.h"
#include "language/CharacterSets.h"
#include "language/ProblemData.h"
#include "language/Tokens.h"
#include "platform/Platform.h"
#include "resources/MessageTable.h"
#include "results/ResultRules.h"
#include "foundation/ShortStrings.h"

namespace {

constexpr int32_t kUnmarked = 32766;
constexpr char kEmptyLine[] = "\x01";
constexpr int32_t kMsgIntegrationVariablesRed = 470;
constexpr int32_t kMsgFoundVariablesBold = 471;
constexpr char kCallStatementMark = '\xFE';
const RgbRec kFoundBackground{255, 255, 0};

bool IsBoundary(char c) {
  if (c == kBoldMarker || c == kRedMarker) return true;
  const std::string& delimiters =
      CharacterSets.DelimiterChars.empty() ? std::string(" =+-*/^(){},:;[]\r\"") : CharacterSets.DelimiterChars;
  return delimiters.find(c) != std::string::npos;
}

// Whether Needle occurs in Text at At as a whole word.
bool WholeWordAt(std::string_view text, size_t at, size_t length) {
  const bool before = at == 0 || IsBoundary(text[at - 1]);
  const bool after = at + length >= text.size() || IsBoundary(text[at + length]);
  return before && after;
}

// "@" + module index + "\" becomes the module's name + "\".
std::string WithModuleNames(std::string text) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + 1)) {
    size_t end = at + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == at + 1 || end - at > 10 || end >= text.size() || text[end] != '\\') continue;
    const size_t module = std::stoul(text.substr(at + 1, end - at - 1));
    if (module >= ProblemList.size()) continue;
    text.replace(at, end - at, ProblemList[module]->Name);
  }
  return text;
}

void RemoveLeadingTildes(std::string& text) { text.erase(0, text.find_first_not_of('~')); }

// Puts Marker around every whole-word occurrence of Name (any letter case),
// writing the name as Name spells it.
void MarkName(std::string& text, std::string_view name, char marker) {
  if (name.empty()) return;
  const std::string upperName = UpperCaseText(name);
  size_t at = 0;
  while ((at = UpperCaseText(text).find(upperName, at)) != std::string::npos) {
    if (!WholeWordAt(text, at, name.size())) {
      ++at;
      continue;
    }
    const std::string marked = marker + std::string(name) + marker;
    text.replace(at, name.size(), marked);
    at += marked.size();
  }
}

struct TablePass {
  ResultCanvas& canvas;
  ResidualsState& view;
  const ResidualsRunRec& run;
  int32_t margin = 1;
  bool complex = false;
  // The block in whose equations each variable is bold, per problem.
  std::vector<int32_t> marks;
};

// The equation text as the window shows it, with its variables marked.
std::string EquationLineText(TablePass& pass, ProblemRec& problem, const EquationNode& node) {
  std::string text = node.Text;
  RemoveLeadingTildes(text);
  if (pass.complex) text = (node.Part == 1 ? "(i)  " : "(r)  ") + text;
  if (text.find(kCallStatementMark) != std::string::npos && pass.run.CallStatementLine) {
    std::string line = pass.run.CallStatementLine(node);
    const size_t call = UpperCaseText(line).find("CALL");
    if (call != std::string::npos) line = line.substr(call > 0 ? call - 1 : 0);
    text = line.substr(0, line.find(';'));
  }
  const bool inlineEquation = !node.Text.empty() && node.Text[0] == '@';
  text = WithModuleNames(text);

  const int32_t block = node.BlockNo;
  const size_t colon = text.find(':');
  const bool shorten = inlineEquation ? colon != std::string::npos && colon < text.find('=')
                                      : colon != std::string::npos;
  auto shownName = [&](const VariableRec& var) {
    std::string name = WithModuleNames(var.Name);
    if (shorten) {
      if (const size_t dot = name.find('.'); dot != std::string::npos) name = name.substr(dot + 1);
    }
    return name;
  };
  std::set<int32_t> done;
  // An integration variable is red even where the integrand does not use
  // it, as in y = 2 + INTEGRAL(-0.5*y, t, 0, 2): its only place is the
  // integral's argument list.
  for (const IntegralNode* integral = node.Integrals.get(); integral != nullptr; integral = integral->Next.get()) {
    const VariableRec* var = VariableOf(problem, integral->Variable);
    if (var == nullptr || !done.insert(integral->Variable).second) continue;
    MarkName(text, shownName(*var), kRedMarker);
    pass.view.RedUsed = true;
  }
  for (size_t k = 0; k < node.Code.size(); ++k) {
    const int32_t token = node.Code[k];
    if (token == kTokenModuleCallEnd) break;
    if (!TokenHasOperand(token)) continue;
    if (k + 1 >= node.Code.size()) break;
    const int32_t v = node.Code[++k];
    if (token != kTokenVariable && token != kTokenImaginaryVariable) continue;
    const VariableRec* var = VariableOf(problem, v);
    if (var == nullptr || !done.insert(v).second) continue;
    int32_t& mark = pass.marks[static_cast<size_t>(v)];
    if (mark != block && mark != kUnmarked) continue;
    const bool integration = var->Column == kColumnIntegration;
    MarkName(text, shownName(*var), integration ? kRedMarker : kBoldMarker);
    if (integration) pass.view.RedUsed = true;
    else mark = block;
  }
  RemoveLeadingTildes(text);
  return text;
}

void StoreLine(ResidualsState& view, int32_t line, const std::string& text) {
  if (line < 0) return;
  if (view.LineTexts.size() <= static_cast<size_t>(line)) view.LineTexts.resize(static_cast<size_t>(line) + 1, kEmptyLine);
  view.LineTexts[static_cast<size_t>(line)] = text;
}

// Where a run that passes the right edge at Fit characters is cut: after
// the last operator, separator or blank before that, else at Fit itself.
size_t CutOfRun(std::string_view run, size_t fit) {
  for (size_t i = fit; i > 1; --i)
    if (std::string_view("+-*/=,;) ").find(run[i - 1]) != std::string_view::npos) return i;
  return fit;
}

// Writes Text from Column with its markers switching bold and red. On paper
// a text that would pass the right edge goes on below, from the same column.
void WriteSpecialStr(TablePass& pass, int32_t column, int32_t line, std::string_view text) {
  ResultCanvas& c = pass.canvas;
  const bool found = !c.Printing && line + 1 == pass.view.FoundLine;
  const bool wrap = c.Printing && c.RightEdge > 0;
  const int32_t firstLine = line;
  const int32_t left = c.ColumnX(column);
  int32_t x = left;
  bool bold = false;
  bool red = false;
  std::string run;
  auto write = [&](std::string_view part, ResultFont font) {
    const RgbRec color = red && c.UseColours ? kRed : kBlack;
    const int32_t width = c.WriteAt(x, c.LineY(line), part, font, color);
    if (found || c.Printing) {
      c.Ops.back().Opaque = true;
      c.Ops.back().Background = found ? kFoundBackground : RgbRec{255, 255, 255};
    }
    x += width;
  };
  auto flush = [&]() {
    const ResultFont font = bold ? ResultFont::Bold : ResultFont::Normal;
    while (!run.empty()) {
      if (!wrap || x + c.Width(run, font) <= c.RightEdge) {
        write(run, font);
        break;
      }
      size_t fit = 0;
      while (fit < run.size() && x + c.Width(std::string_view(run).substr(0, fit + 1), font) <= c.RightEdge) ++fit;
      // A line that has text already goes on below before it cuts a run.
      const size_t cut = fit == 0 ? (x > left ? 0 : 1) : CutOfRun(run, fit);
      if (cut > 0) write(std::string_view(run).substr(0, cut), font);
      run.erase(0, cut);
      if (run.empty()) break;
      ++line;
      c.PrintLine = std::max(c.PrintLine, line);
      x = left;
    }
    run.clear();
  };
  for (const char ch : text) {
    if (ch == kBoldMarker || ch == kRedMarker) {
      flush();
      if (ch == kBoldMarker) bold = !bold;
      else red = !red;
    } else {
      run += ch;
    }
  }
  flush();
  if (line > firstLine) c.KeptLines[firstLine] = line;
  if (!c.Printing) {
    const int32_t columns = (x - c.XOffset + c.CharWidth - 1) / c.CharWidth;
    pass.view.MaxWidthChars = std::max(pass.view.MaxWidthChars, columns);
  }
}

void WriteRow(TablePass& pass, std::string_view block, Extended relative, Extended absolute, const std::string& text) {
  ResultCanvas& c = pass.canvas;
  const int32_t line = c.PrintLine;
  const int32_t m = pass.margin;
  c.WriteStr(m + 1, line, 0, 0, kWriteNormal, block);
  c.WriteStr(m + 6, line, 0, 0, kWriteNormal, ResidualText(std::fabs(relative), 3));
  if (absolute < 0) c.WriteStr(m + 19, line, 0, 0, kWriteNormal, "-");
  c.WriteStr(m + 20, line, 0, 0, kWriteNormal, ResidualText(std::fabs(absolute), 3));
  WriteSpecialStr(pass, m + 34, line, text);
}

void DrawTable(TablePass& pass, ProblemRec& problem, bool mainProgram) {
  ResultCanvas& c = pass.canvas;
  const int32_t m = pass.margin;
  pass.marks.assign(static_cast<size_t>(problem.VariableCount) + 1, kUnmarked);

  if (c.OktoPrint()) c.WriteStr(m, c.PrintLine, 0, 0, kWriteBlue, ResidualsTitle(problem));
  c.AdvanceLine();
  if (c.OktoPrint()) {
    c.WriteStr(m, c.PrintLine, 0, 0, kWriteRed, "Blk");
    c.WriteStr(m + 6, c.PrintLine, 0, 0, kWriteRed, "Rel. Res.");
    c.WriteStr(m + 20, c.PrintLine, 0, 0, kWriteRed, "Abs. Res.");
    c.WriteStr(m + 34, c.PrintLine, 0, 0, kWriteRed, "Equation");
  }

  if (mainProgram) {
    for (const PseudoEquationRec& pseudo : pass.run.PseudoEquations) {
      const VariableRec* var = VariableOf(problem, pseudo.Variable);
      if (var == nullptr) continue;
      c.AdvanceLine();
      const std::string text = kBoldMarker + var->Name + kBoldMarker + "=" +
                               FormatValue(VariableFormat(*var).Word(), pseudo.Value);
      StoreLine(pass.view, c.PrintLine, text);
      if (c.OktoPrint()) WriteRow(pass, std::string(1, pseudo.Kind), 0, 0, text);
      pass.marks[static_cast<size_t>(pseudo.Variable)] = 0;
    }
  }

  for (EquationNode* node : EquationsInDisplayOrder(problem)) {
    c.AdvanceLine();
    node->ResidualRow = c.PrintLine;
    const std::string text = EquationLineText(pass, problem, *node);
    StoreLine(pass.view, c.PrintLine, text);
    if (c.OktoPrint())
      WriteRow(pass, std::to_string(std::max(node->BlockNo, 0)), node->RelResidual, node->Residual, text);
  }

  c.AdvanceLine(2);
  if (mainProgram) {
    if (c.OktoPrint()) c.WriteStr(m, c.PrintLine, 0, 0, kWriteGreen, std::string(FindMessage(kMsgFoundVariablesBold)));
    c.AdvanceLine();
    if (pass.view.RedUsed) {
      if (c.OktoPrint())
        c.WriteStr(m, c.PrintLine, 0, 0, kWriteRed, std::string(FindMessage(kMsgIntegrationVariablesRed)));
      c.AdvanceLine();
    }
    c.AdvanceLine();
  }
}

}  // namespace

std::string ResidualsTitle(const ProblemRec& problem) {
  int32_t equations = 0;
  bool unblocked = false;
  for (const EquationNode* node = problem.FirstEquation.get(); node != nullptr; node = node->Next.get()) {
    ++equations;
    if (node->BlockNo <= 0) unblocked = true;
  }
  const int32_t blocks = problem.BlockCount + (unblocked ? 1 : 0);
  std::string text = equations == 1 ? "There is a total of 1 equation in " :
                                       "There are a total of " + std::to_string(equations) + " equations in ";
  text += std::to_string(blocks) + (blocks == 1 ? " block" : " blocks");
  if (problem.Index > 0) text += " in Module " + problem.Name + ".";
  else if (ProblemList.size() <= 1) text += ".";
  else text += " in the Main program.";
  return text;
}

std::vector<EquationNode*> EquationsInDisplayOrder(ProblemRec& problem) {
  std::vector<EquationNode*> all;
  for (EquationNode* node = problem.FirstEquation.get(); node != nullptr; node = node->Next.get()) all.push_back(node);
  std::vector<EquationNode*> order;
  auto take = [&](int32_t block) {
    bool any = false;
    for (EquationNode* node : all) {
      if (node->BlockNo == block) {
        order.push_back(node);
        any = true;
      }
    }
    return any;
  };
  take(kNoBlock);
  // The presolve numbers its passes -1, -2, ...; a pass that left no
  // equation does not hide the later ones.
  int32_t lowest = 0;
  for (const EquationNode* node : all)
    if (node->BlockNo < 0 && node->BlockNo != kNoBlock) lowest = std::min(lowest, node->BlockNo);
  for (int32_t block = -1; block >= lowest; --block) take(block);
  take(0);
  for (int32_t block = 1; block <= problem.BlockCount; ++block) take(block);
  return order;
}

std::string ResidualText(Extended value, int32_t digits) {
  Extended x = value;
  if (!IsValidExtended(x) || std::fabs(value) >= BlankValue) return "*****";
  return FormatNumber(PackDisplayFormat(kStyleExponential, static_cast<int16_t>(digits)), value);
}

std::string ResidualsCopyText() {
  std::string text;
  if (MainProblem == nullptr) return text;
  for (const EquationNode* node : EquationsInDisplayOrder(*MainProblem)) {
    text += std::to_string(std::max(node->BlockNo, 0)) + " \t";
    text += ResidualText(std::fabs(node->RelResidual), 4) + " \t";
    text += ResidualText(node->Residual, 4) + " \t";
    std::string equation = node->Text;
    RemoveLeadingTildes(equation);
    text += equation + "\r\n";
  }
  return text;
}

void ResidualsState::Activate() {
  LineTexts.clear();
  FoundLine = 0;
  MaxWidthChars = 10;
}

ResidualsState::PaintRec ResidualsState::Display(ResultCanvas& canvas, const ResidualsRunRec& run) {
  ResultCanvas& c = canvas;
  RedUsed = false;
  for (const auto& problem : ProblemList)
    for (EquationNode* node = problem->FirstEquation.get(); node != nullptr; node = node->Next.get())
      node->ResidualRow = -1;
  c.UseColours = !(PlainColours || (c.Printing && Preferences.PrintInColor == 0));
  TablePass pass{c, *this, run, 1, false, {}};
  pass.margin = c.Printing ? 0 : 1;
  pass.complex = ResultsComplexMode();
  c.AdvanceLine();
  for (size_t m = 1; m < ProblemList.size(); ++m) {
    ProblemRec& module = *ProblemList[m];
    if (module.FromLibrary != 0 || !ModuleCalled(module) || ModuleInline(module) || !ModuleCompiled(module)) continue;
    DrawTable(pass, module, false);
  }
  if (MainProblem != nullptr) {
    CurrentProblem = MainProblem;
    DrawTable(pass, *MainProblem, true);
  }
  PaintRec paint;
  paint.VerticalRange = (c.PrintLine + 2) * c.LineHeight + c.TopOffset;
  paint.HorizontalRange = MaxWidthChars * c.CharWidth;
  return paint;
}

bool ResidualsState::Find(std::string_view text, bool fromCurrent, bool wholeWord, bool matchCase) {
  const std::string needle = matchCase ? std::string(text) : UpperCaseText(text);
  const size_t start = fromCurrent ? static_cast<size_t>(std::max(FoundLine, 0)) : 0;
  for (size_t i = start; i < LineTexts.size() && !needle.empty(); ++i) {
    const std::string line = matchCase ? LineTexts[i] : UpperCaseText(LineTexts[i]);
    for (size_t at = line.find(needle); at != std::string::npos; at = line.find(needle, at + 1)) {
      if (wholeWord && !WholeWordAt(line, at, needle.size())) continue;
      FoundLine = static_cast<int32_t>(i) + 1;
      return true;
    }
  }
  ErrorBeep();
  ThePlatform().ShowStatusNote(NotFoundNote(text));
  return false;
}

EquationNode* ResidualsState::EquationAtLine(int32_t line) {
  for (const auto& problem : ProblemList) {
    for (EquationNode* node = problem->FirstEquation.get(); node != nullptr; node = node->Next.get())
      if (node->ResidualRow == line) return node;
  }
  return nullptr;
}
