// Min/Max problems of the kinds engineers write, for the tests that run them
// through each way a user reaches the search: a MINIMIZE line in a job, the
// same line served, and the Min/Max dialog on the desktop. Each ends at its
// optimum, shown to three decimals, or is refused with the message given.
#pragma once

#include <cctype>
#include <deque>
#include <string>
#include <vector>

#include "tests/common/MinMaxFreedomCases.h"

struct MinMaxLimitRec {
  const char* variable;  // as the VARINFO line names it
  const char* guess;     // empty: the variable keeps its guess
  const char* lower;     // empty: no lower limit
  const char* upper;
};

struct MinMaxEntryCase {
  const char* name;
  const char* equations;  // lines ended by CR LF
  std::vector<MinMaxLimitRec> limits;
  const char* objective;
  std::vector<const char*> independents;
  std::vector<const char*> values;  // "x=1.000" of the solution, when it is found
  const char* refusal;              // the message, when it is refused
  int refusalLine;                  // its equation's line, 0 for the MINIMIZE line itself
  bool throughTheDialog = true;     // the dialog offers this choice
  bool maximize = false;            // MAXIMIZE, and Maximize in the dialog
};

inline const std::vector<MinMaxEntryCase>& MinMaxEntryCases() {
  static const std::vector<MinMaxEntryCase> cases = {
      // A limit of a computed variable, the way a constraint is written.
      {"LimitOfAComputedVariable",
       "f = (x-2)^2 + (y-2)^2\r\ng = x + y\r\n",
       {{"G", "2", "", "2"}, {"X", "0.3", "0", "3"}, {"Y", "0.2", "0", "3"}},
       "f",
       {"x", "y"},
       {"f=2.000", "g=2.000", "x=1.000", "y=1.000"},
       "",
       0},
      // y^2 = x with y in [2, 10] has a root for x from 4 only.
      {"RootWithinReach",
       "f = y + (x-1)^2 + (z-2)^2\r\ny^2 - x = 0\r\n",
       {{"Y", "3", "2", "10"}, {"X", "1", "0", "9"}, {"Z", "1", "0", "3"}},
       "f",
       {"x", "z"},
       {"f=11.000", "x=4.000", "y=2.000", "z=2.000"},
       "",
       0},
      {"RootOutOfReach",
       "f = y + (x-1)^2 + (z-2)^2\r\ny^2 - x = 0\r\n",
       {{"Y", "3", "2", "10"}, {"X", "1", "0", "3"}, {"Z", "1", "0", "3"}},
       "f",
       {"x", "z"},
       {},
       "One or more equations are constrained and could not be solved to the specified tolerance.",
       2},
      // A kink along the diagonal, started on the corner where the
      // objective is level along both axes.
      {"KinksFromTheCorner",
       "f = abs(x + y - 2) + abs(x - y)\r\n",
       {{"X", "0", "0", "2"}, {"Y", "0", "0", "3"}},
       "f",
       {"x", "y"},
       {"f=0.000", "x=1.000", "y=1.000"},
       "",
       0},
      // Trial points far up the bound cannot be solved: worse points.
      {"GrowthPastWhatASolveCanTake",
       "f = exp(2.212*(x-0.001)) - 2*x\r\n",
       {{"X", "1", "0.001", "100"}},
       "f",
       {"x"},
       {"f=0.998", "x=0.001"},
       "",
       0},
      // exp(x) is 1e43 at the guess: the first solve of f from its value
      // of 1 lost its difference step in that size.
      {"HugeAtTheGuess",
       "f = exp(x) - 2.718281828*x + 1\r\n",
       {{"X", "100", "-10", "300"}},
       "f",
       {"x"},
       {"f=1.000", "x=1.000"},
       "",
       0},
      // The constrained problem turned over: the largest of -f on g <= 2.
      {"MaximumOnTheLimit",
       "f = -(x-2)^2 - (y-2)^2\r\ng = x + y\r\n",
       {{"G", "2", "", "2"}, {"X", "3", "0", "3"}, {"Y", "0", "0", "3"}},
       "f",
       {"x", "y"},
       {"f=-2.000", "g=2.000", "x=1.000", "y=1.000"},
       "",
       0,
       true,
       true},
      // One degree of freedom, two names: the dialog lets only one stay.
      {"MoreNamesThanTheFreedom",
       "f = (x-1)^2 + y\r\ny = x\r\n",
       {{"X", "0", "-3", "3"}, {"Y", "0", "-3", "3"}},
       "f",
       {"x", "y"},
       {},
       "Select 1 independent variable",
       0,
       false},
  };
  return cases;
}

