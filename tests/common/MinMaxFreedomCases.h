// Generated Min/Max problems of 1 to 4 degrees of freedom, each with the
// choices a user can make of its independent variables: as many as the
// freedom (two different sets), one too few, one too many, one that the
// equations find by themselves, and two that depend on each other. The
// refusals must name the true freedom, or the variable or equation at
// fault; the right choices find the optimum.
#pragma once

#include <string>
#include <vector>

struct MinMaxFreedomCase {
  std::string name;
  int freedom = 0;
  std::vector<std::string> lines;         // the equations
  std::vector<std::string> independents;  // as the MINIMIZE line names them
  std::string refusal;                    // empty: the optimum below is found
  int refusalLine = 0;                    // the refusal's equation line, 0 for none
  std::vector<std::string> values;        // "x1=0.500" of the optimum
  bool throughTheDialog = true;           // the dialog offers this choice
};

// Every variable that can be chosen, with its bounds and guess.
struct MinMaxFreedomBound {
  std::string name;
  const char* lower;
  const char* upper;
  const char* guess;
};

inline std::vector<MinMaxFreedomBound> MinMaxFreedomBounds(int freedom) {
  std::vector<MinMaxFreedomBound> bounds;
  for (int i = 1; i <= freedom; ++i) bounds.push_back({"x" + std::to_string(i), "-5", "10", "0"});
  bounds.push_back({"y", "-5", "10", "0"});
  bounds.push_back({"c", "-100", "100", "1"});
  return bounds;
}

// f = (x1-1)^2 + ... + (xd-d)^2 + y + c with y = x1 + 1 and c = 2*a, a = 3:
// d + 3 unknowns, 3 equations once a = 3 is found. The least f is 7.75 at
// x1 = 0.5, y = 1.5, c = 6 and xi = i for the others. The dialog offers
// only the unknowns the equations leave, so c is named on a MINIMIZE line
// alone.
inline std::vector<MinMaxFreedomCase> MinMaxFreedomCases() {
  std::vector<MinMaxFreedomCase> cases;
  for (int d = 1; d <= 4; ++d) {
    std::string objective = "f = ";
    std::vector<std::string> xs;
    for (int i = 1; i <= d; ++i) {
      xs.push_back("x" + std::to_string(i));
      objective += "(x" + std::to_string(i) + "-" + std::to_string(i) + ")^2 + ";
    }
    objective += "y + c";
    const std::vector<std::string> lines{objective, "c = 2*a", "a = 3", "y = x1 + 1"};
    std::vector<std::string> optimum{"f=7.750", "c=6.000", "x1=0.500", "y=1.500"};
    for (int i = 2; i <= d; ++i) optimum.push_back("x" + std::to_string(i) + "=" + std::to_string(i) + ".000");
    const std::string select = "Select " + std::to_string(d) + " independent variable" + (d > 1 ? "s" : "");
    const std::string tag = std::to_string(d) + " degree" + (d > 1 ? "s" : "") + " of freedom, ";
    const std::vector<std::string> others(xs.begin() + 1, xs.end());
    const auto with = [&](std::vector<std::string> first, const std::vector<std::string>& rest) {
      first.insert(first.end(), rest.begin(), rest.end());
      return first;
    };
    cases.push_back({tag + "the x", d, lines, xs, "", 0, optimum});
    cases.push_back({tag + "y in place of x1", d, lines, with({"y"}, others), "", 0, optimum});
    cases.push_back({tag + "one too few", d, lines, others, select, 0, {}, true});
    cases.push_back({tag + "one too many", d, lines, with(xs, {"y"}), select, 0, {}, false});
    cases.push_back({tag + "one the equations find", d, lines, with({"c"}, others),
                     "c has its value before the search starts (the equations find it by themselves, or the "
                     "table's run gives it), so the search cannot vary it: it is no independent variable.  "
                     "Choose other independent variables.",
                     2, {}, false});
    if (d >= 2) {
      // In the order of the dialog's list, which the message follows.
      const std::vector<std::string> chosen = with(with({"x1"}, {xs.begin() + 2, xs.end()}), {"y"});
      std::string names;
      for (const std::string& n : chosen) names += (names.empty() ? "" : ", ") + n;
      cases.push_back({tag + "two that depend on each other", d, lines, chosen,
                       "The independent variables " + names +
                           " are not independent of each other: once they are given, the other equations cannot "
                           "determine every other variable.  Choose other independent variables.",
                       4, {}});
    }
  }
  return cases;
}
