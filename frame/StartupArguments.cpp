#include "frame/StartupArguments.h"

#include <filesystem>


namespace {

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return text;
}

bool IsDocumentOption(const std::string& upper) {
  return upper.size() == 2 && upper[0] == '/' && upper[1] >= '1' && upper[1] <= '5';
}

bool IsOption(const std::string& argument) {
  const std::string upper = Upper(argument);
  return upper == "/MULT" || upper == "/HIDE" || IsDocumentOption(upper);
}

}  // namespace

int16_t GetOptionIndex(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    const std::string upper = Upper(argument);
    if (IsDocumentOption(upper)) return static_cast<int16_t>(upper[1] - '0');
  }
  return 1;
}

StartupArgumentsRec ParseStartupArguments(const std::vector<std::string>& arguments) {
  StartupArgumentsRec result;
  result.optionIndex = GetOptionIndex(arguments);
  bool fileSeen = false;
  for (const std::string& argument : arguments) {
    const std::string upper = Upper(argument);
    if (upper == "/MULT") result.multipleCopies = true;
    if (upper == "/HIDE") result.hideStart = true;
    if (IsOption(argument) || argument.empty() || fileSeen) continue;
    fileSeen = true;
    const std::string extension = Upper(std::filesystem::path(argument).extension().string()).substr(0, 4);
    if (extension == ".ZMF") result.macroFile = argument;
    else result.document = argument;
  }
  return result;
}
