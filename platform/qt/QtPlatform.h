// The platform over Qt: real message boxes, the event loop, the clock, the
// keyboard, the clipboard and the desktop.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <deque>
#include <functional>

#include "platform/Platform.h"

class QtPlatform : public QObject, public Platform {
  Q_OBJECT
 public:
  QtPlatform();
  ~QtPlatform() override;

  int32_t ShowMessageBox(const std::string& text, int32_t kind, int32_t helpContextId) override;
  void ProcessPendingEvents() override;
  void WaitForEvents(uint32_t maxMilliseconds) override;
  uint32_t TickCount() override;
  bool KeyIsDown(PlatformKey key) override;
  KeyMessageRec TakeKeyMessage() override;
  void MessageBeep(uint32_t soundType) override;
  void ShowStatusNote(const std::string& text) override;
  void SetBusyCursor(bool busy) override;
  void ShowAlternateBusyCursor() override;
  std::string ClipboardText() override;
  void SetClipboardText(const std::string& text) override;
  bool OpenByAssociation(const std::filesystem::path& file) override;
  int32_t StartProgram(const std::string& commandLine, bool wait) override;
  void OpenHelpTopic(int32_t helpContextId) override;
  char LocaleDecimalSeparator() override;

  // What OpenHelpTopic calls: the help window, which the frame installs once
  // it exists.
  void SetHelpTopicOpener(std::function<void(int32_t)> opener) { helpTopicOpener_ = std::move(opener); }

 protected:
  // Watches the keyboard so that KeyIsDown and TakeKeyMessage answer as the
  // thread's own key state would.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QElapsedTimer clock_;
  bool escDown_ = false;
  // Keys that arrived while a long operation let the events through; the
  // abort poll takes them one by one. Keys typed at other times never count.
  std::deque<KeyMessageRec> keyMessages_;
  int32_t pumpDepth_ = 0;
  bool busy_ = false;
  bool alternate_ = false;
  std::function<void(int32_t)> helpTopicOpener_;
};

// The top-level widget a key event is for: the widget's own window, or the
// widget behind a QWindow (the system hands keys to the QWindow first).
QWidget* KeyWindowOf(QObject* receiver);

// The property that marks a dialog whose Esc stops the running calculation
// (the progress box) instead of answering the dialog itself.
inline constexpr const char* kStopsCalculationProperty = "zolEscStopsCalculation";

// Whether Esc sent to Receiver answers a box or dialog (as its Cancel, No or
// OK) rather than stopping a calculation.
bool EscAnswersDialog(QObject* receiver);

// Text conversions at the boundary between ZOL (Windows-1252) and Qt.
QString FromZolText(const std::string& text);
std::string ToZolText(const QString& text, bool* lossless = nullptr);
// Text typed into a widget, as ZOL text. A character that ZOL's text cannot
// keep is refused where it is typed, never changed into another: false then,
// after the beep and the status note that tell the user so.
bool TakeTypedText(const QString& typed, std::string& text);
// Text in the Symbol face as the Unicode characters it shows.
QString FromSymbolText(const std::string& text);
