#include "language/UnitsCheckCalls.h"

#include <cmath>
#include <string>

#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/NameHash.h"
#include "foundation/ShortStrings.h"
#include "foundation/StringValues.h"
#include "foundation/UnitConversion.h"
#include "foundation/UnitSettings.h"
#include "language/ProblemData.h"
#include "language/TableServices.h"
#include "language/UnitMessages.h"
#include "language/UnitStrings.h"
#include "language/UnitsCheck.h"
#include "language/VariableLookup.h"
#include "substances/SubstanceObj.h"

namespace {

constexpr char kDegreeSign = '\xB0';
constexpr int32_t kTransportGroup = 216;
constexpr int32_t kConstantsGroup = 217;
constexpr int32_t kNotModelled = 218;

std::string PropertyKindName(int32_t kind) {
  switch (kind) {
    case 1: return "temperature";
    case 2: return "pressure";
    case 3: return "enthalpy";
    case 4: return "internal energy";
    case 5: return "Entropy";
    case 6: return "volume";
    case 7: return "quality";
    case 11: return "wetbulb";
    case 12: return "dewpoint";
    case 13: return "humidity ratio";
    case 14: return "relative humidity";
    default: return "an input ";
  }
}

bool IsTemperatureKind(int32_t kind) {
  return kind == kPropTemperature || kind == kPropWetBulb || kind == kPropDewPoint;
}

std::string WithoutDegreeSign(std::string text) {
  if (!text.empty() && text[0] == kDegreeSign) text.erase(0, 1);
  return text;
}

// Result units and name of each property token; kind 0 gives no units.
struct PropertyResultRec {
  const char* name;
  int32_t kind;
  bool numberLike;
};

PropertyResultRec PropertyResult(int32_t token) {
  switch (token) {
    case 209: return {"Temperature", kPropTemperature, false};
    case 210: return {"Pressure", kPropPressure, false};
    case 211: return {"Enthalpy", kPropEnthalpy, false};
    case 212: return {"IntEnergy", kPropEnthalpy, false};
    case 213: return {"Entropy", kPropEntropy, false};
    case 214: return {"Volume", kPropVolume, false};
    case 215: return {"Quality", 0, true};
    case 219: return {"WetBulb", kPropTemperature, false};
    case 220: return {"DewPt", kPropTemperature, false};
    case 221: return {"HumRat", 0, true};
    case 222: return {"RelHum", 0, true};
    case 223: return {"Density", kPropDensity, false};
    default: return {"", 0, false};
  }
}

// The name and result units of a transport property (216) or a constant (217).
void GroupResult(int32_t token, int32_t group, std::string& name, std::string& units, bool& numberLike) {
  const bool si = UnitSettings.UnitSystem == kUnitSystemSI;
  const bool molar = UnitSettings.MolarBasis != 0;
  numberLike = false;
  if (token == kConstantsGroup) {
    static const char* const kNames[] = {"MolarMass", "T_Crit", "P_Crit", "V_Crit", ""};
    name = group >= 1 && group <= 5 ? kNames[group - 1] : "";
    if (group == 1) units = si ? "g/gmol" : "lbm/lbmol";
    if (group == 2) units = UnitTextForKind(kPropTemperature);
    if (group == 3) units = UnitTextForKind(kPropPressure);
    if (group == 4) units = UnitTextForKind(kPropVolume);
    numberLike = group == 5;
    return;
  }
  switch (group) {
    case 1:
      name = "SpecHeat";
      units = si ? (molar ? "kJ/kmol-K" : "kJ/kg-K") : (molar ? "Btu/lbmol-R" : "Btu/lbm-R");
      break;
    case 2: name = "Viscosity"; units = si ? "kg/m-s" : "lb_m/ft-hr"; break;
    case 3: name = "Conductivity"; units = si ? "W/m-K" : "Btu/hr-ft-R"; break;
    case 4: name = "Prandtl"; break;
    case 5: name = "IsentropicIndex"; break;
    case 6: name = "SurfaceTension"; units = si ? "N/m" : "lbf/ft"; break;
    case 7: name = "VolExpCoef"; units = si ? "1/K" : "1/R"; break;
    default: break;
  }
}

// The inputs lie from First to the entry below the substance; the last is
// tested first and the first failure ends the test.
void CheckPropertyInputs(const std::string& name, const TSubstanceObj& object,
                         const std::vector<UnitsStackEntry>& stack, size_t first) {
  for (int32_t k = object.ArgCount - 1; k >= 0; --k) {
    const int32_t kind = object.ArgKind[static_cast<size_t>(k)];
    const UnitsStackEntry& input = stack[first + static_cast<size_t>(k)];
    std::string expected = UpperCaseText(UnitTextForKind(kind));
    if (IsTemperatureKind(kind)) expected = WithoutDegreeSign(expected);
    const std::string given = WithoutDegreeSign(input.UnitsText);
    DimVector dims;
    const Extended factor = ParseUnits(expected, dims);
    if (ErrCode > 0) return;
    bool passes;
    if (dims == input.Dims)
      passes = IsTemperatureKind(kind) ? UpperCaseText(given) == expected
                                       : std::fabs(input.Factor / factor - 1) <= kUnitsFactorTolerance;
    else
      passes = input.NumberLike;
    if (passes) continue;
    ErrParam[1] = name;
    ErrParam[2] = PropertyKindName(kind);
    ErrParam[3] = expected;
    ErrParam[4] = given.empty() ? "dimensionless" : given;
    MessageText = GetMessageText(kMsgPropertyInputUnits);
    HelpContextId = kHelpUnitsCheck;
    ErrCode = kMsgComposedText;
    return;
  }
}

TSubstanceObj* TakePropertyObject(int32_t token, PropertyCursor& cursor, const EquationNode& equation) {
  TSubstanceObj* object = cursor.next;
  if (!object || object->Token != token) {
    object = equation.Substances;
    while (object && object->Token != token) object = object->Next;
  }
  if (object) cursor.next = object->Next;
  return object;
}

// A table resolved for the check: its kind and tab, or its lookup file.
struct CheckedTableRec {
  int32_t kind = 0;
  int32_t table = 0;
  LookupFileRecord* file = nullptr;
  int32_t number = 0;  // as compiled
};

bool ResolveCheckedTable(Extended argument, CheckedTableRec& table) {
  int32_t number = WholeNumber(argument);
  TableServices& tables = TheTables();
  if (std::abs(number) > kStringTableOffset && CurrentProblem) {
    const VariableRec* var = VariableOf(*CurrentProblem, std::abs(number) - kStringTableOffset);
    LookupFileRecord* file = nullptr;
    number = var ? FindLookupTable(GetStringConst(WholeNumber(var->Value)), file) : 0;
    if (ErrCode > 0) ErrCode = 0;
  }
  table.number = number;
  if (number == kParametricTableNumber) {
    if (!tables.WindowExists(kParametricTable)) {
      ErrCode = kMsgNoParametricTable;
      return false;
    }
    table.kind = kParametricTable;
    return true;
  }
  if (number <= 0 && tables.WindowExists(kLookupTable) &&
      (number == 0 ? tables.ShownTable(kLookupTable) > 0 : -number <= tables.TableCount(kLookupTable))) {
    table.kind = kLookupTable;
    table.table = -number;
    return true;
  }
  if (number > 0 && (table.file = tables.LookupFile(number)) != nullptr) {
    tables.ReloadLookupIfChanged(*table.file);
    return true;
  }
  HelpContextId = kHelpLookupTable;
  ErrCode = kMsgNoLookupAtRun;
  return false;
}

// The units text of Column of the table; false with ErrCode set when the
// column does not exist.
std::string ColumnUnitsText(const CheckedTableRec& table, int32_t column) {
  std::string units;
  TableServices& tables = TheTables();
  if (table.file) {
    const LookupColumnRec* rec = table.file->Column(column);
    if (!rec) {
      ErrCode = kMsgLookupFileError;
      return {};
    }
    if (!rec->NoUnits) units = rec->Units;
  } else if (table.kind == kParametricTable) {
    const int32_t v = tables.ColumnVariable(table.table, column);
    if (const VariableRec* var = CurrentProblem ? VariableOf(*CurrentProblem, v) : nullptr)
      units = StringVariableValue(var->Units, NamesOf(*CurrentProblem));
  } else {
    const std::string header = tables.ColumnName(table.kind, table.table, column);
    const size_t open = header.find('[');
    if (open != std::string::npos) units = header.substr(open);
  }
  if (units.starts_with('[') && units.size() >= 2) units = units.substr(1, units.size() - 2);
  TrimShortStr(units);
  return units;
}

// The column a call reads: a number, or a name (flag set) in its string.
int32_t ColumnNumber(const UnitsStackEntry& entry, bool byName, const CheckedTableRec& table, bool& whole) {
  Extended column = entry.Value;
  if (byName) column = GetLookupColumn(GetStringConst(WholeNumber(entry.Value)),
                                       table.number, table.file);
  whole = std::fabs(column - std::round(column)) <= 1E-6L;
  return WholeNumber(column);
}

// Reads Units into the result; a column text that does not read names the column.
void ReadColumnUnits(UnitsStackEntry& result, int32_t column) {
  result.Factor = ParseUnits(result.UnitsText, result.Dims);
  if (ErrCode <= 0) return;
  ErrParam[1] += " appearing in column " + std::to_string(column) + " of the table";
  MessageText = GetMessageText(ErrCode);
  if (ErrCode == kMsgUnknownUnit) HelpContextId = kHelpUnitConversion;
}

void ReplaceTop(std::vector<UnitsStackEntry>& stack, size_t n, UnitsStackEntry result) {
  stack.resize(stack.size() - n);
  stack.push_back(std::move(result));
}

}  // namespace

