#include "help/BookPages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "documents/MacroInterpreter.h"
#include "foundation/NumberFormat.h"
#include "foundation/NumericScope.h"
#include "foundation/TextFiles.h"
#include "foundation/UnitSettings.h"
#include "help/HelpPlaces.h"
#include "language/BuiltinFunctions.h"
#include "language/FunctionInfo.h"
#include "resources/MessageTable.h"
#include "substances/PropertyFunctions.h"
#include "substances/SubstanceTable.h"

namespace {

std::string Heading(int level, const std::string& anchor, const std::string& text) {
  const std::string tag = "h" + std::to_string(level);
  return "<" + tag + "><a name=\"" + anchor + "\"></a>" + text + "</" + tag + ">\n";
}

std::string Paragraph(const std::string& html) { return html.empty() ? std::string() : "<p>" + html + "</p>\n"; }

std::string NoteHtml(const BookNoteRec* note) {
  if (note == nullptr) return {};
  std::string html = Paragraph(note->Html);
  if (!note->Example.empty()) html += ExampleHtml(note->Example, note->Solution);
  if (!note->MacroLines.empty()) {
    html += "<pre class=\"macro\">";
    for (size_t i = 0; i < note->MacroLines.size(); ++i) html += (i > 0 ? "\n" : "") + HtmlText(note->MacroLines[i]);
    html += "</pre>\n";
  }
  return html;
}

// A number for a page: six significant digits, no exponent where none is needed.
std::string Number(Extended value) {
  char text[32];
  // The book's numbers take the point, whatever the locale it is made in.
  NumericScope scope;
  std::snprintf(text, sizeof text, "%.6g", static_cast<double>(value));
  return text;
}

// The example call of property function Position on Code with the function's
// name as the user writes it.
std::string PropertyCall(int32_t position, int32_t code) {
  const std::string example = PropertyExampleOf(position, code);
  const std::string& upper = PropertyFunctions[position].Name;
  if (example.empty() || example == "not applicable" || !example.starts_with(upper)) return example;
  return std::string(PropertyFunctionDisplayName(position)) + example.substr(upper.size());
}

const char* KindText(int32_t kind) {
  switch (kind) {
    case kSubstanceIdealGas: return "Ideal gas";
    case kSubstanceRealFluid: return "Real fluid";
    case kSubstanceMoistAir: return "Moist air (an ideal-gas mixture of dry air and water vapour)";
    case kSubstanceHighAccuracy: return "Real fluid of high accuracy (a reduced Helmholtz-energy equation of state)";
    default: return "Named at run time";
  }
}

// The units of property function Position's result, as a variable solved
// from the call takes them: for each unit system the units of every setting
// the user may choose (absolute temperature, the second pressure unit), and
// those of a molar basis where they differ.
std::string PropertyUnitsHtml(int32_t position) {
  const PropertyFunctionRec& function = PropertyFunctions[position];
  const UnitSettingsRec saved = UnitSettings;
  auto unitsWith = [&](int32_t system, uint8_t molar) {
    std::vector<std::string> units;
    for (const uint8_t absolute : {0, 1}) {
      for (const uint8_t second : {0, 1}) {
        UnitSettings = UnitSettingsRec{};
        UnitSettings.UnitSystem = system;
        UnitSettings.MolarBasis = molar;
        UnitSettings.AbsoluteTemperature = absolute;
        UnitSettings.SecondPressureUnit = second;
        const std::string text = PropertyResultUnits(function.Token, function.SubCode);
        if (!text.empty() && std::find(units.begin(), units.end(), text) == units.end()) units.push_back(text);
      }
    }
    return units;
  };
  auto listed = [](const std::vector<std::string>& units) {
    std::string text;
    for (size_t i = 0; i < units.size(); ++i)
      text += (i == 0 ? "" : i + 1 == units.size() ? " or " : ", ") + ("<code>" + HtmlText(units[i]) + "</code>");
    return text;
  };
  std::string systems;
  for (const auto& [system, name] : {std::pair{kUnitSystemSI, "SI"}, std::pair{kUnitSystemEnglish, "English units"}}) {
    const std::vector<std::string> mass = unitsWith(system, 0);
    const std::vector<std::string> molar = unitsWith(system, 1);
    if (mass.empty()) continue;
    systems += (systems.empty() ? "" : "; ") + listed(mass) + " in " + name;
    if (molar != mass) systems += " (" + listed(molar) + " on a molar basis)";
  }
  UnitSettings = saved;
  return "<p class=\"units\">" +
         (systems.empty() ? std::string("The result has no units.")
                          : "The result is in the user's units: " + systems + ".") +
         "</p>\n";
}

// A limit as the page states it: a limit at zero is found a hair to either
// side of it, and values that close to zero are zero.
std::string LimitNumber(Extended value) { return Number(std::fabs(value) < 1e-9L ? 0 : value); }

// Where the substance warns or refuses, line by line as the range calls found
// it; the book's test calls the substance on both sides of each line.
std::string RangeHtml(const SubstanceFactsRec& facts) {
  const bool idealT = facts.Kind == kSubstanceIdealGas;
  std::string html = Paragraph(
      "What a call gives on either side of each limit: " + HtmlText(PropertyFunctionDisplayName(facts.TFunction)) +
      (idealT ? " as the temperature changes" : " as the temperature changes at P = " + LimitNumber(facts.AlongP) + " kPa") +
      (facts.PFunction != 0 ? ", " + HtmlText(PropertyFunctionDisplayName(facts.PFunction)) +
                                  " as the pressure changes at T = " + LimitNumber(facts.AlongT) + " K"
                            : std::string()) +
      (facts.OtherArguments.empty() ? std::string() : ", each call with " + HtmlText(facts.OtherArguments)) +
      ". Other functions, such as the transport properties, may hold over a narrower range.");
  html += "<ul>\n";
  auto outcomeText = [](SubstanceFactsRec::LimitOutcome outcome, const std::string& text) {
    if (outcome == SubstanceFactsRec::kAnswer) return std::string("an answer, without a warning");
    return std::string(outcome == SubstanceFactsRec::kWarning ? "an answer with the warning" : "refused with") +
           " \"" + HtmlText(text) + "\"";
  };
  if (facts.ProbeOutcome != SubstanceFactsRec::kAnswer) {
    html += "<li class=\"probe\">At T = " + LimitNumber(facts.AlongT) + " K" +
            (facts.PFunction != 0 || !idealT ? ", P = " + LimitNumber(facts.AlongP) + " kPa" : std::string()) + ": " +
            outcomeText(facts.ProbeOutcome, facts.ProbeText) + "</li>\n";
  }
  for (const char quantity : {'T', 'P'}) {
    const bool temperature = quantity == 'T';
    if (!temperature && facts.PFunction == 0) continue;
    const char* unit = temperature ? " K" : " kPa";
    for (const bool above : {false, true}) {
      bool any = false;
      for (const SubstanceFactsRec::LimitRec& limit : facts.Limits) {
        if (limit.Quantity != quantity || limit.Above != above) continue;
        any = true;
        html += std::string("<li class=\"limit\">") + quantity + (above ? " &gt; " : " &lt; ") +
                LimitNumber(limit.Value) + unit + ": " + outcomeText(limit.Outcome, limit.Text) + "</li>\n";
      }
      if (!any && facts.ProbeOutcome == SubstanceFactsRec::kAnswer) {
        const Extended end = temperature ? (above ? facts.HighestT : facts.LowestT)
                                         : (above ? facts.HighestP : facts.LowestP);
        html += std::string("<li class=\"nolimit\">") + quantity + (above ? " up to " : " down to ") +
                LimitNumber(end) + unit + ": " + outcomeText(SubstanceFactsRec::kAnswer, "") + "</li>\n";
      }
    }
  }
  return html + "</ul>\n";
}

}  // namespace

