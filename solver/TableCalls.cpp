// The table functions at run time: LOOKUP and its inverses, NLOOKUPROWS,
// the interpolation family, TABLEVALUE and TABLENAME$, reading the tables
// through the table services.
#include <cmath>
#include <string>

#include "foundation/HelpTopics.h"
#include "foundation/MathGuards.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "foundation/Preferences.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/Warnings.h"
#include "language/SolveRun.h"
#include "language/TableServices.h"
#include "language/Tokens.h"
#include "solver/EvalFrame.h"
#include "solver/EvaluatorSeams.h"
#include "solver/FunctionErrors.h"
#include "solver/TableCalls.h"

namespace {

constexpr Extended kFailedValue = -999;
constexpr int32_t kColumnNameOffset = 9000;
constexpr const char* kLookupWord = "Lookup";

// rint rounds as nearbyint does and differs only in the inexact flag, which
// nothing reads; the library's nearbyint saves and restores the whole
// floating-point environment for it, which cost more than the rest of a
// LOOKUP.
int32_t RoundedOrZero(Extended value) {
  const Extended r = std::rint(value);
  if (!(r > -2147483647.0L && r < 2147483647.0L)) return 0;
  return static_cast<int32_t>(r);
}

int32_t Truncated(Extended value) {
  const Extended t = std::trunc(value);
  if (!(t > -2147483647.0L && t < 2147483647.0L)) return 0;
  return static_cast<int32_t>(t);
}

// A table as the functions read it: a window table (Kind, Table) or a file.
struct TableRef {
  int32_t kind = kLookupTable;
  int32_t table = 0;
  LookupFileRecord* file = nullptr;
  int32_t rows = 0;
  int32_t cols = 0;
  int32_t number = 0;  // the table number once a string variable's name is resolved
};

void NoTable() {
  HelpContextId = kHelpLookupTable;
  ErrCode = kMsgNoLookupAtRun;
}

// The string value that a string variable's table number N carries.
std::string TableVariableText(int32_t n, const EvalFrame& f) {
  int32_t index = n > 0 ? n - kStringTableOffset : n + kStringTableOffset;
  Extended value = 0;
  if (f.routineIndex > 0 && n > 0) {
    const RoutineRec* routine = RoutineTable[f.routineIndex].get();
    if (!routine || index < 0 || index >= static_cast<int32_t>(routine->Locals.size())) return {};
    value = routine->Locals[index].Value;
  } else {
    ProblemRec* problem = n < 0 ? MainProblem : CurrentProblem;
    const VariableRec* variable = problem ? VariableOf(*problem, index < 0 ? -index : index) : nullptr;
    if (!variable) return {};
    value = variable->Value;
  }
  return GetStringConst(RoundedOrZero(value));
}

// ResolveLookupTable: the table that number N names, with its size.
bool ResolveLookupTable(int32_t n, const EvalFrame& f, TableRef& ref) {
  TableServices& tables = TheTables();
  if (n >= kStringTableOffset || n <= -kStringTableOffset) {
    const std::string name = TableVariableText(n, f);
    ErrCode = 0;
    n = FindLookupTable(name, ref.file);
    if (ErrCode != 0) return false;
  }
  ref.number = n;
  if (n == kParametricTableNumber) {
    if (!tables.WindowExists(kParametricTable)) {
      HelpContextId = kHelpParametricTable;
      ErrCode = kMsgNoParametricTable;
      return false;
    }
    ref.kind = kParametricTable;
    ref.table = 0;
  } else if (n > 0) {
    ref.file = tables.LookupFile(n);
    if (!ref.file) {
      NoTable();
      return false;
    }
    // A solve run reads the file's date once, at its first look-up.
    if (!InSolveRun() || ref.file->DateReadIn != SolveRunNumber()) {
      tables.ReloadLookupIfChanged(*ref.file);
      ref.file->DateReadIn = SolveRunNumber();
    }
    if (ErrCode != 0) return false;
    ref.rows = ref.file->Rows;
    ref.cols = ref.file->Columns;
    return true;
  } else {
    if (!tables.WindowExists(kLookupTable) || -n > tables.TableCount(kLookupTable)) {
      NoTable();
      return false;
    }
    ref.kind = kLookupTable;
    ref.table = -n;
  }
  tables.TableSize(ref.kind, ref.table, ref.rows, ref.cols);
  return true;
}

// A failed read is reported as a non-numeric cell, but inside a routine
// statement whose second code word is negative, where it only gives -999.
Extended FailedRead(const EvalFrame& f, int32_t row, int32_t column) {
  const auto& code = f.equation.Code;
  if (f.routineIndex > 0 && code.size() > 1 && code[1] < 0) {
    ErrCode = 0;
    HelpContextId = 0;
    return kFailedValue;
  }
  if (ErrCode != kMsgColumnNotFound) {
    ErrParam[1] = std::to_string(row);
    ErrParam[2] = std::to_string(column);
    ErrParam[3] = kLookupWord;
    ErrCode = kMsgNonNumericCell;
  }
  return kFailedValue;
}

// LookupCell: cell (Row, Column) wanted as a number, a string value or either.
bool LookupCell(const TableRef& ref, const EvalFrame& f, int32_t row, int32_t column, int32_t wanted,
                Extended& value) {
  value = BlankValue;
  if (ref.file) {
    const LookupColumnRec* c = ref.file->Column(column);
    if (!c || row < 1 || row > static_cast<int32_t>(c->Values.size())) {
      ErrCode = kMsgLookupFileError;
    } else if (wanted != kCellEither && c->IsString != (wanted == kCellString)) {
      HelpContextId = kHelpStrings;
      ErrCode = kMsgCellKindMismatch;
    } else {
      value = c->Values[row - 1];
    }
  } else {
    TableServices& tables = TheTables();
    if (!tables.WindowExists(ref.kind)) {
      NoTable();
      return false;
    }
    // A routine that copies a table cell by cell may read either kind.
    if (f.routineIndex > 0) {
      std::string text = UpperCaseText(f.equation.Text);
      if (text.starts_with("~")) text.erase(0, 1);
      if (text.starts_with("LOOKUP(")) wanted = kCellEither;
    }
    uint8_t state = 0;
    std::string cellText;
    value = tables.GetMyCell(ref.kind, ref.table, row, wanted, state, kMaxShortString, cellText, column);
    if (ErrCode == 0 && !cellText.empty()) value = AddStringConstExact(cellText);
  }
  // An empty text cell holds the empty text, which LOOKUP$ gives.
  if (ErrCode == 0 && value == BlankValue && wanted == kCellString) value = AddStringConstExact("");
  if (ErrCode == 0 && value == BlankValue) ErrCode = kMsgNonNumericCell;
  if (ErrCode != 0) {
    value = FailedRead(f, row, column);
    return ErrCode == 0;
  }
  return true;
}

// The column that a column argument names: a text through GetLookupColumn
// when its name flag is set, else the number.
Extended ColumnOf(Extended argument, bool byName, const TableRef& ref) {
  if (!byName) return argument;
  const std::string text = GetStringConst(RoundedOrZero(argument));
  if (ErrCode != 0) return 0;
  return GetLookupColumn(text, ref.number, ref.file);
}

bool WarningsOn() { return Preferences.ShowWarnings != 0; }

// LOOKUP and LOOKUP$: stack sub-code, table, row, column, name flag.
void Lookup(EvalFrame& f) {
  if (!f.Need(5)) return;
  const Extended* a = &f.operand[f.top - 4];
  const bool strings = RoundedOrZero(a[0]) == 2;
  const int32_t tableNumber = RoundedOrZero(a[1]);
  TableRef ref;
  if (!ResolveLookupTable(tableNumber, f, ref)) return;
  const Extended rowValue = a[2];
  const Extended colValue = ColumnOf(a[3], RoundedOrZero(a[4]) != 0, ref);
  if (ErrCode != 0) return;
  int32_t row = Truncated(rowValue);
  int32_t col = Truncated(colValue);
  const Extended fr = rowValue - row;
  const Extended fc = colValue - col;
  if (row < 1 || row > ref.rows) {
    ErrParam[1] = std::to_string(row);
    ErrParam[2] = kLookupWord;
    row = row < 1 ? 1 : ref.rows;
    if (WarningsOn()) {
      ErrCode = kMsgRowOutside;
      MessageText = GetMessageText(kMsgRowOutside);
      return;
    }
  }
  if (col < 1) {
    if (WarningsOn()) {
      ErrParam[1] = std::to_string(col);
      ErrParam[2] = kLookupWord;
      ErrCode = kMsgColumnOutside;
      return;
    }
    col = 1;
  } else if (col > ref.cols) {
    if (WarningsOn()) {
      ErrParam[1] = std::to_string(col);
      ErrParam[2] = kLookupWord;
      AddWarning(GetMessageText(kMsgColumnOutside));
    }
    col = ref.cols;
  }
  Extended v = 0;
  if (!LookupCell(ref, f, row, col, strings ? kCellString : kCellNumber, v) || ErrCode != 0) {
    f.Replace(5, v);
    return;
  }
  // Between cells the value is interpolated bilinearly.
  Extended next = 0;
  if (fc > 1e-9L && col < ref.cols) {
    if (!LookupCell(ref, f, row, col + 1, kCellNumber, next)) return;
    v += fc * (next - v);
  }
  if (fr > 1e-9L && row < ref.rows) {
    Extended w = 0;
    if (!LookupCell(ref, f, row + 1, col, kCellNumber, w)) return;
    if (fc > 1e-9L && col < ref.cols) {
      if (!LookupCell(ref, f, row + 1, col + 1, kCellNumber, next)) return;
      w += fc * (next - w);
    }
    v += fr * (w - v);
  }
  f.Replace(5, v);
}

// Halves Lo..Hi, whose cells lie on both sides of T, down to neighbours.
template <typename Cell>
bool Bisect(const Cell& cell, Extended t, int32_t& lo, int32_t& hi, Extended& cLo, Extended& cHi) {
  while (hi - lo > 1) {
    const int32_t mid = (lo + hi) / 2;
    Extended cMid = 0;
    if (!cell(mid, cMid)) return false;
    if (SignOf(cMid - t) == SignOf(cLo - t)) {
      lo = mid;
      cLo = cMid;
    } else {
      hi = mid;
      cHi = cMid;
    }
  }
  return true;
}

// Where T lies between cells Lo and Hi, by linear interpolation, within 1..Count.
Extended FractionalPosition(Extended t, int32_t lo, int32_t hi, Extended cLo, Extended cHi, int32_t count) {
  Extended position = lo;
  if (std::fabs(cHi - cLo) > 1e-20L) position = lo + (hi - lo) * (t - cLo) / (cHi - cLo);
  if (position < 1) position = 1;
  if (position > count) position = count;
  return position;
}

// The fractional position of T among S cells, by bisection between the ends.
Extended InverseSearch(const TableRef& ref, const EvalFrame& f, bool alongRow, int32_t fixed, int32_t count,
                       Extended t) {
  const auto cell = [&](int32_t i, Extended& v) {
    return alongRow ? LookupCell(ref, f, fixed, i, kCellNumber, v) : LookupCell(ref, f, i, fixed, kCellNumber, v);
  };
  const auto sign = SignOf;
  int32_t lo = 1, hi = count;
  Extended cLo = 0, cHi = 0;
  if (!cell(lo, cLo) || !cell(hi, cHi)) return kFailedValue;
  if (sign(cLo - t) == sign(cHi - t)) {
    // Outside the cells: the nearer end.
    if (std::fabs(cLo - t) >= std::fabs(cHi - t)) {
      lo = hi = count;
      cLo = cHi;
    } else {
      lo = hi = 1;
      cHi = cLo;
    }
  } else {
    if (!Bisect(cell, t, lo, hi, cLo, cHi)) return kFailedValue;
  }
  return FractionalPosition(t, lo, hi, cLo, cHi, count);
}

// LOOKUP$ROW: the first row of the column whose string equals the searched one.
Extended FindStringRow(const TableRef& ref, const EvalFrame& f, int32_t column, Extended searched) {
  const std::string wanted = UpperCaseText(GetStringConst(RoundedOrZero(searched)));
  for (int32_t row = 1; row <= ref.rows; ++row) {
    Extended v = 0;
    if (!LookupCell(ref, f, row, column, kCellString, v)) return kFailedValue;
    if (UpperCaseText(GetStringConst(RoundedOrZero(v))) == wanted) return row;
  }
  ErrParam[1] = GetStringConst(RoundedOrZero(searched));
  ErrParam[2] = std::to_string(column);
  ErrCode = kMsgStringNotInColumn;
  return -1;
}

// LOOKUPCOL (sub-code, table, row, value) and LOOKUPROW, LOOKUP$ROW
// (sub-code, table, column, name flag, value).
void InverseLookup(EvalFrame& f, bool alongRow) {
  const int32_t entries = alongRow ? 4 : 5;
  if (!f.Need(entries)) return;
  const Extended* a = &f.operand[f.top - entries + 1];
  const bool strings = RoundedOrZero(a[0]) == 2;
  const int32_t tableNumber = RoundedOrZero(a[1]);
  TableRef ref;
  if (!ResolveLookupTable(tableNumber, f, ref)) return;
  const Extended fixedValue = alongRow ? a[2] : ColumnOf(a[2], RoundedOrZero(a[3]) != 0, ref);
  if (ErrCode != 0) return;
  const int32_t fixed = RoundedOrZero(fixedValue);
  if (fixed < 1 || fixed > (alongRow ? ref.rows : ref.cols)) {
    ErrCode = kMsgNoSuchRowOrColumn;
    return;
  }
  const Extended t = a[entries - 1];
  const Extended result = strings && !alongRow ? FindStringRow(ref, f, fixed, t)
                                                : InverseSearch(ref, f, alongRow, fixed, alongRow ? ref.cols : ref.rows, t);
  if (ErrCode > 0) return;
  f.Replace(entries, result);
}

// NLOOKUPROWS (sub-code, name): the rows of the Lookup table or file of that
// name. A name that is neither is refused with the file look-up's message: a
// count of 0 would pass for an empty table and let a loop over it do nothing.
void CountLookupRows(EvalFrame& f) {
  if (!f.Need(2)) return;
  int32_t index = RoundedOrZero(f.operand[f.top]);
  if (index > kStringTableOffset) index -= kStringTableOffset;
  if (index < 1 || index > static_cast<int32_t>(StringConstList.size())) {
    ErrCode = kMsgTableRowsArgument;
    f.Replace(2, kFailedValue);
    return;
  }
  const std::string given = StringConstList[index - 1];
  const std::string name = UpperCaseText(given);
  TableServices& tables = TheTables();
  int32_t rows = 0, cols = 0;
  bool found = false;
  if (tables.WindowExists(kLookupTable)) {
    for (int32_t t = 1; t <= tables.TableCount(kLookupTable) && !found; ++t) {
      if (UpperCaseText(tables.TableName(kLookupTable, t)) != name) continue;
      tables.TableSize(kLookupTable, t, rows, cols);
      found = true;
    }
  }
  if (!found) {
    LookupFileRecord* file = tables.FindOrLoadLookupFile(given);
    if (file != nullptr) rows = file->Rows;
    if (file == nullptr && ErrCode <= 0) {
      ErrParam[1] = given;
      ErrCode = kMsgLookupNotFound;
    }
    if (ErrCode > 0) {
      f.Replace(2, kFailedValue);
      return;
    }
  }
  f.Replace(2, rows);
}

// BracketTableValue: the row at or below which X lies in the argument column.
int32_t BracketTableValue(const TableRef& ref, const EvalFrame& f, int32_t column, Extended x) {
  const int32_t s = ref.rows;
  const auto cell = [&](int32_t i, Extended& v) { return LookupCell(ref, f, i, column, kCellNumber, v); };
  const auto sign = SignOf;
  Extended c1 = 0, cs = 0;
  if (!cell(1, c1) || !cell(s, cs)) return 0;
  if (c1 - x == 0) return 1;
  if (cs - x == 0) return s;
  int32_t lo = 1, hi = s;
  Extended cLo = c1, cHi = cs;
  if (sign(c1 - x) == sign(cs - x)) {
    bool crossed = false;
    for (int32_t k = 2; k <= s && !crossed; ++k) {
      Extended ck = 0;
      if (!cell(k, ck)) return 0;
      if (sign(ck - x) != sign(c1 - x)) {
        Extended before = 0;
        if (!cell(k - 1, before)) return 0;
        lo = k - 1;
        hi = k;
        cLo = before;
        cHi = ck;
        crossed = true;
      }
    }
    if (!crossed) {
      lo = hi = std::fabs(cs - x) <= std::fabs(c1 - x) ? s : 1;
      cLo = cHi = lo == s ? cs : c1;
    }
  } else {
    if (!Bisect(cell, x, lo, hi, cLo, cHi)) return 0;
  }
  return Truncated(FractionalPosition(x, lo, hi, cLo, cHi, s));
}

// Neville's algorithm over N points: the value at X of the polynomial
// through them, adding the corrections along a centred path.
Extended NevilleValue(const Extended* xs, const Extended* ys, int32_t n, Extended x) {
  Extended c[4], d[4];
  int32_t ns = 0;
  Extended nearest = std::fabs(x - xs[0]);
  for (int32_t i = 0; i < n; ++i) {
    const Extended distance = std::fabs(x - xs[i]);
    if (distance < nearest) {
      ns = i;
      nearest = distance;
    }
    c[i] = d[i] = ys[i];
  }
  Extended y = ys[ns--];
  for (int32_t m = 1; m < n; ++m) {
    for (int32_t i = 0; i < n - m; ++i) {
      const Extended ho = xs[i] - x;
      const Extended hp = xs[i + m] - x;
      const Extended den = ho - hp;
      if (den == 0) {
        ErrCode = kMsgEvalDivisionByZero;
        return kFailedValue;
      }
      const Extended w = (c[i + 1] - d[i]) / den;
      d[i] = hp * w;
      c[i] = ho * w;
    }
    y += 2 * (ns + 1) < n - m ? c[ns + 1] : d[ns--];
  }
  return y;
}

// The derivative at X of the polynomial through N points, from its
// coefficients: the master polynomial is the product of (x - X_k), and each
// point's share is the master divided by its own factor.
Extended PolynomialSlope(const Extended* xs, const Extended* ys, int32_t n, Extended x) {
  Extended master[5] = {0, 0, 0, 0, 0};
  Extended coef[4] = {0, 0, 0, 0};
  master[n] = 1;
  master[n - 1] = -xs[0];
  for (int32_t i = 1; i < n; ++i) {
    for (int32_t j = n - 1 - i; j < n - 1; ++j) master[j] -= xs[i] * master[j + 1];
    master[n - 1] -= xs[i];
  }
  for (int32_t j = 0; j < n; ++j) {
    Extended phi = n;
    for (int32_t k = n - 1; k >= 1; --k) phi = k * master[k] + xs[j] * phi;
    if (phi == 0) {
      ErrCode = kMsgEvalDivisionByZero;
      return kFailedValue;
    }
    const Extended ff = ys[j] / phi;
    Extended b = 1;
    for (int32_t k = n - 1; k >= 0; --k) {
      coef[k] += b * ff;
      b = master[k] + xs[j] * b;
    }
  }
  Extended slope = 0;
  for (int32_t k = n - 1; k >= 1; --k) slope = slope * x + k * coef[k];
  return slope;
}

// INTERPOLATE1..3 and DIFFERENTIATE: stack sub-code, table, result column,
// argument column, inversion flag, argument value.
void Interpolate(EvalFrame& f) {
  if (!f.Need(6)) return;
  const Extended* a = &f.operand[f.top - 5];
  const int32_t subCode = RoundedOrZero(a[0]);
  const int32_t tableNumber = RoundedOrZero(a[1]);
  TableRef ref;
  if (!ResolveLookupTable(tableNumber, f, ref)) return;
  const int32_t resultColumn = RoundedOrZero(ColumnOf(a[2], true, ref));
  if (ErrCode != 0) return;
  const int32_t argumentColumn = RoundedOrZero(ColumnOf(a[3], true, ref));
  if (ErrCode != 0) return;
  if (resultColumn < 1 || resultColumn > ref.cols || argumentColumn < 1 || argumentColumn > ref.cols) {
    ErrCode = kMsgNoSuchRowOrColumn;
    return;
  }
  const bool inverted = a[4] < 0;
  const Extended x = a[5];
  const int32_t order = (subCode - 1) % 3 + 1;
  const int32_t s = ref.rows;
  if (order == 3 && s < 4) {
    HelpContextId = kHelpInterpolate;
    ErrCode = kMsgCubicNeedsFourRows;
    return;
  }
  const int32_t r = BracketTableValue(ref, f, argumentColumn, x);
  if (ErrCode != 0) return;
  int32_t n = order + 1;
  if (n > s) n = s;
  int32_t first = order == 1 ? (r == s ? s - 1 : r) : (r - 1 > 1 ? r - 1 : 1);
  // The points stay inside the table.
  if (first + n - 1 > s) first = s - n + 1;
  if (first < 1) first = 1;
  Extended xs[4], ys[4];
  for (int32_t k = 0; k < n; ++k) {
    if (!LookupCell(ref, f, first + k, argumentColumn, kCellNumber, xs[k]) ||
        !LookupCell(ref, f, first + k, resultColumn, kCellNumber, ys[k]))
      return;
  }
  Extended result = 0;
  if (subCode <= 3) {
    result = NevilleValue(xs, ys, n, x);
  } else {
    result = PolynomialSlope(xs, ys, n, x);
    if (ErrCode == 0 && inverted) {
      if (result == 0) {
        ErrCode = kMsgEvalDivisionByZero;
        return;
      }
      result = 1 / result;
    }
  }
  if (ErrCode > 0) return;
  f.Replace(6, result);
}

// TABLEVALUE: stack table name, row, column.
void TableValue(EvalFrame& f) {
  if (f.top < 3) {
    ErrCode = kMsgSyntaxError;
    return;
  }
  TableServices& tables = TheTables();
  const Extended* a = &f.operand[f.top - 2];
  if (!tables.WindowExists(kParametricTable)) {
    HelpContextId = kHelpParametricTable;
    ErrCode = kMsgNoParametricTable;
    return;
  }
  const std::string name = GetStringConst(RoundedOrZero(a[0]));
  int32_t table = 0;
  for (int32_t t = 1; t <= tables.TableCount(kParametricTable) && table == 0; ++t)
    if (UpperCaseText(tables.TableName(kParametricTable, t)) == UpperCaseText(name)) table = t;
  if (table == 0) {
    ErrParam[1] = name;
    HelpContextId = kHelpParametricTable;
    ErrCode = kMsgNoSuchParametricTable;
    return;
  }
  int32_t column = RoundedOrZero(a[2]);
  if (column > kColumnNameOffset) {
    const std::string variable = UpperCaseText(GetStringConst(column - kColumnNameOffset));
    if (tables.ShownTable(kParametricTable) != table) tables.SelectTable(kParametricTable, table);
    column = FindTableColumn(kParametricTable, table, variable);
  }
  int32_t rows = 0, cols = 0;
  tables.TableSize(kParametricTable, table, rows, cols);
  if (column < 1 || column > cols) {
    ErrParam[1] = std::to_string(RoundedOrZero(a[2]));
    ErrCode = kMsgTableValueColumn;
    return;
  }
  const int32_t row = RoundedOrZero(a[1]);
  if (row < 1 || row > rows) {
    HelpContextId = kHelpTableValue;
    ErrCode = kMsgTableValueRow;
    return;
  }
  uint8_t state = 0;
  std::string text;
  Extended value = tables.GetMyCell(kParametricTable, table, row, kCellEither, state, kMaxShortString, text, column);
  if (ErrCode != 0) return;
  if (!text.empty()) value = AddStringConstExact(text);
  if (value == BlankValue) {
    HelpContextId = kHelpTableValue;
    ErrCode = kMsgTableValueBlank;
    return;
  }
  f.Replace(3, value);
}

}  // namespace

