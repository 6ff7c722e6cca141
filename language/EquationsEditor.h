// What the compile driver asks of the Equations window's editor. The window
// installs its editor at start-up; until then a plain text with no view
// stands in (tests and the benchmark fill it).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class EquationsEditor {
 public:
  virtual ~EquationsEditor() = default;

  // The whole text as Windows-1252 bytes, every line ending in CR LF.
  virtual std::string Text() = 0;

  // Before the text is read: remember the first visible line, the selection
  // and both scroll positions.
  virtual void SaveView() {}
  // While the compile reads the text: with Freeze, stop repainting; put the
  // caret at the end, hide the selection and the editor, make the whole text
  // plain black (comments are coloured again as they are met).
  virtual void BeginCompile(bool freeze) {}
  // After the line loop: show the selection again; with Unfreeze, repaint
  // and show the editor.
  virtual void EndCompile(bool unfreeze) {}
  // After a compile without error: the remembered selection and scroll
  // position come back; the editor is focused when its window is active.
  virtual void RestoreView() {}

  // Gives the comment from offset Start - 1 to Finish (its delimiters) the
  // colour and style of comment type Kind + 1.
  virtual void ColorRange(int32_t start, int32_t finish, int32_t kind) {}

  // Error display: brings the Equations window forward, repaints and shows
  // the editor, focuses it and selects Start .. Finish (offsets, Finish
  // excluded) scrolled to the middle of the window.
  virtual void ShowRange(int32_t start, int32_t finish) {}
  // Shows the selection again (the compile hid it).
  virtual void ShowSelection() {}
  // Gives the focus back to the Equations window after a message box.
  virtual void Focus() {}

  // Replaces the first occurrence of Old in the text by Replacement.
  virtual void ReplaceFirst(const std::string& old, const std::string& replacement) {}
  // Replaces Length characters from offset Start (in Text()'s bytes) by
  // Replacement, as one step the user can undo.
  virtual void ReplaceRange(int32_t start, int32_t length, const std::string& replacement) {}
  // The caret (selection start) as an offset in Text(), and the selected text.
  virtual int32_t SelectionStart() { return 0; }
  virtual std::string SelectedText() { return {}; }
};

// A text without a window: what the driver reads when no editor is installed.
class PlainEquationsEditor : public EquationsEditor {
 public:
  std::string Text() override { return text; }
  void ReplaceFirst(const std::string& old, const std::string& replacement) override;
  void ReplaceRange(int32_t start, int32_t length, const std::string& replacement) override;
  int32_t SelectionStart() override { return selectionStart; }
  std::string SelectedText() override { return selectedText; }

  std::string text;
  int32_t selectionStart = 0;
  std::string selectedText;
};

// The editor in force; a PlainEquationsEditor with no text until one is installed.
EquationsEditor& TheEquationsEditor();
// Installs Editor (not owned; nullptr restores the plain stand-in).
void InstallEquationsEditor(EquationsEditor* editor);