std::string HtmlText(std::string_view text) {
  std::string html;
  for (const char c : Windows1252ToUtf8(text)) {
    if (c == '&') html += "&amp;";
    else if (c == '<') html += "&lt;";
    else if (c == '>') html += "&gt;";
    else html += c;
  }
  return html;
}

std::string ExampleHtml(const std::vector<std::string>& equations, const std::string& solution) {
  std::string html = "<pre class=\"example\">";
  for (size_t i = 0; i < equations.size(); ++i) html += (i > 0 ? "\n" : "") + HtmlText(equations[i]);
  return html + "</pre>\n<p class=\"solution\">" + HtmlText(solution) + "</p>\n";
}

std::string FunctionsHtml(const std::vector<BookNoteRec>& notes) {
  std::string index = "<p class=\"index\">";
  std::string entries;
  for (size_t i = 0; i < BuiltinFunctions.size(); ++i) {
    const BuiltinFunctionRec& function = BuiltinFunctions[i];
    const std::string name = HtmlText(function.Name);
    const std::string anchor = EntryAnchor(function.Name);
    index += (i > 0 ? " | " : "") + std::string("<a href=\"#") + anchor + "\">" + name + "</a>";
    entries += Heading(3, anchor, name);
    if (!function.Example.empty()) entries += "<p class=\"call\"><code>" + HtmlText(function.Example) + "</code></p>\n";
    entries += NoteHtml(FindBookNote(notes, function.Name));
  }
  return index + "</p>\n" + entries;
}

