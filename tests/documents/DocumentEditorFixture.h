// The Equations window as the documents fill it, for tests that compile and
// solve what a batch job opened.
#pragma once

#include <string>

#include "language/EquationsEditor.h"
#include "tests/documents/DocumentsFixture.h"

class DocumentEditor : public PlainEquationsEditor {
 public:
  explicit DocumentEditor(ScriptedDocumentWindow& window) : window_(window) {}
  std::string Text() override { return window_.EquationsText(); }

 private:
  ScriptedDocumentWindow& window_;
};
