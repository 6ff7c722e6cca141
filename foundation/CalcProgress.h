// The calculation-progress box as the calculation sees it. The solver, the
// minimiser and the table solve begin a box, report progress once per step
// and complete it; they never see a window. What the box shows is composed
// here; a view installed by the windows puts it on the screen, and without
// one (tests, runs without a person) the box simply keeps its texts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/Globals.h"

// The iteration record of a problem: the solver writes it, the box shows it.
struct IterationRec {
  int32_t iteration = 1;
  int32_t currentBlock = 0;
  Extended largestResidual = 0;
  Extended largestChange = 0;
};

// One row of the box's grid: an integration variable or an independent
// variable of a min/max search, with its value already in display form. A
// slot not in use is a row with both texts empty.
struct ProgressGridRowRec {
  std::string name;
  std::string value;
};

enum class ProgressGridKind { None, Integration, MinMax };

// What the box reads of the calculation, gathered afresh for every drawing.
struct ProgressInfoRec {
  bool silentMode = false;
  bool macroRunning = false;
  // A served command or another run without a person at the desktop.
  bool nobodyToAsk = false;
  // A command of another program is served: its client cannot click
  // Continue, but the person at the desktop sees the box and can end the
  // calculation with Abort, Esc or the box's close button.
  bool served = false;
  bool quietCalculation = false;
  bool uncertaintyMode = false;
  bool minMaxMode = false;
  int32_t currentRun = 0;
  IterationRec current;  // of the problem being solved
  IterationRec main;     // of the main program
  bool onlyMainProgram = true;  // the problem list holds no module
  bool currentIsMain = true;
  std::string moduleName;       // of the problem being solved
  int32_t equationCount = 0;    // of the problem being solved
  int32_t blockCount = 0;
  bool anySolvedBeforeBlocks = false;  // an equation was solved before the block solve
  std::string objectiveName;
  int32_t minMaxSign = 1;       // +1 minimise, -1 maximise
  std::string minMaxBestText;   // best value in the objective's format; empty while blank
  int32_t minMaxCalls = 0;
  std::vector<ProgressGridRowRec> integrationRows;  // one per integration variable
  std::vector<ProgressGridRowRec> minMaxRows;       // one per independent variable
};

// Where the box gets its information; the solver's side provides it.
class ProgressSource {
 public:
  virtual ~ProgressSource() = default;
  virtual ProgressInfoRec Gather() = 0;
  // The iteration record of the problem being solved := 1, 0, 0, 0.
  virtual void ResetIteration() = 0;
};

// A source that answers with a record its owner fills.
class FixedProgressSource : public ProgressSource {
 public:
  ProgressInfoRec Gather() override { return info; }
  void ResetIteration() override { info.current = IterationRec{}; }
  ProgressInfoRec info;
};

// What the program's run state says of the box: silent, macro or quiet
// runs, uncertainty and min/max modes, the table run.
ProgressInfoRec RunStateProgressInfo();

// Installs Source (not owned; nullptr restores the default source).
void InstallProgressSource(ProgressSource* source);
// The default source (not owned): the frame installs the one that reads the
// problem being solved at start-up.
void InstallDefaultProgressSource(ProgressSource* source);
ProgressSource& TheProgressSource();

// Everything the box shows. The view shows each text in its own label and
// shows or hides the labels as the flags say.
struct ProgressTextsRec {
  std::string caption = "Calculation Progress";
  std::string summary;
  std::string subProgram;
  std::string blockV;
  std::string labelRight;  // the iteration number
  std::string residualV;
  std::string varChangeV;
  std::string seconds;
  std::string minMaxVar;
  std::string minMaxVal;
  std::string funcCallsV;
  ProgressGridKind gridKind = ProgressGridKind::None;
  std::string gridTitle1;
  std::string gridTitle2;
  std::vector<ProgressGridRowRec> gridRows;
  bool minMaxLabels = false;    // objective and calls instead of block, iteration, residual, change
  bool summaryShown = false;
  bool continueShown = false;   // Continue in place of Abort, and the counting labels hidden
  bool boxHidden = false;
};

class CalcProgress;

