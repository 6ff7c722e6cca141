// The child windows of the main window as the rest of the program reaches
// them: eleven slots by kind, and the Tag (slot + 1) that tells a window's kind.
#pragma once

#include <array>
#include <cstdint>

enum ChildSlot : int32_t {
  kEquationsSlot = 0,
  kSolutionSlot = 1,
  kResidualsSlot = 2,
  kParametricSlot = 3,
  kFormattedSlot = 4,
  kLookupSlot = 5,
  kDiagramSlot = 6,
  kArraysSlot = 7,
  kPlotSlot = 8,
  kIntegralSlot = 9,
  kDebugSlot = 10,
};
constexpr int32_t kChildSlotCount = 11;

constexpr int32_t TagOfSlot(int32_t slot) { return slot + 1; }
constexpr int32_t kEquationsTag = TagOfSlot(kEquationsSlot);
constexpr int32_t kSolutionTag = TagOfSlot(kSolutionSlot);
constexpr int32_t kResidualsTag = TagOfSlot(kResidualsSlot);
constexpr int32_t kParametricTag = TagOfSlot(kParametricSlot);
constexpr int32_t kFormattedTag = TagOfSlot(kFormattedSlot);
constexpr int32_t kLookupTag = TagOfSlot(kLookupSlot);
constexpr int32_t kDiagramTag = TagOfSlot(kDiagramSlot);
constexpr int32_t kArraysTag = TagOfSlot(kArraysSlot);
constexpr int32_t kPlotTag = TagOfSlot(kPlotSlot);
constexpr int32_t kIntegralTag = TagOfSlot(kIntegralSlot);
constexpr int32_t kDebugTag = TagOfSlot(kDebugSlot);
constexpr int32_t kMacroWindowTag = 99;

struct EditStateRec;

// The edit commands that the main window hands to the active child window.
enum class EditCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

// What every child window offers the rest of the program. The windows
// themselves are widgets; this is their face towards the core.
class ChildWindowBase {
 public:
  virtual ~ChildWindowBase() = default;

  // The window's kind: its slot + 1, or 99 for the macro window.
  int32_t Tag = 0;
  // True while the program considers the window shown. Hiding goes around
  // the widget library, so its own visibility may disagree.
  bool shown = false;

  virtual void Show() = 0;
  virtual void Hide() = 0;

  // Something is selected that Cut and Copy would take.
  virtual bool HasSelection() const { return false; }
  // The clipboard holds something this window can paste.
  virtual bool PasteAvailable() const { return false; }
  // Adds what the Edit menu's rules read beyond the selection and the
  // clipboard (which the menu takes from the two functions above).
  virtual void FillEditState(EditStateRec& state) const {}
  // Runs an edit command on the window's own content; false when it has none.
  virtual bool DoEditCommand(EditCommand command) { return false; }
};

// The windows register themselves here as they are made and leave as they
// go; a reset empties both, the windows that registered being gone.
struct ChildWindowsRec {
  std::array<ChildWindowBase*, kChildSlotCount> ChildWindows{};
  // The active child window as the last idle turn saw it; nullptr for none.
  ChildWindowBase* ActiveChild = nullptr;
};
inline ChildWindowsRec Children;
// A test still names the slots on their own; it goes once that test is next
// edited.
inline std::array<ChildWindowBase*, kChildSlotCount>& ChildWindows = Children.ChildWindows;

// The Tag of ActiveChild, 0 when there is none.
int32_t ActiveTag();
// Empties every slot whose window is Window (when a window is destroyed).
void ForgetChildWindow(ChildWindowBase* window);

// Hides the window of Slot when it exists and is shown.
void HideSlot(int32_t slot);

// Keeps ActiveChild at none while a message box is up (window events go on
// running meanwhile) and restores it afterwards; the main window installs it
// as MessageBoxHook.
void KeepActiveChildNoneDuringBox(bool boxOpen);
// A message box is up.
bool MessageBoxShowing();
