#include "frame/ui/Startup.h"

#include <QApplication>
#include <QMdiArea>
#include <QToolBar>
#include <cstdio>
#include <cstdlib>

#include "documents/CommandLineMacro.h"
#include "foundation/BinaryIO.h"
#include "foundation/ErrorStream.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/Preferences.h"
#include "foundation/PrivateFolder.h"
#include "foundation/UserAbort.h"
#include "frame/CommandServer.h"
#include "frame/DocumentCommands.h"
#include "frame/MainWindowState.h"
#include "frame/ResetProblemData.h"
#include "frame/StartupArguments.h"
#include "frame/UserLibraries.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "frame/ui/StartupDialogs.h"
#include "language/CompileDriver.h"
#include "language/CompileState.h"

namespace {

// The document opens as File > Open opens it. One that could not be read is
// reported; the start-up goes on with an empty document. True when the
// document was read: its own compile took the place of the start-up's.
bool OpenStartupDocument(const std::filesystem::path& file) {
  if (OpenFileName(file)) return true;
  ShowReadError();
  return false;
}

// The command server's socket beside the copy's locks, in a folder only this
// user may enter, under a name that no running copy holds.
std::unique_ptr<TCommandServer> StartCommandServer(SecondCopyGuard& guard, const std::string& refusal, bool& failed) {
  if (!refusal.empty()) {
    // Another user could read the commands sent to this copy or send his own.
    std::fprintf(stderr, "ZOL: %s: no other program can drive this copy.\n", refusal.c_str());
    return nullptr;
  }
  // Test programs that drive a copy on a loaded machine move the busy limit
  // out of reach of their calculations, which may then outlast ten seconds
  // without being about the busy answer at all.
  if (const char* busyAfter = std::getenv("ZOL_SERVER_BUSY_AFTER_MS"); busyAfter != nullptr && *busyAfter != 0) {
    char* end = nullptr;
    const long long milliseconds = std::strtoll(busyAfter, &end, 10);
    if (*end == 0 && milliseconds > 0) ServerState.BusyAfter = std::chrono::milliseconds(milliseconds);
  }
  // A name whose lock is free can still be served by a running copy (its
  // lock file went with a folder cleaned away before that copy made it
  // again): the next free name is taken instead. Each name tried stays held,
  // so the next claim moves on.
  // Out of descriptors or memory from its start, a copy would serve nobody,
  // and a program waiting to drive it would wait for ever: it says why and
  // ends.
  auto endFor = [&failed](const std::filesystem::path& file, int error) {
    ErrParam[1] = IOErrorNumberText(IOResultFromErrno(error));
    std::fprintf(stderr, "ZOL: %s: %s: no other program can drive this copy.\n", file.string().c_str(),
                 GetMessageText(kMsgUnexpectedIOError).c_str());
    failed = true;
    return std::unique_ptr<TCommandServer>();
  };
  for (;;) {
    const std::string name = guard.ClaimServerName();
    if (name.empty()) {
      if (TCommandServer::ResourcesRanOut(guard.ClaimFailure())) return endFor(NamedLockFolder(), guard.ClaimFailure());
      break;
    }
    auto server = std::make_unique<TCommandServer>(ServeCommandLine, ClassifyCommandLine, nullptr, RefuseCommandLine);
    const std::filesystem::path socket = NamedLockFolder() / name;
    if (!server->Listen(QString::fromStdString(socket.string()))) {
      if (server->Exhausted() == 0) continue;
      return endFor(socket, server->Exhausted());
    }
    server->OnEachLook([&guard] { guard.Renew(); });
    return server;
  }
  // A copy that nobody can drive says so, rather than leave a driving
  // program looking for a socket that never comes.
  std::fprintf(stderr, "ZOL: no command server name in %s is free: no other program can drive this copy.\n",
               NamedLockFolder().string().c_str());
  return nullptr;
}

}  // namespace

