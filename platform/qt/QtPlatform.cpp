#include "platform/qt/QtPlatform.h"

#include "foundation/TextFiles.h"

#include "platform/qt/FileDialogFolder.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "foundation/DisplayNames.h"
#include "foundation/ErrorStream.h"
#include "foundation/Globals.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"

QString FromZolText(const std::string& text) {
  // The one conversion of ZOL text for the screen, which also gives back the
  // characters of paths that Windows-1252 lacks.
  return QString::fromStdString(Windows1252ToUtf8(text));
}

std::string ToZolText(const QString& text, bool* lossless) {
  QStringEncoder encoder("Windows-1252", QStringConverter::Flag::Stateless);
  QByteArray bytes = encoder.isValid() ? QByteArray(encoder.encode(text)) : text.toLatin1();
  if (lossless != nullptr) *lossless = !encoder.hasError() && FromZolText(bytes.toStdString()) == text;
  return bytes.toStdString();
}

bool TakeTypedText(const QString& typed, std::string& text) {
  bool lossless = true;
  text = ToZolText(typed, &lossless);
  if (lossless) return true;
  ErrorBeep();
  ThePlatform().ShowStatusNote("That character cannot be written in a ZOL document.");
  return false;
}

QString FromSymbolText(const std::string& text) {
  QString shown;
  for (const unsigned char c : text) shown += QString::fromUcs4(std::u32string(1, SymbolFontChar(c)).c_str(), 1);
  return shown;
}

QtPlatform::QtPlatform() {
  clock_.start();
  qApp->installEventFilter(this);
  InstallPlatform(this);
}

QtPlatform::~QtPlatform() {
  if (&ThePlatform() == this) InstallPlatform(nullptr);
}

int32_t QtPlatform::ShowMessageBox(const std::string& text, int32_t kind, int32_t helpContextId) {
  // A run without a person must never wait for a box: the answer is the one
  // that changes least (ShowMessageKind has put the text on the error stream).
  if (RunState.SilentMode || RunState.UnattendedRun) return LeastChangeAnswer(kind);
  QMessageBox box(QApplication::activeWindow());
  box.setText(FromZolText(text));
  switch (kind) {
    case 0: case 3:
      box.setIcon(QMessageBox::Critical);
      box.setWindowTitle(QStringLiteral("Error"));
      break;
    case 2: case 4: case 6:
      box.setIcon(QMessageBox::Warning);
      box.setWindowTitle(QStringLiteral("Warning"));
      break;
    default:
      box.setIcon(QMessageBox::Information);
      box.setWindowTitle(QStringLiteral("Information"));
      break;
  }
  switch (kind) {
    case 2: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case 3: case 5: case 6: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case 7:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::YesToAll);
      box.button(QMessageBox::YesToAll)->setText(QStringLiteral("All"));
      break;
    default: box.setStandardButtons(QMessageBox::Ok); break;
  }
  // Esc answers as the button that changes least, whatever the other buttons.
  switch (kind) {
    case 2: box.setEscapeButton(QMessageBox::Cancel); break;
    case 3: case 5: case 6: case 7: box.setEscapeButton(QMessageBox::No); break;
    default: box.setEscapeButton(QMessageBox::Ok); break;
  }
  if (helpContextId > 0) {
    // The Help button opens the topic and leaves the box up.
    QPushButton* help = box.addButton(QMessageBox::Help);
    help->disconnect();
    connect(help, &QPushButton::clicked, this, [this, helpContextId] { OpenHelpTopic(helpContextId); });
    // F1 in the box asks for the same topic.
    box.setProperty("helpTopic", helpContextId);
  }
  switch (box.exec()) {
    case QMessageBox::Cancel: return kButtonCancel;
    case QMessageBox::Yes: return kButtonYes;
    case QMessageBox::No: return kButtonNo;
    case QMessageBox::YesToAll: return kButtonAll;
    default: return kButtonOk;
  }
}

void QtPlatform::ProcessPendingEvents() {
  ++pumpDepth_;
  QApplication::processEvents();
  --pumpDepth_;
}

void QtPlatform::WaitForEvents(uint32_t maxMilliseconds) {
  // The timer's expiry is itself an event, so the wait ends by then at the latest.
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(static_cast<int>(maxMilliseconds));
  ++pumpDepth_;
  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  --pumpDepth_;
}

uint32_t QtPlatform::TickCount() { return static_cast<uint32_t>(clock_.elapsed()); }

bool QtPlatform::KeyIsDown(PlatformKey key) {
  Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  switch (key) {
    case PlatformKey::Escape: return escDown_;
    case PlatformKey::Control: return modifiers.testFlag(Qt::ControlModifier);
    case PlatformKey::Shift: return modifiers.testFlag(Qt::ShiftModifier);
    case PlatformKey::Alt: return modifiers.testFlag(Qt::AltModifier);
  }
  return false;
}

