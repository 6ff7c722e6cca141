// The services of the desktop that the computing core needs: message boxes,
// the event pump, the clock, the keyboard, the beep, the clipboard, starting
// programs and loading shared libraries. The core calls them only through this
// interface; the Qt platform implements it for the program and the scripted
// platform for tests and runs without a person.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Buttons that close a message box, as ShowMessageKind returns them.
enum MessageButton : int32_t {
  kButtonOk = 1,
  kButtonCancel = 2,
  kButtonYes = 6,
  kButtonNo = 7,
  kButtonAll = 8,
};

// The keys whose state the core asks for.
enum class PlatformKey { Escape, Control, Shift, Alt };

// One keyboard message taken from the queue by the abort poll.
struct KeyMessageRec {
  bool present = false;  // false: the queue held no keyboard message
  bool keyDown = false;  // a key-down message (else a key-up)
  bool isEscape = false;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows Text (Windows-1252) in a modal box of one of the eight kinds (0 error
  // OK, 1 information OK, 2 warning OK/Cancel, 3 error Yes/No, 4 warning OK,
  // 5 information Yes/No, 6 warning Yes/No, 7 information Yes/No/All) and
  // returns the button that closed it. A positive HelpContextId adds a Help
  // button that opens that topic without closing the box.
  virtual int32_t ShowMessageBox(const std::string& text, int32_t kind, int32_t helpContextId) = 0;

  // Lets the windows handle what is waiting (repaints, timers, clicks).
  virtual void ProcessPendingEvents() = 0;

  // Handles events as they come, for at most MaxMilliseconds; returns sooner
  // once something was handled. For waits on the user that must not spin.
  virtual void WaitForEvents(uint32_t maxMilliseconds) = 0;

  // Milliseconds of a monotonic counter that wraps like a 32-bit tick count.
  virtual uint32_t TickCount() = 0;

  // Whether the key is down as of the keyboard messages read so far.
  virtual bool KeyIsDown(PlatformKey key) = 0;

  // Removes one keyboard message from the queue without dispatching it.
  virtual KeyMessageRec TakeKeyMessage() = 0;

  // The platform's message beep of the given sound type.
  virtual void MessageBeep(uint32_t soundType) = 0;
  // Shows Text for a few seconds where the main window keeps such notes: a
  // failed search or a refused key says why, since most desktops keep the
  // beep silent.
  virtual void ShowStatusNote(const std::string& text) {}

  // The hourglass while a long calculation runs.
  virtual void SetBusyCursor(bool busy) = 0;

  // The program's second busy cursor, which a long calculation shows now and
  // then so that the user sees the work go on; SetBusyCursor(true) brings the
  // hourglass back. A platform without one keeps the hourglass.
  virtual void ShowAlternateBusyCursor() { SetBusyCursor(true); }

  virtual std::string ClipboardText() = 0;
  virtual void SetClipboardText(const std::string& text) = 0;

  // Opens a file with the desktop's program for its kind; false on failure.
  virtual bool OpenByAssociation(const std::filesystem::path& file) = 0;

  // Starts a program; with Wait, waits for it and returns its exit status,
  // else returns 0 once started. -1 when it could not be started.
  virtual int32_t StartProgram(const std::string& commandLine, bool wait) = 0;

  // Opens a help topic of the program's help.
  virtual void OpenHelpTopic(int32_t helpContextId) = 0;

  // The decimal separator of the user's locale.
  virtual char LocaleDecimalSeparator() = 0;

  // The two-letter language of the user's locale ("EN", "FR", ...).
  virtual std::string LocaleLanguage();

  // Shared libraries of user routines. LoadSharedLibrary is the system's
  // loader alone: nullptr, with the reason in parentheses in Error, when the
  // file cannot be loaded. The program loads through LoadProbedLibrary
  // (foundation/SharedLibraryCheck.h), so that a file the loader cannot
  // survive never reaches it here.
  virtual void* LoadSharedLibrary(const std::filesystem::path& file, std::string& error);
  virtual void* FindLibrarySymbol(void* library, const std::string& name);
  virtual void FreeSharedLibrary(void* library);

  // A lock that the running copies of the program share by its name: a lock
  // file Name in Folder. Every copy that opens it keeps it taken until it
  // closes it or ends, whether or not it was the first. Existed tells whether
  // some other holder had it already. Returns the handle, or -1 (Existed
  // false) when the lock cannot be made.
  virtual int32_t OpenNamedLock(const std::filesystem::path& folder, const std::string& name, bool& existed);
  virtual void CloseNamedLock(int32_t handle);
  // Removes the lock files of Names in Folder that no running copy holds:
  // those of copies that ended, or crashed. One held stays.
  virtual void RemoveUnheldNamedLocks(const std::filesystem::path& folder, const std::vector<std::string>& names);

  // Writes Size bytes of Data to the open file Descriptor as write(2) does:
  // the count written, or -1 with errno set. Every file ZOL saves passes
  // here, so a test can make the disk run full part-way through a save.
  virtual long WriteFileBlock(int descriptor, const char* data, size_t size);

  // Bytes of memory that can still be had without pushing other programs
  // out; the largest value when the system does not tell. Large blocks are
  // measured against it before they are asked for, since the system grants
  // more than it has and ends the program when it is used.
  virtual uint64_t AvailableMemory();
};

// The platform in force. Until one is installed, a headless stand-in answers
// every box with its first button and never reports a key.
Platform& ThePlatform();

// Installs Platform (not owned; nullptr restores the headless stand-in).
void InstallPlatform(Platform* platform);
