#include "frame/ui/TextbookMenu.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <system_error>

#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "foundation/UserAbort.h"
#include "frame/DocumentCommands.h"
#include "frame/UserLibraries.h"
#include "frame/ui/AddHelpDlg.h"
#include "platform/Platform.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"

namespace fs = std::filesystem;

namespace {

QPointer<QMainWindow> mainWindow;

const QString kTextbookMenu = QStringLiteral("TextbookMenu");
const QString kTextbookHelp = QStringLiteral("TextbookHelp");

std::string ReadTextbook() {
  std::string text;
  int32_t ioCode = 0;
  ReadTextFile(MainWindowState.TextbookFile, text, ioCode);
  return text;
}

QMenu* HelpMenu() { return mainWindow->findChild<QMenu*>(QStringLiteral("Help1")); }

// The Help menu keeps its own items; the chosen problem's item follows them.
void RemoveTextbookHelp() {
  QMenu* help = HelpMenu();
  if (help == nullptr) return;
  for (QAction* item : help->actions()) {
    if (item->objectName() == kTextbookHelp) {
      help->removeAction(item);
      item->deleteLater();
    }
  }
}

void AddTextbookHelp(const std::string& name, const fs::path& file) {
  QMenu* help = HelpMenu();
  if (help == nullptr) return;
  QAction* separator = help->addSeparator();
  separator->setObjectName(kTextbookHelp);
  QAction* item = help->addAction(FromZolText(GetMessageText(kMsgTextbookHelpFor) + name));
  item->setObjectName(kTextbookHelp);
  QObject::connect(item, &QAction::triggered, [name, file] { ShowHelpWindow(mainWindow, file, name); });
}

void TextBookItemClick(int32_t chapter, const std::string& caption) {
  TIndexDlg dialog(mainWindow, MainWindowState.TextbookFile, chapter, caption);
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen() == nullptr || !CanClear()) return;
  const TextbookProblemRec problem = *dialog.Chosen();
  const fs::path document = TextbookRelativeFile(MainWindowState.TextbookFile, problem.Document);
  std::error_code error;
  if (!fs::exists(document, error)) {
    // The open document stays as it is, under its own name and with its
    // solution: named after the missing file, the next Save would write it
    // there.
    ErrParam[1] = ZolTextFromPath(document);
    ShowMessageKind(GetMessageText(kMsgFileNotFound), kKindWarning, true);
    return;
  }
  RunState.SolutionAvailable = false;
  fs::current_path(document.parent_path(), error);
  if (!OpenFileName(document)) ShowReadError();
  RemoveTextbookHelp();
  if (!problem.Help.empty())
    AddTextbookHelp(problem.Name, TextbookRelativeFile(MainWindowState.TextbookFile, problem.Help));
}

}  // namespace

TIndexDlg::TIndexDlg(QWidget* parent, const fs::path& textbook, int32_t chapter, const std::string& title)
    : QDialog(parent), textbook_(textbook), chapter_(ParseTextbookChapter(ReadTextbook(), chapter)) {
  setObjectName(QStringLiteral("IndexDlg"));
  setProperty("helpTopic", kHelpTextbooks);
  setWindowTitle(FromZolText("Select problem from " + title));
  auto* layout = new QVBoxLayout(this);
  for (const std::string& title : chapter_.Titles) {
    auto* label = new QLabel(FromZolText(title), this);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
  }
  theList_ = new QListWidget(this);
  theList_->setObjectName(QStringLiteral("theList"));
  for (const TextbookProblemRec& problem : chapter_.Problems) theList_->addItem(FromZolText(problem.Name));
  layout->addWidget(theList_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = buttons->button(QDialogButtonBox::Ok);
  ok_->setEnabled(false);
  help_ = buttons->addButton(QStringLiteral("&Help"), QDialogButtonBox::HelpRole);
  help_->setObjectName(QStringLiteral("HelpBtn"));
  help_->setEnabled(false);
  connect(help_, &QPushButton::clicked, this, [this] { HelpBtnClick(); });
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(theList_, &QListWidget::itemClicked, this, [this] { theListClick(); });
  connect(theList_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  if (chapter_.Malformed) {
    ErrParam[1] = ZolTextFromPath(textbook_);
    ShowMessageKind(GetMessageText(kMsgTextbookLineError), kKindError, true);
  }
  if (chapter_.Problems.size() == 1) {
    theList_->setCurrentRow(0);
    theListClick();
  }
}

void TIndexDlg::theListClick() {
  ok_->setEnabled(theList_->currentRow() >= 0);
  helpFile_.clear();
  const TextbookProblemRec* problem = Chosen();
  std::error_code error;
  if (problem != nullptr && !problem->Help.empty()) {
    const fs::path file = TextbookRelativeFile(textbook_, problem->Help);
    if (fs::exists(file, error)) helpFile_ = file;
  }
  help_->setEnabled(!helpFile_.empty());
}

void TIndexDlg::HelpBtnClick() {
  const TextbookProblemRec* problem = Chosen();
  if (problem == nullptr || helpFile_.empty()) return;
  ShowHelpWindow(this, helpFile_, problem->Name);
}

const TextbookProblemRec* TIndexDlg::Chosen() const {
  const int row = theList_->currentRow();
  if (row < 0 || row >= static_cast<int>(chapter_.Problems.size())) return nullptr;
  return &chapter_.Problems[static_cast<size_t>(row)];
}

void InstallTextbookMenu(QMainWindow* window) {
  mainWindow = window;
  MainWindowState.AddTextBookMenuHook = AddTextBookMenu;
}

void LoadTextbook1Click(QWidget* parent) {
  const QString chosen = QFileDialog::getOpenFileName(parent, QStringLiteral("Load Textbook (.TXB) File"), FileDialogStart(),
                                                      QStringLiteral("Textbook file (*.TXB *.txb)"), nullptr,
                                                      QFileDialog::DontUseNativeDialog);
  if (chosen.isEmpty()) return;
  MainWindowState.TextbookFile = fs::path(chosen.toStdString());
  AddSearchDir(MainWindowState.TextbookFile.parent_path());
  AddTextBookMenu();
}

void AddTextBookMenu() {
  if (mainWindow == nullptr) return;
  QMenuBar* bar = mainWindow->menuBar();
  if (QMenu* old = bar->findChild<QMenu*>(kTextbookMenu)) {
    bar->removeAction(old->menuAction());
    old->setObjectName(QString());  // gone at once, whenever it is deleted
    old->deleteLater();
  }
  RemoveTextbookHelp();
  TextbookRec book;
  if (!ParseTextbookMenu(ReadTextbook(), book)) {
    ShowMessageKind(GetMessageText(kMsgTextbookFormat), kKindError, true);
    return;
  }
  auto* menu = new QMenu(FromZolText(book.Caption), bar);
  menu->setObjectName(kTextbookMenu);
  for (size_t k = 0; k < book.Chapters.size(); ++k) {
    QAction* item = menu->addAction(FromZolText(book.Chapters[k]));
    const auto chapter = static_cast<int32_t>(k + 1);
    item->setData(chapter);
    // The chapter's caption names it in the dialog's caption.
    QObject::connect(item, &QAction::triggered,
                     [chapter, caption = book.Chapters[k]] { TextBookItemClick(chapter, caption); });
  }
  bar->addMenu(menu);
}