// The window of a box. It is made for each box and destroyed with it.
class ProgressView {
 public:
  virtual ~ProgressView() = default;
  // The texts changed; the flags say which labels to show.
  virtual void Present(const ProgressTextsRec& texts) = 0;
  virtual void BringToFront() = 0;
  // Continue is the default button; focus it for Enter.
  virtual void FocusContinue() = 0;
};
using ProgressViewFactory = std::function<std::unique_ptr<ProgressView>(CalcProgress& box)>;
// Installs the maker of views (empty: boxes without a window).
void InstallProgressViewFactory(ProgressViewFactory factory);

// Program-wide times of the box, in ticks of the platform's clock.
struct ProgressTimesRec {
  uint32_t ProgressTick = 0;     // the elapsed time counts from here
  uint32_t LastDisplayTick = 0;  // the last drawing
  uint32_t CalcStartTick = 0;    // the calculation started here
  uint32_t CalcFinishTick = 0;   // a finished box shows the time up to here
  bool CalcFinishNoted = false;  // CalcFinishTick belongs to the calculation since CalcStartTick
};
inline ProgressTimesRec ProgressTimes;

// How long the calculation since CalcStartTick took: up to the moment its box
// finished, not up to the user's Continue, or up to now when no box finished.
uint32_t CalculationMilliseconds();

// How long the finished box waits for Continue.
constexpr uint32_t kProgressWaitMs = 10000;
// Drawings closer together than this are skipped.
constexpr int32_t kProgressRedrawMs = 250;

class CalcProgress {
 public:
  explicit CalcProgress(ProgressSource& source);
  ~CalcProgress();
  CalcProgress(const CalcProgress&) = delete;
  CalcProgress& operator=(const CalcProgress&) = delete;

  void SetView(std::unique_ptr<ProgressView> view) { view_ = std::move(view); }

  void FormCreate();
  void FormActivate();
  // Refreshes the texts, at most every kProgressRedrawMs. The window calls
  // it when it is painted, which can happen inside a drawing's own event
  // processing: that call does nothing.
  void Draw();
  void WaitEvent();
  void AbortClick();
  void ContinueClick() { Continued = true; }
  void FormDeactivate() { Activated = false; }

  const ProgressTextsRec& Texts() const { return texts_; }
  // A caption of the calculation's own, until the box sets one again.
  void SetCaption(const std::string& caption);
  // Hides the box while a question stands in front of the calculation, and
  // shows it again afterwards; a silent run's box stays hidden.
  void SetHidden(bool hidden);

  bool Activated = false;
  bool Continued = false;
  bool Waiting = false;
  bool Completed = false;
  bool Integrating = false;  // integration variables are being stepped
  uint32_t Now = 0;
  std::string SavedCaption;

 private:
  void Present();
  ProgressSource& source_;
  std::unique_ptr<ProgressView> view_;
  bool drawing_ = false;
  ProgressTextsRec texts_;
};

// "N equations in B blocks": the box's closing line.
std::string ProgressSummaryText(int32_t equationCount, int32_t blockCount, bool anySolvedBeforeBlocks);
// Elapsed ticks as tenths of a second with the decimal separator: ".5 sec".
std::string ProgressSecondsText(int32_t elapsedTicks);

// ---- The calculation's side ----

// Creates the box of a new calculation and activates it; a box already up is
// replaced.
void BeginCalcProgress();
// One step done: the box redraws when its time has come.
void ReportProgress();
// The calculation has finished: the box shows the summary and waits.
void CompleteCalcProgress();
// Destroys the box.
void EndCalcProgress();
// The box of the running calculation, or nullptr.
CalcProgress* ActiveCalcProgress();
// Marks one calculation for as long as it lives: a solve, a table solve, a
// min/max or an uncertainty propagation, with the filling of the tables it
// leaves. A calculation inside another is part of it. When the outermost
// ends, FoundationHooks.CalculationEndHook runs once, so that every window
// showing values drawn from its results shows the new ones, however the
// calculation was started (a menu, a key, a diagram button, a macro line or
// a served line).
class CalculationSpan {
 public:
  CalculationSpan();
  ~CalculationSpan();
  CalculationSpan(const CalculationSpan&) = delete;
  CalculationSpan& operator=(const CalculationSpan&) = delete;
};

// Asks Question (a box of kind Kind, with beep) that stands in front of the
// running calculation: its box is hidden and the cursor is the ordinary one
// meanwhile. Both come back only when the answer is OK, with which the
// calculation goes on. Returns the answer.
int32_t AskWithProgressHidden(const std::string& question, int32_t kind);
