// A platform that a test drives: it records every box, beep and request, and
// answers from queues the test fills. Its clock stands still until the test
// moves it, so timing rules can be checked exactly.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Platform.h"

struct ShownBoxRec {
  std::string text;
  int32_t kind = 0;
  int32_t helpContextId = 0;
  int32_t answer = 0;
};

class ScriptPlatform : public Platform {
 public:
  // Installs itself on construction and restores the headless stand-in when
  // destroyed, so a test fixture holds one as a member.
  ScriptPlatform();
  ~ScriptPlatform() override;
  ScriptPlatform(const ScriptPlatform&) = delete;
  ScriptPlatform& operator=(const ScriptPlatform&) = delete;

  // What the next boxes answer; when the queue is empty a box takes its first
  // button (OK, or Yes for the question kinds).
  void QueueAnswer(int32_t button) { answers.push_back(button); }
  void QueueKeyMessage(bool keyDown, bool isEscape) { keyMessages.push_back({true, keyDown, isEscape}); }
  void AdvanceClock(uint32_t milliseconds) { clock += milliseconds; }

  int32_t ShowMessageBox(const std::string& text, int32_t kind, int32_t helpContextId) override;
  void ProcessPendingEvents() override { ++eventPumps; }
  // Nobody acts while the script waits, so the whole wait passes at once.
  void WaitForEvents(uint32_t maxMilliseconds) override {
    ++eventPumps;
    clock += maxMilliseconds;
  }
  // A clock that moves TickStep at every look lets time pass in a long
  // calculation as it would on a real one.
  uint32_t TickCount() override { return clock += tickStep; }
  bool KeyIsDown(PlatformKey key) override;
  KeyMessageRec TakeKeyMessage() override;
  void MessageBeep(uint32_t soundType) override { beeps.push_back(soundType); }
  void ShowStatusNote(const std::string& text) override { statusNotes.push_back(text); }
  void SetBusyCursor(bool busy) override {
    busyCursor = busy;
    alternateBusyCursor = false;
  }
  void ShowAlternateBusyCursor() override {
    busyCursor = true;
    alternateBusyCursor = true;
  }
  std::string ClipboardText() override { return clipboard; }
  void SetClipboardText(const std::string& text) override { clipboard = text; }
  bool OpenByAssociation(const std::filesystem::path& file) override;
  int32_t StartProgram(const std::string& commandLine, bool wait) override;
  void OpenHelpTopic(int32_t helpContextId) override { helpTopics.push_back(helpContextId); }
  char LocaleDecimalSeparator() override { return decimalSeparator; }
  std::string LocaleLanguage() override { return localeLanguage; }
  // Takes no more than DiskRoom bytes in all, then fails as a full disk does.
  long WriteFileBlock(int descriptor, const char* data, size_t size) override;
  uint64_t AvailableMemory() override {
    return memoryRoom < 0 ? Platform::AvailableMemory() : static_cast<uint64_t>(memoryRoom);
  }

  // The record and the script, open to the test.
  std::vector<ShownBoxRec> boxes;
  std::deque<int32_t> answers;
  std::deque<KeyMessageRec> keyMessages;
  std::vector<uint32_t> beeps;
  std::vector<std::string> statusNotes;
  std::vector<int32_t> helpTopics;
  std::vector<std::filesystem::path> openedFiles;
  std::vector<std::string> startedPrograms;
  int32_t keyPolls = 0;  // calls of TakeKeyMessage
  int32_t eventPumps = 0;
  uint32_t clock = 100000;
  uint32_t tickStep = 0;
  bool escDown = false;
  bool ctrlDown = false;
  bool shiftDown = false;
  bool altDown = false;
  bool busyCursor = false;
  bool alternateBusyCursor = false;  // the busy cursor is the alternate one
  char decimalSeparator = '.';
  std::string localeLanguage = "EN";
  std::string clipboard;
  int32_t programExitStatus = 0;
  long long diskRoom = -1;  // bytes the disk still takes; -1 without end
  long long memoryRoom = -1;  // bytes of memory still to be had; -1: the machine's
};