KeyMessageRec QtPlatform::TakeKeyMessage() {
  if (keyMessages_.empty()) return {};
  KeyMessageRec message = keyMessages_.front();
  keyMessages_.pop_front();
  return message;
}

namespace {

// Every modal dialog passes here as it is shown. One shown while nobody can
// answer it (a job, a run without a display, a command served for another
// program) would wait for ever and hold the server with it: it is closed as
// soon as its own event loop runs, as a Cancel, and the command that opened
// it fails with the reason, which the job's error stream or the client's
// answer carries.
void RefuseUnanswerableDialog(QObject* watched, const QEvent* event) {
  if (event->type() != QEvent::Show || !NobodyToAsk()) return;
  auto* dialog = qobject_cast<QDialog*>(watched);
  if (dialog == nullptr || !dialog->isWindow() || (!dialog->isModal() && dialog->windowModality() == Qt::NonModal))
    return;
  ErrParam[1] = ToZolText(dialog->windowTitle());
  const std::string text = GetMessageText(kMsgNobodyToAnswerDialog);
  WriteToErrorStream(text, StreamSeverity::Error);
  if (ErrCode <= 0) {
    MessageText = text;
    ErrCode = kMsgComposedText;
  }
  QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
}

}  // namespace

bool QtPlatform::eventFilter(QObject* watched, QEvent* event) {
  NoteFileDialogFolder(watched, event);
  RefuseUnanswerableDialog(watched, event);
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    bool down = event->type() == QEvent::KeyPress;
    bool esc = key->key() == Qt::Key_Escape;
    if (esc) escDown_ = down;
    // A box's own keys answer the box; the abort poll must not see them later.
    if (pumpDepth_ == 0 || EscAnswersDialog(watched)) keyMessages_.clear();
    else if (!key->isAutoRepeat() && keyMessages_.size() < 64) keyMessages_.push_back({true, down, esc});
  }
  return QObject::eventFilter(watched, event);
}

QWidget* KeyWindowOf(QObject* receiver) {
  if (auto* widget = qobject_cast<QWidget*>(receiver)) return widget->window();
  auto* window = qobject_cast<QWindow*>(receiver);
  if (window == nullptr) return nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowHandle() == window) return top;
  return nullptr;
}

bool EscAnswersDialog(QObject* receiver) {
  const QWidget* window = KeyWindowOf(receiver);
  return qobject_cast<const QDialog*>(window) != nullptr && !window->property(kStopsCalculationProperty).toBool();
}

void QtPlatform::MessageBeep(uint32_t) { QApplication::beep(); }

void QtPlatform::ShowStatusNote(const std::string& text) {
  constexpr int kNoteMilliseconds = 5000;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<QMainWindow*>(window)) main->statusBar()->showMessage(FromZolText(text), kNoteMilliseconds);
  }
}

void QtPlatform::SetBusyCursor(bool busy) {
  if (busy && busy_ && alternate_) QApplication::changeOverrideCursor(Qt::WaitCursor);
  alternate_ = false;
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  else QApplication::restoreOverrideCursor();
}

void QtPlatform::ShowAlternateBusyCursor() {
  if (busy_) QApplication::changeOverrideCursor(Qt::BusyCursor);
  else QApplication::setOverrideCursor(Qt::BusyCursor);
  busy_ = true;
  alternate_ = true;
}

std::string QtPlatform::ClipboardText() { return ToZolText(QGuiApplication::clipboard()->text()); }

void QtPlatform::SetClipboardText(const std::string& text) {
  QGuiApplication::clipboard()->setText(FromZolText(text));
}

bool QtPlatform::OpenByAssociation(const std::filesystem::path& file) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

int32_t QtPlatform::StartProgram(const std::string& commandLine, bool wait) {
  QStringList words = QProcess::splitCommand(FromZolText(commandLine));
  if (words.isEmpty()) return -1;
  QString program = words.takeFirst();
  if (!wait) return QProcess::startDetached(program, words) ? 0 : -1;
  QProcess process;
  process.start(program, words);
  if (!process.waitForStarted()) return -1;
  process.waitForFinished(-1);
  return process.exitCode();
}

void QtPlatform::OpenHelpTopic(int32_t helpContextId) {
  // A run without a person has no one to read the help.
  if (RunState.SilentMode || RunState.UnattendedRun || !helpTopicOpener_) return;
  helpTopicOpener_(helpContextId);
}

char QtPlatform::LocaleDecimalSeparator() {
  QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 128 ? static_cast<char>(point[0].unicode()) : '?';
}