void CheckPropertyFunction(int32_t token, std::vector<UnitsStackEntry>& stack, PropertyCursor& cursor,
                           const EquationNode& equation) {
  if (token == kNotModelled) return;
  TSubstanceObj* object = TakePropertyObject(token, cursor, equation);
  if (!object) {
    ErrCode = kMsgMissingOperator;
    return;
  }
  const bool grouped = token == kTransportGroup || token == kConstantsGroup;
  const size_t entries = static_cast<size_t>(object->ArgCount) + 1 + (grouped ? 1 : 0);
  if (stack.size() < entries) {
    ErrCode = kMsgMissingOperator;
    return;
  }
  const size_t base = stack.size() - entries;
  UnitsStackEntry result;
  std::string name;
  if (grouped) {
    const int32_t group = WholeNumber(stack[base].Value);
    GroupResult(token, group, name, result.UnitsText, result.NumberLike);
    result.ExprText = group == 5 && token == kTransportGroup ? "Cp/Cv" : name;
    if (token == kConstantsGroup) result.Value = group;
  } else {
    const PropertyResultRec rec = PropertyResult(token);
    name = rec.name;
    result.ExprText = name;
    result.NumberLike = rec.numberLike;
    if (rec.kind != 0) result.UnitsText = UnitTextForKind(rec.kind);
  }
  if (token != kConstantsGroup) CheckPropertyInputs(name, *object, stack, base + (grouped ? 1 : 0));
  if (ErrCode != 0) return;
  result.Factor = ParseUnits(result.UnitsText, result.Dims);
  if (ErrCode > 0) return;
  ReplaceTop(stack, entries, std::move(result));
}

