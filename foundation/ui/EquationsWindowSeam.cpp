#include "foundation/ui/EquationsWindowSeam.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>

#include "foundation/ui/GForm.h"

namespace {

class PlainEquationsWindow : public TGForm {
 public:
  PlainEquationsWindow() : TGForm(kEquationsTag) {
    setObjectName(QStringLiteral("EquationForm"));
    setWindowTitle(QStringLiteral("Equations Window"));
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("Editor"));
    setWidget(editor_);
    resize(640, 420);
  }

  bool HasSelection() const override { return editor_->textCursor().hasSelection(); }
  bool PasteAvailable() const override { return !QApplication::clipboard()->text().isEmpty(); }
  bool DoEditCommand(EditCommand command) override {
    switch (command) {
      case EditCommand::Undo: editor_->undo(); break;
      case EditCommand::Cut: editor_->cut(); break;
      case EditCommand::Copy: editor_->copy(); break;
      case EditCommand::Paste: editor_->paste(); break;
      case EditCommand::Delete: editor_->textCursor().removeSelectedText(); break;
      case EditCommand::SelectAll: editor_->selectAll(); break;
    }
    return true;
  }

 private:
  QPlainTextEdit* editor_;
};

}  // namespace

TGForm* CreateEquationsWindow() { return new PlainEquationsWindow; }