ProgramRec StartProgram(const std::vector<std::string>& arguments, bool waitInStartupBox) {
  ProgramRec program;
  const StartupArgumentsRec options = ParseStartupArguments(arguments);
  // A macro run is silent from its first step on: a box raised while the
  // program starts (defaults, units, user libraries) would wait for nobody.
  const bool silent = !options.macroFile.empty();
  RunState.SilentMode = silent;
  ForgetStreamErrors();
  const bool nobodyToAsk = silent || RunState.UnattendedRun;

  // Step 1: another running copy. A run without a person has nobody to ask:
  // it starts, as a copy of its own number.
  std::string refusal;
  const bool privateFolder = MakePrivateFolder(NamedLockFolder(), refusal);
  program.guard = std::make_unique<SecondCopyGuard>(privateFolder ? NamedLockFolder() : std::filesystem::path());
  const bool start = program.guard->CheckOtherInstances(options.multipleCopies, [nobodyToAsk](bool& dontAskAgain) {
    if (nobodyToAsk) return true;
    TWarnMultCopy question;
    return question.Ask(dontAskAgain);
  });
  if (!start) {
    program.ended = true;
    return program;
  }

  // Steps 2 to 6: the main window and its windows.
  RunState.DistributableMode = false;
  for (auto& slot : Children.ChildWindows) slot = nullptr;
  program.mainWindow = std::make_unique<TZOL_D>();
  TZOL_D& main = *program.mainWindow;
  if (!main.Initialized) {
    program.ended = true;
    program.status = 1;
    return program;
  }
  RunState.MacroRunning = false;
  RunState.DDEMode = false;

  // Steps 7 and 8: a macro file runs without a window; "/HIDE" starts
  // minimised.
  const bool hideStart = options.hideStart;
  if (!silent && !hideStart) main.show();
  else if (hideStart) main.showMinimized();

  // Steps 10 and 11: the start-up box while the user libraries load.
  if (Preferences.SpeedBarHidden != 0 || RunState.DistributableMode) main.Speedbar()->hide();
  // A distributable program loads the libraries shipped in its own USERLIB
  // folder like any other copy.
  const bool distributable = RunState.DistributableMode;
  RunState.DistributableMode = false;
  ReadExternals();
  RunState.DistributableMode = distributable;
  if (!silent) {
    TAboutBox box(&main);
    box.show();
    QApplication::processEvents();
    if (!hideStart && waitInStartupBox && !RunState.UnattendedRun) box.WaitEvent();
  }

  // Step 12.
  if (RunState.DistributableMode) main.ShowStartupMessage();

  // Step 13: an empty problem.
  ClearAll();
  TEquationForm* equations = EquationForm();
  if (equations != nullptr) {
    equations->FormResize();
    equations->Memo->ResetEditor();
  }

  // Step 14: the Equations window in front with the caret at the start.
  if (!silent && equations != nullptr) {
    equations->Show();
    if (equations->mdiArea() != nullptr) equations->mdiArea()->setActiveSubWindow(equations);
    equations->Memo->setFocus();
    equations->Memo->SetSelection(0, 0);
    equations->Memo->viewport()->update();
  }

  // Steps 15 to 17: the document of the command line, or, when nothing but
  // "/MULT" is given, the start-up document unless Shift or Esc is held.
  RunState.DocumentSaved = true;
  if (!silent && !RunState.DistributableMode) {
    bool failed = false;
    program.commandServer = StartCommandServer(*program.guard, refusal, failed);
    if (failed) {
      program.ended = true;
      program.status = 1;
      return program;
    }
  }
  {
    // The compile pumps events line by line: a served line arriving meanwhile
    // waits as during any calculation, rather than running inside the compile
    // and changing the problem under it.
    CalculationScope compiling;
    bool opened = false;
    if (!silent && !hideStart && !RunState.DistributableMode && !options.document.empty()) {
      opened = OpenStartupDocument(std::filesystem::path(options.document));
    } else if (options.document.empty() && !silent && !hideStart && !RunState.DistributableMode && !ShiftKeyDown() &&
               !EscKeyDown()) {
      std::filesystem::path hello;
      if (FindFileOnPath(Program.ProgramDir / "HELLO.ZOL", &hello)) opened = OpenStartupDocument(hello);
    }

    // Step 18: the start-up compile solves what has one unknown. An opened
    // document was compiled as it opened, keeping its solution, which a second
    // compile here would drop.
    if (!opened && !CtrlKeyDown()) {
      ErrCode = 0;
      RelaxedChecksScope relaxed;
      CompileIfNeeded(true);
    }
  }

  // Step 19.
  if (equations != nullptr && Children.ActiveChild == equations) equations->Memo->setFocus();

  // Step 20: a macro run from the command line ends the program.
  if (silent) {
    // An error reported while the program started (a library it could not
    // load, a units table it could not read) fails the job like one of its
    // own lines.
    const bool startupFailed = StreamErrorsWritten();
    program.status = RunCommandLineMacro(std::filesystem::path(options.macroFile));
    if (startupFailed) program.status = 1;
    program.ended = true;
    return program;
  }

  // Step 21: a distributable program opens the embedded document asked for.
  if (RunState.DistributableMode) main.OpenEmbeddedItem(options.optionIndex);

  // Step 22.
  if (equations != nullptr) equations->Memo->document()->clearUndoRedoStacks();
  return program;
}
