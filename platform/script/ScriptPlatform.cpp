#include "platform/script/ScriptPlatform.h"

#include <algorithm>
#include <cerrno>

ScriptPlatform::ScriptPlatform() { InstallPlatform(this); }

ScriptPlatform::~ScriptPlatform() {
  if (&ThePlatform() == this) InstallPlatform(nullptr);
}

int32_t ScriptPlatform::ShowMessageBox(const std::string& text, int32_t kind, int32_t helpContextId) {
  int32_t answer;
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  } else {
    answer = (kind == 3 || kind == 5 || kind == 6 || kind == 7) ? kButtonYes : kButtonOk;
  }
  boxes.push_back({text, kind, helpContextId, answer});
  return answer;
}

bool ScriptPlatform::KeyIsDown(PlatformKey key) {
  switch (key) {
    case PlatformKey::Escape: return escDown;
    case PlatformKey::Control: return ctrlDown;
    case PlatformKey::Shift: return shiftDown;
    case PlatformKey::Alt: return altDown;
  }
  return false;
}

KeyMessageRec ScriptPlatform::TakeKeyMessage() {
  ++keyPolls;
  if (keyMessages.empty()) return {};
  KeyMessageRec message = keyMessages.front();
  keyMessages.pop_front();
  return message;
}

bool ScriptPlatform::OpenByAssociation(const std::filesystem::path& file) {
  openedFiles.push_back(file);
  return true;
}

int32_t ScriptPlatform::StartProgram(const std::string& commandLine, bool wait) {
  startedPrograms.push_back(commandLine);
  return wait ? programExitStatus : 0;
}

long ScriptPlatform::WriteFileBlock(int descriptor, const char* data, size_t size) {
  if (diskRoom < 0) return Platform::WriteFileBlock(descriptor, data, size);
  if (diskRoom == 0) {
    errno = ENOSPC;
    return -1;
  }
  const long written = Platform::WriteFileBlock(descriptor, data, std::min<size_t>(size, diskRoom));
  if (written > 0) diskRoom -= written;
  return written;
}
