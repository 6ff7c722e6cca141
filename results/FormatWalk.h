// The state and builders of one typesetting walk (see FormatEquation.h).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "results/FormatEquation.h"

// The text of string value Index (1-based in StringConstList), "??" outside it.
std::string FormatStringText(int32_t index);

// The type of Infix for the argument separator; the other types are the
// operators' tokens.
constexpr int32_t kMarkSeparator = 4;

class TSubstanceObj;
struct ArgumentList;

// An array element's name ending in "]" written as a subscript: its "[" becomes
// "_" and the "]" goes.
void SubscriptIndex(std::string& name);

class FormatWalk {
 public:
  FormatWalk(const FormatContext& ctx, TypesetStateRec& state, const EquationNode& equation, int32_t routineIndex);
  BoxList Run();
  // The names that a DUPLICATE template's code no longer numbers.
  void UseTemplateNames(const std::map<size_t, std::string>* names) { templateNames_ = names; }

 private:
  // Walk (FormatWalk.cpp)
  bool Push(BoxList list);
  BoxList& Entry(size_t fromTop);  // 0 the top entry
  BoxList Pop();
  bool Need(size_t entries, int32_t error);
  // Removes the entry FromTop below the top and gives the number its box shows.
  int32_t TakeNumber(size_t fromTop);
  TFormatBox Box(std::string_view text, int32_t style = 0) const;
  bool Dispatch(int32_t token);
  bool DispatchFunction(int32_t token);
  BoxList LabelBox(int32_t label) const;
  BoxList StatementLine(std::string_view text, int32_t indent) const;

  // Operands (FormatOperands.cpp)
  BoxList NumberBox(long double value) const;
  BoxList VariableBox(std::string name, bool localName) const;
  void ArrayElement();

  // Operators (FormatOperators.cpp)
  void Infix(int32_t type);
  void UnaryMinus();
  void Divide();
  void Fraction();
  void Power();
  void Relation();
  void Condition();
  void Polar();

  // Functions (FormatFunctions.cpp)
  void FunctionLayout(std::string_view name);
  void JoinArguments(size_t count, std::string_view separator);
  void JoinArguments(size_t count, const std::function<TFormatBox(size_t placed)>& separator, int32_t gap);
  void FunctionLayoutN(std::string_view name, size_t count, std::string_view separator);
  // The bold Name before the parenthesized top entry.
  void NamedList(std::string_view name, bool functionName = false);
  void SquareRoot();
  void AbsoluteValue();
  void IfFunction();
  void ArrayFunction();
  void SumProduct(int32_t token);
  void RoutineCall();
  void CallLayout(std::string_view name, size_t inputs, bool colon, int32_t outputs);
  // The equation's next call record of the routine Name (by name when the next one is another's), or null.
  const ArgumentList* NextCallRecord(std::string_view name);
  // An argument as its call record's Code shows it: -1 hidden (a further
  // element of a range), > 0 the range's text (string value Code), else as it is.
  void FixArrayDotDot(BoxList& list, int32_t code) const;

  // Calls (FormatCalls.cpp)
  std::string EntryText(size_t fromTop) const;
  void NamedConstant(int32_t c);
  void UnitSystem();
  void PropertyCall(int32_t token);
  void Convert();
  void Integral();
  void TableValue();
  void ModuleCallStatement();
  void ErrorCall();
  std::string LookupSourceText(int32_t code);
  std::string LookupColumnText(int32_t table, std::string text) const;
  void Lookup(int32_t token);
  void Interpolate();
  // The quoted text of a string argument entry ("0" none); a string variable's name as it is.
  std::string StringArgumentText(size_t fromTop) const;
  void ExternalFunction();
  void ExternalProcedure();

  FormatContext ctx_;
  TypesetStateRec& state_;
  const EquationNode& eq_;
  int32_t routine_;
  std::vector<BoxList> stack_;
  size_t token_ = 0;  // 0-based position of the next token
  size_t const_ = 0;
  size_t string_ = 0;
  size_t call_ = 0;     // the next call record of a routine
  std::vector<bool> builtinUsed_;  // the array-argument records of MIN, MAX, AVERAGE and SUM taken
  const struct SumRecord* sum_ = nullptr;
  const TSubstanceObj* substance_ = nullptr;  // the next property call's object
  bool stopped_ = false;
  bool routineDone_ = false;  // a routine call ended the walk
  bool inlineFractions_ = false;
  const std::map<size_t, std::string>* templateNames_ = nullptr;
  // The written name of the operand just read, when the template names it.
  bool TemplateName(std::string& name) const;
};
