#include "foundation/CalcProgress.h"

#include "foundation/Messages.h"
#include "foundation/NumberFormat.h"
#include "foundation/Globals.h"
#include "foundation/UserAbort.h"
#include "platform/Platform.h"

namespace {

// Until the frame installs the source that reads the problem being solved,
// the box shows an empty record, but it still knows from the run state
// whether anybody is there to click Continue: a silent run must never wait.
class RunStateSource : public ProgressSource {
 public:
  ProgressInfoRec Gather() override { return RunStateProgressInfo(); }
  void ResetIteration() override {}
};
RunStateSource emptySource;
ProgressSource* defaultSource = &emptySource;
ProgressSource* installedSource = nullptr;
ProgressViewFactory viewFactory;
std::unique_ptr<CalcProgress> activeBox;
int32_t calculationDepth = 0;

int32_t TicksBetween(uint32_t from, uint32_t to) { return static_cast<int32_t>(to - from); }

// The residual and the change in exponential style with four digits.
std::string ProgressExponentialText(Extended x) { return FormatNumber(PackDisplayFormat(kStyleExponential, 4), x); }

}  // namespace

ProgressInfoRec RunStateProgressInfo() {
  ProgressInfoRec info;
  // A served command runs without boxes, but its calculation shows its
  // progress as the desktop's own do, so that it can be seen and stopped.
  info.served = RunState.DDEMode;
  info.silentMode = RunState.SilentMode && !RunState.DDEMode;
  info.macroRunning = RunState.MacroRunning;
  info.nobodyToAsk = NobodyToAsk();
  info.quietCalculation = Calc.QuietCalculation;
  info.uncertaintyMode = Calc.UncertaintyMode;
  info.minMaxMode = Calc.MinMaxMode;
  info.currentRun = Calc.CurrentRun;
  return info;
}

void InstallProgressSource(ProgressSource* source) { installedSource = source; }

void InstallDefaultProgressSource(ProgressSource* source) {
  defaultSource = source != nullptr ? source : &emptySource;
}

ProgressSource& TheProgressSource() {
  return installedSource != nullptr ? *installedSource : *defaultSource;
}

void InstallProgressViewFactory(ProgressViewFactory factory) { viewFactory = std::move(factory); }

std::string ProgressSummaryText(int32_t equationCount, int32_t blockCount, bool anySolvedBeforeBlocks) {
  const int32_t blocks = blockCount + (anySolvedBeforeBlocks ? 1 : 0);
  std::string text = std::to_string(equationCount) + (equationCount == 1 ? " equation in " : " equations in ");
  text += std::to_string(blocks) + " block" + (blocks >= 2 ? "s" : " ");
  return text;
}

std::string ProgressSecondsText(int32_t elapsedTicks) {
  std::string digits = std::to_string(elapsedTicks > 0 ? elapsedTicks / 100 : 0);
  digits.insert(digits.size() - 1, 1, Numbers.DecimalSeparator);
  return digits + " sec";
}

CalcProgress::CalcProgress(ProgressSource& source) : source_(source) {}

CalcProgress::~CalcProgress() = default;

void CalcProgress::FormCreate() {
  ProgressInfoRec info = source_.Gather();
  texts_.gridRows.clear();
  if (info.minMaxMode) {
    texts_.gridKind = ProgressGridKind::MinMax;
    texts_.gridTitle1 = "Independent Variable";
    texts_.gridTitle2 = "Value";
    texts_.gridRows = info.minMaxRows;
  } else if (!info.integrationRows.empty()) {
    texts_.gridKind = ProgressGridKind::Integration;
    texts_.gridTitle1 = "Integration Variable";
    texts_.gridTitle2 = "Value";
    texts_.gridRows = info.integrationRows;
  } else {
    texts_.gridKind = ProgressGridKind::None;
  }
}

void CalcProgress::FormActivate() {
  ProgressInfoRec info = source_.Gather();
  texts_.boxHidden = info.silentMode;
  Activated = true;
  Continued = false;
  Waiting = false;
  Completed = false;
  texts_.continueShown = false;
  ThePlatform().SetBusyCursor(true);
  ProgressTimes.ProgressTick = ThePlatform().TickCount();
  source_.ResetIteration();
  texts_.summaryShown = false;
  SavedCaption.clear();
  texts_.minMaxLabels = info.minMaxMode;
  if (info.minMaxMode) {
    texts_.minMaxVar = info.objectiveName + " = ";
    SavedCaption = (info.minMaxSign >= 0 ? "Minimization of " : "Maximization of ") + info.objectiveName;
    texts_.caption = SavedCaption;
  }
  Present();
}