std::string PropertyFunctionsHtml(const std::vector<BookNoteRec>& notes) {
  // One substance of each kind shows the arguments that kind takes.
  const std::pair<const char*, const char*> kinds[] = {{"AIR", "an ideal gas"}, {"R134A", "a real fluid"},
                                                      {"AIRH2O", "moist air"}};
  std::string html;
  for (int32_t position = 1; position <= kPropertyFunctionCount; ++position) {
    const std::string name(PropertyFunctionDisplayName(position));
    html += Heading(3, EntryAnchor(PropertyFunctions[position].Name), HtmlText(name));
    html += PropertyUnitsHtml(position);
    html += NoteHtml(FindBookNote(notes, name));
    std::string calls;
    for (const auto& [upper, what] : kinds) {
      const int32_t code = FindSubstanceCode(upper);
      const std::string call = code > 0 ? PropertyCall(position, code) : std::string();
      if (call.empty()) continue;
      const std::string refusal = call == "not applicable" ? std::string() : UnavailableReason(code, position);
      calls += "<li>" + std::string(what) + ": " +
               (call == "not applicable" ? std::string("does not apply")
                : !refusal.empty()       ? "refused with \"" + HtmlText(refusal) + "\""
                                         : "<code>" + HtmlText(call) + "</code>") +
               "</li>\n";
    }
    if (!calls.empty()) html += "<ul>\n" + calls + "</ul>\n";
  }
  return html;
}

std::string SubstanceListHtml() {
  std::map<int32_t, std::vector<int32_t>> byKind;
  for (int32_t code = 1; code <= kLastBuiltinSubstance && code < static_cast<int32_t>(SubstanceTable.size()); ++code)
    byKind[SubstanceTable[code].Kind].push_back(code);
  const int32_t order[] = {kSubstanceIdealGas, kSubstanceMoistAir, kSubstanceRealFluid, kSubstanceHighAccuracy};
  std::string html;
  for (const int32_t kind : order) {
    std::vector<int32_t>& codes = byKind[kind];
    std::sort(codes.begin(), codes.end(),
              [](int32_t a, int32_t b) { return SubstanceTable[a].AlphaOrder < SubstanceTable[b].AlphaOrder; });
    html += "<p><b>" + std::string(KindText(kind)) + ":</b> ";
    for (size_t i = 0; i < codes.size(); ++i) {
      // The pages lie in help/substances/, this list on a page in help/.
      const std::string page = SubstancePage(codes[i]).substr(std::string("help/").size());
      html += (i > 0 ? ", " : "") + std::string("<a href=\"") + page + "\">" + HtmlText(SubstanceTable[codes[i]].Name) +
              "</a>";
    }
    html += "</p>\n";
  }
  return html;
}

std::string MacroCommandsHtml(const std::vector<BookNoteRec>& notes) {
  std::string index = "<p class=\"index\">";
  std::string entries;
  bool first = true;
  for (const std::string_view name : MacroCommandNames()) {
    const std::string anchor = EntryAnchor(name);
    index += (first ? "" : " | ") + std::string("<a href=\"#") + anchor + "\">" + HtmlText(name) + "</a>";
    first = false;
    entries += Heading(3, anchor, HtmlText(name));
    entries += NoteHtml(FindBookNote(notes, name));
  }
  return index + "</p>\n" + entries;
}