void EvalTableFunction(int32_t token, EvalFrame& frame) {
  switch (token) {
    case 241: Interpolate(frame); break;
    case 244: Lookup(frame); break;
    case 245: InverseLookup(frame, true); break;
    case 246: InverseLookup(frame, false); break;
    case 247: CountLookupRows(frame); break;
    case 252: TableValue(frame); break;
    default: RaiseFunctionError(kMsgEvalSyntaxError); break;
  }
}

Extended ParametricTableName() {
  TableServices& tables = TheTables();
  if (!tables.WindowExists(kParametricTable)) return 0;
  return AddStringConstExact(tables.TableName(kParametricTable, 0));
}

void AssignLookupCell(EquationNode& statement, RoutineRec& routine, Extended residual) {
  // The operands of the target LOOKUP(table, row, column): sub-code, table,
  // row, column, name flag, each a constant, a local or a string.
  struct OperandRec {
    int32_t token = 0;
    Extended value = 0;
  };
  std::vector<OperandRec> operands;
  size_t nextConstant = 0, nextString = 0;
  const std::vector<int32_t>& code = statement.Code;
  size_t pc = 0;
  for (; pc < code.size() && code[pc] != 244; ++pc) {
    const int32_t token = code[pc];
    if (token == kTokenArgSeparator || token == kTokenOpenParen) continue;
    if (token == kTokenNegate && !operands.empty() && operands.back().token == -1) {
      operands.back().value = -operands.back().value;
      continue;
    }
    OperandRec operand{token, 0};
    if (token == -1 && nextConstant < statement.Consts.size()) {
      operand.value = statement.Consts[nextConstant++];
    } else if (token == -5 && nextString < statement.Strings.size()) {
      operand.value = statement.Strings[nextString++];
    } else if (token == -3 && pc + 1 < code.size()) {
      const int32_t local = code[++pc];
      if (local >= 0 && local < static_cast<int32_t>(routine.Locals.size())) {
        const LocalVarRec& l = routine.Locals[local];
        if (l.Value == UnsetLocalValue) {
          ErrParam[1] = l.Name;
          ErrCode = kMsgNotDefined;
          return;
        }
        operand.value = l.Value;
      } else if (const VariableRec* v = MainProblem ? VariableOf(*MainProblem, -local) : nullptr) {
        operand.value = v->Value;
      }
    } else {
      ErrCode = kMsgLookupAssignForm;
      return;
    }
    operands.push_back(operand);
  }
  if (pc >= code.size() || operands.size() != 5 || operands[2].token == -5 ||
      operands[1].token != -1) {
    ErrCode = kMsgLookupAssignForm;
    return;
  }
  int32_t tableNumber = RoundedOrZero(operands[1].value);
  TableServices& tables = TheTables();
  if (tableNumber >= kStringTableOffset || tableNumber <= -kStringTableOffset) {
    EvalFrame frame(statement, 0, false);
    LookupFileRecord* file = nullptr;
    tableNumber = FindLookupTable(TableVariableText(tableNumber, frame), file);
    if (ErrCode != 0) return;
  }
  if (tableNumber >= 0) {
    ErrCode = kMsgLookupFileError;
    return;
  }
  const int32_t table = -tableNumber;
  if (!tables.WindowExists(kLookupTable) || table > tables.TableCount(kLookupTable)) {
    NoTable();
    return;
  }
  int32_t rows = 0, cols = 0;
  tables.TableSize(kLookupTable, table, rows, cols);
  const int32_t row = RoundedOrZero(operands[2].value);
  int32_t column = RoundedOrZero(operands[3].value);
  if (operands[3].token == -5 || RoundedOrZero(operands[4].value) != 0) {
    std::string text = GetStringConst(column);
    if (!text.empty() && text[0] != '#') {
      column = FindTableColumn(kLookupTable, table, text);
    } else {
      bool ok = false;
      column = RoundedOrZero(ParseNumber(text.substr(1), ok));
    }
  }
  if (row < 1 || row > rows) {
    ErrParam[1] = std::to_string(row);
    ErrParam[2] = kLookupWord;
    ErrCode = kMsgRowOutside;
    return;
  }
  if (column < 1 || column > cols) {
    ErrParam[1] = std::to_string(column);
    ErrParam[2] = kLookupWord;
    ErrCode = kMsgColumnOutside;
    return;
  }
  uint8_t state = 0;
  std::string text;
  Extended current = tables.GetMyCell(kLookupTable, table, row, kCellEither, state, kMaxShortString, text, column);
  ErrCode = 0;
  if (current == BlankValue || !text.empty()) current = kFailedValue;
  tables.SetmyCell(kLookupTable, table, 0, 0, column, row, current - residual);
  tables.RepaintTable(kLookupTable);
}