void CheckTableFunction(int32_t token, std::vector<UnitsStackEntry>& stack) {
  // Entries: Lookup sub, table, row, column, flag; LookupCol sub, table, row,
  // value; LookupRow sub, table, column, flag, value; Interpolate sub, table,
  // result column, argument column, flag, value; TableValue table, row, column.
  const size_t entries = token == 244 ? 5 : token == 245 ? 4 : token == 246 ? 5 : token == 241 ? 6 : 3;
  if (stack.size() < entries) {
    ErrCode = kMsgMissingOperator;
    return;
  }
  const size_t base = stack.size() - entries;
  UnitsStackEntry result;
  if (token == 252) {
    if (!TheTables().WindowExists(kParametricTable)) {
      ErrCode = kMsgNoParametricTable;
      return;
    }
    result.ExprText = "TableValue( )";
    ReplaceTop(stack, entries, std::move(result));
    return;
  }
  CheckedTableRec table;
  if (!ResolveCheckedTable(stack[base + 1].Value, table)) return;
  bool whole = true;
  if (token == 244) {
    const int32_t column = ColumnNumber(stack[base + 3], stack[base + 4].Value != 0, table, whole);
    if (ErrCode > 0) return;
    result.ExprText = "Lookup()";
    if (!whole) {
      result.NumberLike = true;
    } else {
      result.UnitsText = ColumnUnitsText(table, column);
      if (ErrCode > 0) return;
      ReadColumnUnits(result, column);
    }
  } else if (token == 241) {
    const int32_t dependent = ColumnNumber(stack[base + 2], true, table, whole);
    const int32_t independent = ColumnNumber(stack[base + 3], true, table, whole);
    if (ErrCode > 0) return;
    const std::string dependentUnits = ColumnUnitsText(table, dependent);
    const std::string independentUnits = ColumnUnitsText(table, independent);
    if (ErrCode > 0) return;
    if (WholeNumber(stack[base].Value) == 6) {
      result.UnitsText = "(" + dependentUnits + ")/(" + independentUnits + ")";
      result.ExprText = "Differentiate(" + dependentUnits + ", " + independentUnits + ")";
    } else {
      result.UnitsText = dependentUnits;
      result.ExprText = "Interpolate()";
    }
    ReadColumnUnits(result, dependent);
  } else {
    result.ExprText = token == 245 ? "LookupCol()" : "LookupRow()";
  }
  if (ErrCode > 0) return;
  ReplaceTop(stack, entries, std::move(result));
}
