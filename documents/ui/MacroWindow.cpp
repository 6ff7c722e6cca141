#include "documents/ui/MacroWindow.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "frame/ChildWindows.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"

namespace {


}  // namespace

TMacroWindow::TMacroWindow(QWidget* parent) : TGForm(kMacroWindowTag, parent) {
  setObjectName(QStringLiteral("MacroWindow"));
  setProperty("helpTopic", kHelpMacroWindow);
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  auto* client = new QWidget(this);
  MacroMemo = new QPlainTextEdit(client);
  MacroMemo->setObjectName(QStringLiteral("MacroMemo"));
  MacroMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  MacroMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  PlayB = new QPushButton(QStringLiteral("Play"), client);
  PlayB->setObjectName(QStringLiteral("PlayB"));
  HelpB = new QPushButton(QStringLiteral("Help"), client);
  HelpB->setObjectName(QStringLiteral("HelpB"));
  connect(PlayB, &QPushButton::clicked, this, [this] { PlayBClick(); });
  connect(HelpB, &QPushButton::clicked, this, [this] { HelpButtonClick(); });
  setWidget(client);
  MacroWindow = this;
  InstallMacroWindowLines(this);
}

TMacroWindow::~TMacroWindow() {
  StopMacroRecording();
  if (&TheMacroWindowLines() == this) InstallMacroWindowLines(nullptr);
  if (MacroWindow == this) MacroWindow = nullptr;
}

void TMacroWindow::PlayBClick() { PlayMacroWindow(); }

void TMacroWindow::HelpButtonClick() { ThePlatform().OpenHelpTopic(kHelpMacroWindow); }

void TMacroWindow::FormResize() {
  QWidget* client = widget();
  if (client == nullptr) return;
  const int width = client->width();
  const int height = client->height();
  const int buttonWidth = PlayB->sizeHint().width();
  const int buttonHeight = PlayB->sizeHint().height();
  const int left = width - buttonWidth - 10;
  const int top = (height - buttonHeight) / 4;
  PlayB->setGeometry(left, top, buttonWidth, buttonHeight);
  HelpB->setGeometry(left, top + 40, buttonWidth, buttonHeight);
  MacroMemo->setGeometry(0, 0, std::max(width - buttonWidth - 20, 0), height);
}

void TMacroWindow::resizeEvent(QResizeEvent* event) {
  TGForm::resizeEvent(event);
  FormResize();
}

void TMacroWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  deleteLater();
}

int32_t TMacroWindow::LineCount() {
  // An empty memo has no lines, and a final line end opens none.
  const QString text = MacroMemo->toPlainText();
  if (text.isEmpty()) return 0;
  const int32_t blocks = MacroMemo->document()->blockCount();
  return text.endsWith(QLatin1Char('\n')) ? blocks - 1 : blocks;
}

std::string TMacroWindow::Line(int32_t index) {
  if (index < 0 || index >= LineCount()) return {};
  return ToZolText(MacroMemo->document()->findBlockByNumber(index).text());
}

void TMacroWindow::SetLines(const std::vector<std::string>& lines) {
  QStringList list;
  for (const std::string& line : lines) list << FromZolText(line);
  MacroMemo->setPlainText(list.join(QLatin1Char('\n')));
  MacroMemo->document()->setModified(false);
}

void TMacroWindow::AppendLine(const std::string& line) {
  const int32_t count = LineCount();
  QTextCursor cursor(MacroMemo->document());
  cursor.movePosition(QTextCursor::End);
  // After a last line without its line end the new line starts a line of its own.
  if (count > 0 && !MacroMemo->toPlainText().endsWith(QLatin1Char('\n'))) cursor.insertText(QStringLiteral("\n"));
  cursor.insertText(FromZolText(line));
  MacroMemo->setTextCursor(cursor);
  MacroMemo->ensureCursorVisible();
  MacroMemo->document()->setModified(true);
}

bool TMacroWindow::Modified() { return MacroMemo->document()->isModified(); }

void TMacroWindow::SelectLine(int32_t index) {
  const QTextBlock block = MacroMemo->document()->findBlockByNumber(index);
  if (!block.isValid()) return;
  QTextCursor cursor(block);
  cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  MacroMemo->setTextCursor(cursor);
  MacroMemo->ensureCursorVisible();
}
