#include "language/EquationsEditor.h"

namespace {

PlainEquationsEditor& StandIn() {
  static PlainEquationsEditor editor;
  return editor;
}

EquationsEditor* installedEditor = nullptr;

}  // namespace

void PlainEquationsEditor::ReplaceFirst(const std::string& old, const std::string& replacement) {
  const size_t at = text.find(old);
  if (at != std::string::npos && !old.empty()) text.replace(at, old.size(), replacement);
}

void PlainEquationsEditor::ReplaceRange(int32_t start, int32_t length, const std::string& replacement) {
  if (start < 0 || length < 0 || static_cast<size_t>(start) > text.size()) return;
  text.replace(start, length, replacement);
}

EquationsEditor& TheEquationsEditor() { return installedEditor ? *installedEditor : StandIn(); }

void InstallEquationsEditor(EquationsEditor* editor) { installedEditor = editor; }