void CalcProgress::Draw() {
  if (drawing_) return;
  ProgressInfoRec info = source_.Gather();
  if (info.silentMode) return;
  Now = ThePlatform().TickCount();
  if (!(TicksBetween(ProgressTimes.LastDisplayTick, Now) > kProgressRedrawMs || Waiting ||
        ProgressTimes.ProgressTick == ProgressTimes.LastDisplayTick))
    return;
  if (!Activated) {
    if (view_) view_->BringToFront();
    Activated = true;
    ThePlatform().SetBusyCursor(true);
  }
  // Keeps the windows painted and lets an Abort click through.
  drawing_ = true;
  ThePlatform().ProcessPendingEvents();
  drawing_ = false;
  info = source_.Gather();
  if (info.currentRun > 0) {
    texts_.caption = (info.minMaxMode ? SavedCaption + " in Run " : std::string("Calculation progress in Run ")) +
                     std::to_string(info.currentRun);
  }
  const bool ctrlHeld = CtrlKeyDown();
  if (info.onlyMainProgram) texts_.subProgram.clear();
  else if (info.currentIsMain || ctrlHeld) texts_.subProgram = "Main program";
  else texts_.subProgram = info.moduleName;
  if (Completed) Now = ProgressTimes.CalcFinishTick;
  ProgressTimes.LastDisplayTick = Now;
  if (info.minMaxMode) {
    texts_.funcCallsV = std::to_string(info.minMaxCalls) + " ";
    texts_.gridRows = info.minMaxRows;
    texts_.minMaxVal = info.minMaxBestText.empty() ? std::string() : info.minMaxBestText + " ";
  } else {
    if (!info.integrationRows.empty()) texts_.gridRows = info.integrationRows;
    const IterationRec& record = ctrlHeld ? info.main : info.current;
    texts_.blockV = std::to_string(record.currentBlock) + "   ";
    texts_.labelRight = std::to_string(record.iteration);
    texts_.residualV = ProgressExponentialText(record.largestResidual) + " ";
    texts_.varChangeV = ProgressExponentialText(record.largestChange) + " ";
  }
  texts_.seconds = ProgressSecondsText(TicksBetween(ProgressTimes.ProgressTick, Now));
  if (Completed) texts_.caption = "Calculations Completed";
  Present();
}

void CalcProgress::WaitEvent() {
  Waiting = true;
  ProgressTimes.CalcFinishTick = ThePlatform().TickCount();
  ProgressTimes.CalcFinishNoted = true;
  Draw();
  ProgressInfoRec info = source_.Gather();
  // Without the Continue button nobody could end the wait, so only a box that
  // shows it waits: never in a silent run, a macro, a served command or a
  // quiet calculation.
  const bool showsContinue =
      !(info.silentMode || info.served || info.macroRunning || info.nobodyToAsk || info.quietCalculation);
  if (showsContinue) {
    texts_.continueShown = true;
    texts_.summary = ProgressSummaryText(info.equationCount, info.blockCount, info.anySolvedBeforeBlocks);
    if (info.minMaxMode) texts_.summary += " - " + std::to_string(info.minMaxCalls) + " iterations";
    texts_.summaryShown = true;
    Present();
    if (view_) {
      view_->BringToFront();
      view_->FocusContinue();
    }
    ThePlatform().SetBusyCursor(false);
    ThePlatform().ProcessPendingEvents();
    Continued = false;
    if (!info.uncertaintyMode) {
      const uint32_t start = ThePlatform().TickCount();
      for (;;) {
        const int32_t waited = TicksBetween(start, ThePlatform().TickCount());
        if (Continued || CancelFlag || waited >= static_cast<int32_t>(kProgressWaitMs)) break;
        ThePlatform().WaitForEvents(static_cast<uint32_t>(kProgressWaitMs - waited));
      }
    }
  }
  Waiting = false;
}

void CalcProgress::AbortClick() { CancelFlag = true; }

void CalcProgress::SetCaption(const std::string& caption) {
  texts_.caption = caption;
  Present();
}

void CalcProgress::SetHidden(bool hidden) {
  texts_.boxHidden = hidden || source_.Gather().silentMode;
  Present();
}

void CalcProgress::Present() {
  if (view_) view_->Present(texts_);
}

void BeginCalcProgress() {
  activeBox.reset();
  activeBox = std::make_unique<CalcProgress>(TheProgressSource());
  if (viewFactory) activeBox->SetView(viewFactory(*activeBox));
  activeBox->FormCreate();
  activeBox->FormActivate();
}

void ReportProgress() {
  // A silent run's box never draws; a served command's does.
  if (!activeBox || (RunState.SilentMode && !RunState.DDEMode)) return;
  // Draw gathers the whole problem before it looks at the clock; a solve of
  // many small blocks reports far more often than the box may redraw.
  const int32_t sinceDrawn = TicksBetween(ProgressTimes.LastDisplayTick, ThePlatform().TickCount());
  if (sinceDrawn <= kProgressRedrawMs && !activeBox->Waiting &&
      ProgressTimes.ProgressTick != ProgressTimes.LastDisplayTick)
    return;
  activeBox->Draw();
}

void CompleteCalcProgress() {
  if (!activeBox) return;
  activeBox->Completed = true;
  activeBox->WaitEvent();
}

void EndCalcProgress() {
  activeBox.reset();
  ThePlatform().SetBusyCursor(false);
}

CalcProgress* ActiveCalcProgress() { return activeBox.get(); }

CalculationSpan::CalculationSpan() { ++calculationDepth; }

CalculationSpan::~CalculationSpan() {
  if (--calculationDepth == 0 && FoundationHooks.CalculationEndHook != nullptr) FoundationHooks.CalculationEndHook();
}

int32_t AskWithProgressHidden(const std::string& question, int32_t kind) {
  CalcProgress* box = ActiveCalcProgress();
  if (box != nullptr) box->SetHidden(true);
  ThePlatform().SetBusyCursor(false);
  const int32_t answer = ShowMessageKind(question, kind, true);
  if (answer == kButtonOk) {
    if (box != nullptr) box->SetHidden(false);
    ThePlatform().SetBusyCursor(true);
  }
  return answer;
}

uint32_t CalculationMilliseconds() {
  return (ProgressTimes.CalcFinishNoted ? ProgressTimes.CalcFinishTick : ThePlatform().TickCount()) -
         ProgressTimes.CalcStartTick;
}