std::string MessagesHtml(const std::vector<BookNoteRec>& notes) {
  std::string html;
  for (const BookNoteRec& note : notes) {
    const std::string text(FindMessage(std::atoi(note.Key.c_str())));
    std::string shown;
    // The placeholders stand for what the message names when it comes.
    for (size_t at = 0; at < text.size(); ++at) {
      if (text.compare(at, 2, "%%") == 0 && at + 2 < text.size()) {
        shown += "\x85";
        at += 2;
      } else {
        shown += text[at];
      }
    }
    html += Heading(3, "m" + note.Key, "Message " + note.Key);
    html += "<p class=\"message\">" + HtmlText(shown) + "</p>\n" + NoteHtml(&note);
    if (!note.Refused.empty())
      html += Paragraph(note.Refused.size() == 1 ? "These equations get the message:" : "Each of these gets the message:");
    for (const std::vector<std::string>& equations : note.Refused) {
      html += "<pre class=\"refused\">";
      for (size_t i = 0; i < equations.size(); ++i) html += (i > 0 ? "\n" : "") + HtmlText(equations[i]);
      html += "</pre>\n";
    }
  }
  return html;
}

std::string SubstancePageHtml(const SubstanceFactsRec& facts, const BookNoteRec* note, const std::string& bookFolder) {
  const std::string name = HtmlText(facts.Name);
  std::string html = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>" + name +
                     "</title></head>\n<body>\n<p class=\"nav\"><a href=\"" + bookFolder +
                     "../ZOL.HTM\">Contents</a> | <a href=\"" + bookFolder +
                     "properties.htm#substances\">Substances</a> | <a href=\"" + bookFolder +
                     "properties.htm\">Property functions</a></p>\n";
  html += Heading(1, "top", name);
  if (!facts.OtherNames.empty()) {
    std::string others;
    for (const std::string& other : facts.OtherNames) others += (others.empty() ? "" : ", ") + HtmlText(other);
    html += Paragraph("Also called " + others + ": the same substance under another name.");
  }
  html += Paragraph(KindText(facts.Kind) + std::string("."));
  if (!facts.FileName.empty()) html += Paragraph("Read from the file <code>" + HtmlText(facts.FileName) + "</code>.");
  if (!facts.Description.empty()) html += Paragraph(HtmlText(facts.Description));
  html += NoteHtml(note);

  html += Heading(2, "constants", "Constants");
  html += "<table>\n<tr><td>Molar mass</td><td>" +
          (facts.MolarMass != BlankValue ? Number(facts.MolarMass) + " kg/kmol" : std::string("none")) + "</td></tr>\n";
  if (facts.TCrit != BlankValue) html += "<tr><td>Critical temperature</td><td>" + Number(facts.TCrit) + " K</td></tr>\n";
  if (facts.PCrit != BlankValue) html += "<tr><td>Critical pressure</td><td>" + Number(facts.PCrit) + " kPa</td></tr>\n";
  html += "</table>\n";

  html += Heading(2, "range", "Range");
  html += RangeHtml(facts);

  html += Heading(2, "functions", "Property functions");
  std::string offered, missing;
  for (const int32_t position : facts.Functions) {
    const auto gap = std::find_if(facts.Missing.begin(), facts.Missing.end(),
                                  [position](const SubstanceFactsRec::MissingRec& m) { return m.position == position; });
    const std::string function(PropertyFunctionDisplayName(position));
    if (gap != facts.Missing.end()) {
      missing += "<li>" + HtmlText(function) + ": " + HtmlText(gap->reason) + "</li>\n";
      continue;
    }
    offered += "<li><a href=\"" + bookFolder + "properties.htm#" + EntryAnchor(PropertyFunctions[position].Name) +
               "\"><code>" + HtmlText(PropertyCall(position, facts.Code)) + "</code></a></li>\n";
  }
  html += "<ul>\n" + offered + "</ul>\n";
  if (!missing.empty()) html += Paragraph("Not offered for " + name + ":") + "<ul>\n" + missing + "</ul>\n";
  return html + "</body></html>\n";
}
