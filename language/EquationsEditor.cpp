#include "language/EquationsEditor.h"

namespace {

PlainEquationsEditor& StandIn() {
  static PlainEquationsEditor editor;
  return editor;
}

EquationsEditor* installed = nullptr;

}  // namespace

void PlainEquationsEditor::ReplaceFirst(const std::string& old, const std::string& replacement) {
  const size_t at = text.find(old);
  if (at != std::string::npos && !old.empty()) text.replace(at, old.size(), replacement);
}

EquationsEditor& TheEquationsEditor() { return installed ? *installed : StandIn(); }

void InstallEquationsEditor(EquationsEditor* editor) { installed = editor; }
