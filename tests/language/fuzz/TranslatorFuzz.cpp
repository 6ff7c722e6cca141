// Feeds arbitrary statement texts through blank removal, the syntax pass and
// the translator, and directive lines through the directives. Lines of one
// input are compiled in turn into one problem, so that earlier statements
// can make variables known to later subscripts. The first byte chooses
// complex mode and the decimal comma; the whole input is also the
// clipboard's text, which $IMPORT CLIPBOARD reads. A recorded
// $INTEGRALTABLE is set up at the end, as before a solve. Property calls are
// answered by the test substances; FSQ is an external function. Every
// compiled equation also goes through the units check's walk and is
// typeset, with fixed text metrics.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "../CompileStatement.h"
#include "foundation/UnitSettings.h"
#include "language/ExternalRoutines.h"
#include "language/LineHandlers.h"
#include "language/OutputOrders.h"
#include "language/UnitsCheck.h"
#include "platform/script/ScriptPlatform.h"
#include "results/FormatEquation.h"
#include "substances/SubstanceTable.h"
#include "tables/IntegralTableSetup.h"
#include "tables/TableState.h"
#include "tests/common/TestSubstances.h"

namespace {

class FixedMetrics : public FormatMeasurer {
 public:
  int32_t TextWidth(std::string_view text, int32_t size, int32_t) override {
    return static_cast<int32_t>(text.size()) * (size / 2);
  }
  int32_t TextHeight(std::string_view, int32_t size, int32_t) override { return size + 3; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 2048) return 0;
  static const bool substances = [] {
    SubstanceFactoryOverride = MakeTestSubstance;
    BuildSubstanceList();
    auto fsq = std::make_unique<ExternalFuncRec>();
    fsq->Name = "FSQ";
    AddExternalFunction(std::move(fsq));
    return true;
  }();
  (void)substances;
  ResetLanguageForTest();
  const uint8_t modes = data[0];
  BuildCharacterSets((modes & 2) ? ',' : '.');
  Numbers.DecimalSeparator = (modes & 2) ? ',' : '.';
  MainProblem->ComplexMode = modes & 1;
  const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
  static ScriptPlatform platform;
  platform.boxes.clear();
  platform.clipboard = input;
  UnitSettings = UnitSettingsRec{};
  ClearSaveLookupOrders();
  ClearExportOrders();
  static FixedMetrics metrics;
  FormatContext typesetting;
  typesetting.Measurer = &metrics;
  TypesetStateRec typesetState;
  size_t from = 0;
  while (from <= input.size()) {
    size_t end = input.find('\n', from);
    if (end == std::string::npos) end = input.size();
    const std::string statement = input.substr(from, std::min<size_t>(end - from, 252));
    from = end + 1;
    std::string directive = statement;
    ErrCode = 0;
    if (ProcessDirective(directive)) continue;
    if (CompileStatementText(statement) != 0 || !CurrentEquation) continue;
    ErrCode = 0;
    CheckEquationUnits(*CurrentEquation);
    ErrCode = 0;
    doFormatEqn(typesetting, typesetState, *CurrentEquation, 0, 0);
    ErrCode = 0;
    // x = constant makes x known, as the compile does.
    const auto& code = CurrentEquation->Code;
    if (code.size() == 4 && code[0] == -2 && code[2] == -1 && code[3] == 7 &&
        CurrentEquation->Consts.size() == 1) {
      if (VariableRec* var = CurrentVariable(code[1])) {
        var->Value = CurrentEquation->Consts[0];
        var->Column = kColumnKnown;
      }
    }
  }
  // A recorded $INTEGRALTABLE is carried out as before a solve.
  ErrCode = 0;
  CurrentProblem = MainProblem;
  SetupIntegralTable();
  DisposeTableWindows();
  return 0;
}
