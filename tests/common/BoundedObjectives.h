// Objectives for the bounded searches: an offset plus a weighted sum of
// squared residuals r = a + p P + b.x + c x_m^2 over bounded variables (P a
// table column, 0 outside tables). Written as an equation for ZOL to search,
// and evaluated here with its gradient to judge where the search ended:
// the gradient, with the components that point out of a bound the point
// stands on removed, must be zero within the tolerance.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

struct ResidualRec {
  double weight, constant;
  std::vector<double> linear;
  double square = 0;  // times the square of variable Squared
  int squared = 0;
  double perRun = 0;  // times the table's P
};

struct BoundedObjectiveRec {
  const char* name;
  bool maximize;  // f is minus the sum, and is maximised
  double offset;
  std::vector<ResidualRec> residuals;
  std::vector<double> lower, upper;
};

inline const std::vector<std::string>& ObjectiveVariableNames() {
  static const std::vector<std::string> names{"x", "y", "z", "u"};
  return names;
}

inline std::string NumberText(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", v);
  return text;
}

// "f = offset + w*(a + p*P + b1*x + ... + c*x^2)^2 + ...", negated to be
// maximised.
inline std::string ObjectiveText(const BoundedObjectiveRec& o) {
  const std::vector<std::string>& names = ObjectiveVariableNames();
  std::string sum = NumberText(o.offset);
  for (const ResidualRec& r : o.residuals) {
    std::string inner = NumberText(r.constant);
    if (r.perRun != 0) inner += " + " + NumberText(r.perRun) + "*P";
    for (size_t j = 0; j < r.linear.size(); ++j)
      if (r.linear[j] != 0) inner += " + " + NumberText(r.linear[j]) + "*" + names[j];
    if (r.square != 0) inner += " + " + NumberText(r.square) + "*" + names[r.squared] + "^2";
    sum += " + " + NumberText(r.weight) + "*(" + inner + ")^2";
  }
  return o.maximize ? "f = -(" + sum + ")" : "f = " + sum;
}

// The sum at X, and its gradient (never negated: the sum is what is minimised).
inline double ObjectiveSum(const BoundedObjectiveRec& o, const std::vector<double>& x, double p = 0) {
  double sum = o.offset;
  for (const ResidualRec& r : o.residuals) {
    double v = r.constant + r.perRun * p + r.square * x[r.squared] * x[r.squared];
    for (size_t j = 0; j < x.size(); ++j) v += r.linear[j] * x[j];
    sum += r.weight * v * v;
  }
  return sum;
}

inline std::vector<double> ObjectiveGradient(const BoundedObjectiveRec& o, const std::vector<double>& x,
                                             double p = 0) {
  std::vector<double> g(x.size(), 0);
  for (const ResidualRec& r : o.residuals) {
    double v = r.constant + r.perRun * p + r.square * x[r.squared] * x[r.squared];
    for (size_t j = 0; j < x.size(); ++j) v += r.linear[j] * x[j];
    for (size_t j = 0; j < x.size(); ++j) {
      const double dv = r.linear[j] + (static_cast<int>(j) == r.squared ? 2 * r.square * x[j] : 0);
      g[j] += 2 * r.weight * v * dv;
    }
  }
  return g;
}

// Where the searches start: every corner, the centre of every face, the
// centre and two points inside.
inline std::vector<std::vector<double>> SearchStarts(const std::vector<double>& lower,
                                                     const std::vector<double>& upper) {
  const size_t n = lower.size();
  std::vector<std::vector<double>> starts;
  for (size_t corner = 0; corner < (size_t{1} << n); ++corner) {
    std::vector<double> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = (corner >> i) & 1 ? upper[i] : lower[i];
    starts.push_back(s);
  }
  std::vector<double> centre(n);
  for (size_t i = 0; i < n; ++i) centre[i] = (lower[i] + upper[i]) / 2;
  for (size_t i = 0; i < n; ++i)
    for (const double bound : {lower[i], upper[i]}) {
      starts.push_back(centre);
      starts.back()[i] = bound;
    }
  starts.push_back(centre);
  for (const double share : {0.23, 0.71}) {
    std::vector<double> s(n);
    for (size_t i = 0; i < n; ++i) s[i] = lower[i] + (upper[i] - lower[i]) * (i % 2 ? 1 - share : share);
    starts.push_back(s);
  }
  return starts;
}

inline std::string PointText(const std::vector<double>& x) {
  std::string text = "(";
  for (size_t i = 0; i < x.size(); ++i) text += (i ? ", " : "") + NumberText(x[i]);
  return text + ")";
}

// The projected gradient at X is zero within a tolerance: the change of the
// gradient that a move of a thousandth of each variable (at least of one
// unit) brings. A variable within a ten-thousandth of a bound counts as
// standing on it.
inline ::testing::AssertionResult IsBoundedStationary(const BoundedObjectiveRec& o, const std::vector<double>& x,
                                                      double p = 0) {
  const size_t n = x.size();
  const std::vector<double> g = ObjectiveGradient(o, x, p);
  for (size_t i = 0; i < n; ++i) {
    double tolerance = 1e-9;
    for (size_t j = 0; j < n; ++j) {
      std::vector<double> plus = x, minus = x;
      const double h = 1e-6 * std::max(1.0, std::fabs(x[j]));
      plus[j] += h;
      minus[j] -= h;
      const double curvature = (ObjectiveGradient(o, plus, p)[i] - ObjectiveGradient(o, minus, p)[i]) / (2 * h);
      tolerance += 1e-3 * std::fabs(curvature) * std::max(1.0, std::fabs(x[j]));
    }
    const bool onLower = x[i] - o.lower[i] <= 1e-4 * std::max(1.0, std::fabs(o.lower[i]));
    const bool onUpper = o.upper[i] - x[i] <= 1e-4 * std::max(1.0, std::fabs(o.upper[i]));
    const bool stationary = (onLower && g[i] >= -tolerance) || (onUpper && g[i] <= tolerance) ||
                            std::fabs(g[i]) <= tolerance;
    if (!stationary)
      return ::testing::AssertionFailure() << "the gradient along " << ObjectiveVariableNames()[i] << " is "
                                           << g[i] << " at " << PointText(x) << " (tolerance " << tolerance << ")";
  }
  return ::testing::AssertionSuccess();
}