// The generated problems of 1 to 4 degrees of freedom with each kind of
// choice, as entry cases; their texts live as long as the program.
inline const std::vector<MinMaxEntryCase>& MinMaxFreedomEntryCases() {
  static std::deque<std::string> texts;
  static const std::vector<MinMaxEntryCase> cases = [] {
    const auto keep = [](const std::string& text) { return texts.emplace_back(text).c_str(); };
    const auto upper = [](std::string text) {
      for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      return text;
    };
    std::vector<MinMaxEntryCase> made;
    for (const MinMaxFreedomCase& c : MinMaxFreedomCases()) {
      std::string equations;
      for (const std::string& line : c.lines) equations += line + "\r\n";
      MinMaxEntryCase entry{keep(c.name), keep(equations), {}, "f", {}, {}, keep(c.refusal), c.refusalLine,
                            c.throughTheDialog};
      for (const MinMaxFreedomBound& b : MinMaxFreedomBounds(c.freedom))
        entry.limits.push_back({keep(upper(b.name)), b.guess, b.lower, b.upper});
      for (const std::string& name : c.independents) entry.independents.push_back(keep(name));
      for (const std::string& value : c.values) entry.values.push_back(keep(value));
      made.push_back(std::move(entry));
    }
    return made;
  }();
  return cases;
}

// The hand-written problems and the generated ones: every way a user
// reaches the search is tried on all of them.
inline const std::vector<MinMaxEntryCase>& AllMinMaxEntryCases() {
  static const std::vector<MinMaxEntryCase> cases = [] {
    std::vector<MinMaxEntryCase> all = MinMaxEntryCases();
    const std::vector<MinMaxEntryCase>& generated = MinMaxFreedomEntryCases();
    all.insert(all.end(), generated.begin(), generated.end());
    return all;
  }();
  return cases;
}

// The job lines that open the equations, give the limits and show the
// values to three decimals, and search; SAVESOL and QUIT follow.
inline std::vector<std::string> MinMaxEntryLines(const MinMaxEntryCase& c, const std::string& equationsFile) {
  const auto upper = [](std::string text) {
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return text;
  };
  std::vector<std::string> shown;
  for (const char* value : c.values) shown.push_back(upper(std::string(value).substr(0, std::string(value).find('='))));
  std::vector<std::string> lines{"OPEN " + equationsFile};
  for (const MinMaxLimitRec& l : c.limits) {
    std::string line = std::string("VARINFO ") + l.variable;
    if (*l.guess) line += std::string(" GUESS=") + l.guess;
    if (*l.lower) line += std::string(" LOWER=") + l.lower;
    if (*l.upper) line += std::string(" UPPER=") + l.upper;
    if (std::erase(shown, l.variable) > 0) line += " DISPLAY=F3";
    lines.push_back(line);
  }
  for (const std::string& name : shown) lines.push_back("VARINFO " + name + " DISPLAY=F3");
  std::string search = std::string(c.maximize ? "MAXIMIZE " : "MINIMIZE ") + c.objective;
  for (const char* name : c.independents) search += std::string(" ") + name;
  lines.push_back(search);
  return lines;
}
