#include "frame/ui/HelpWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>
#include <fstream>

#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/MessageIds.h"
#include "foundation/Messages.h"
#include "foundation/TextFiles.h"
#include "help/BookPages.h"
#include "help/HelpPlaces.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"

namespace fs = std::filesystem;

namespace {

QPointer<THelpWindow> helpWindow;

QUrl PageUrl(const fs::path& file, const std::string& anchor) {
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(file.string()));
  if (!anchor.empty()) url.setFragment(QString::fromStdString(anchor));
  return url;
}

// The widget to keep the help window beside: the dialog or box that holds
// the input now, so that the window is not blocked by it.
QWidget* ModalOwner() { return QApplication::activeModalWidget(); }

QMainWindow* MainWindowOf() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (auto* main = qobject_cast<QMainWindow*>(widget)) return main;
  }
  return nullptr;
}

}  // namespace

THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("ZOL Help"));
  setProperty("helpTopic", kHelpUsingHelp);

  Browser = new QTextBrowser(this);
  Browser->setObjectName(QStringLiteral("HelpBrowser"));
  Browser->setOpenLinks(false);
  // The book's worked examples stand out from the text around them.
  Browser->document()->setDefaultStyleSheet(QStringLiteral(
      "pre.example { background-color: #eef2f7; } p.solution { color: #1d5e20; font-weight: bold; }"));
  ContentsB = new QPushButton(QStringLiteral("&Contents"), this);
  BackB = new QPushButton(QStringLiteral("&Back"), this);
  ForwardB = new QPushButton(QStringLiteral("&Forward"), this);
  CopyB = new QPushButton(QStringLiteral("C&opy"), this);
  PrintB = new QPushButton(QStringLiteral("&Print"), this);
  ContentsB->setObjectName(QStringLiteral("ContentsB"));
  BackB->setObjectName(QStringLiteral("BackB"));
  ForwardB->setObjectName(QStringLiteral("ForwardB"));
  CopyB->setObjectName(QStringLiteral("CopyB"));
  PrintB->setObjectName(QStringLiteral("PrintB"));
  BackB->setEnabled(false);
  ForwardB->setEnabled(false);
  CopyB->setEnabled(false);

  Tabs = new QTabWidget(this);
  auto* indexPage = new QWidget(Tabs);
  IndexFilter = new QLineEdit(indexPage);
  IndexFilter->setObjectName(QStringLiteral("IndexFilter"));
  IndexFilter->setPlaceholderText(QStringLiteral("Type the first letters"));
  IndexList = new QListWidget(indexPage);
  IndexList->setObjectName(QStringLiteral("IndexList"));
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->setContentsMargins(0, 0, 0, 0);
  indexLayout->addWidget(IndexFilter);
  indexLayout->addWidget(IndexList);
  auto* searchPage = new QWidget(Tabs);
  SearchEdit = new QLineEdit(searchPage);
  SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
  SearchEdit->setPlaceholderText(QStringLiteral("Words to find"));
  SearchResults = new QListWidget(searchPage);
  SearchResults->setObjectName(QStringLiteral("SearchResults"));
  auto* searchLayout = new QVBoxLayout(searchPage);
  searchLayout->setContentsMargins(0, 0, 0, 0);
  searchLayout->addWidget(SearchEdit);
  searchLayout->addWidget(SearchResults);
  Tabs->addTab(indexPage, QStringLiteral("&Index"));
  Tabs->addTab(searchPage, QStringLiteral("&Search"));

  auto* buttons = new QHBoxLayout;
  for (QPushButton* button : {ContentsB, BackB, ForwardB, CopyB, PrintB}) buttons->addWidget(button);
  buttons->addStretch();
  auto* splitter = new QSplitter(this);
  splitter->addWidget(Tabs);
  splitter->addWidget(Browser);
  splitter->setStretchFactor(1, 3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(splitter);
  resize(900, 640);

  connect(ContentsB, &QPushButton::clicked, this, [this] { ShowPage(kHelpIndexPage); });
  connect(BackB, &QPushButton::clicked, Browser, &QTextBrowser::backward);
  connect(ForwardB, &QPushButton::clicked, Browser, &QTextBrowser::forward);
  connect(Browser, &QTextBrowser::backwardAvailable, BackB, &QPushButton::setEnabled);
  connect(Browser, &QTextBrowser::forwardAvailable, ForwardB, &QPushButton::setEnabled);
  connect(Browser, &QTextBrowser::copyAvailable, CopyB, &QPushButton::setEnabled);
  connect(CopyB, &QPushButton::clicked, this, [this] {
    const QString selected = Browser->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    ThePlatform().SetClipboardText(ToZolText(selected));
  });
  connect(PrintB, &QPushButton::clicked, this, [this] { Print(); });
  connect(Browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) { anchor_ = url.fragment(); });
  // Links within the help go through ShowUrl like every other page; a web
  // address that a user's page holds goes to the desktop's browser.
  connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    const QUrl url = Browser->source().resolved(link);
    if (url.isLocalFile()) ShowUrl(url, caption_);
    else QDesktopServices::openUrl(url);
  });
  connect(IndexFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
    for (int row = 0; row < IndexList->count(); ++row)
      IndexList->item(row)->setHidden(!IndexList->item(row)->text().startsWith(text, Qt::CaseInsensitive));
  });
  auto openItem = [this](QListWidgetItem* item) {
    // "Nothing found" leads nowhere.
    if (item == nullptr || item->data(Qt::UserRole).toString().isEmpty()) return;
    ShowPage(item->data(Qt::UserRole).toString().toStdString(), item->data(Qt::UserRole + 1).toString().toStdString());
  };
  connect(IndexList, &QListWidget::itemActivated, this, openItem);
  connect(IndexList, &QListWidget::itemClicked, this, openItem);
  connect(SearchResults, &QListWidget::itemActivated, this, openItem);
  connect(SearchResults, &QListWidget::itemClicked, this, openItem);
  connect(SearchEdit, &QLineEdit::returnPressed, this, [this] { Search(SearchEdit->text()); });
  new QShortcut(QKeySequence::Back, this, [this] { Browser->backward(); });
  new QShortcut(QKeySequence::Forward, this, [this] { Browser->forward(); });
  new QShortcut(QKeySequence::Print, this, [this] { Print(); });
}

// The window's own keys. The main window's Find and Close commands carry the
// same keys; taking the override keeps them from firing, or from cancelling
// each other out, while the help window holds the input.
static bool IsHelpWindowKey(const QKeyEvent* key) {
  const QKeyCombination combination = key->keyCombination();
  return combination == QKeyCombination(Qt::Key_Escape) ||
         combination == QKeyCombination(Qt::ControlModifier, Qt::Key_W) ||
         combination == QKeyCombination(Qt::ControlModifier, Qt::Key_F);
}

bool THelpWindow::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride && IsHelpWindowKey(static_cast<QKeyEvent*>(event))) {
    event->accept();
    return true;
  }
  return QWidget::event(event);
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
  if (!IsHelpWindowKey(event)) return QWidget::keyPressEvent(event);
  if (event->key() == Qt::Key_F) {
    Tabs->setCurrentIndex(1);
    SearchEdit->setFocus();
    SearchEdit->selectAll();
  } else {
    close();
  }
}

const std::vector<BookSectionRec>& THelpWindow::Sections() {
  if (!sectionsRead_) {
    sections_ = ReadBookSections(Program.ProgramDir);
    sectionsRead_ = true;
  }
  return sections_;
}

void THelpWindow::FillIndex() {
  if (IndexList->count() > 0) return;
  std::vector<const BookSectionRec*> sorted;
  for (const BookSectionRec& section : Sections()) sorted.push_back(&section);
  std::stable_sort(sorted.begin(), sorted.end(), [](const BookSectionRec* a, const BookSectionRec* b) {
    return QString::fromStdString(a->Title).compare(QString::fromStdString(b->Title), Qt::CaseInsensitive) < 0;
  });
  for (const BookSectionRec* section : sorted) {
    auto* item = new QListWidgetItem(QString::fromStdString(section->Title), IndexList);
    item->setData(Qt::UserRole, QString::fromStdString(section->Page));
    item->setData(Qt::UserRole + 1, QString::fromStdString(section->Anchor));
  }
}

void THelpWindow::Search(const QString& words) {
  Tabs->setCurrentIndex(1);
  if (SearchEdit->text() != words) SearchEdit->setText(words);
  SearchResults->clear();
  for (const BookSectionRec* section : SearchBook(Sections(), words.toStdString())) {
    // The page's own title tells the sections of the same name apart.
    QString text = QString::fromStdString(section->Title);
    if (section->PageTitle != section->Title) text += QStringLiteral("  (") + QString::fromStdString(section->PageTitle) + QLatin1Char(')');
    auto* item = new QListWidgetItem(text, SearchResults);
    item->setToolTip(QString::fromStdString(section->Page));
    item->setData(Qt::UserRole, QString::fromStdString(section->Page));
    item->setData(Qt::UserRole + 1, QString::fromStdString(section->Anchor));
  }
  if (SearchResults->count() == 0) new QListWidgetItem(QStringLiteral("Nothing found"), SearchResults);
  Present();
}

void THelpWindow::Present() {
  // A window kept beside a dialog that has gone goes back beside the main
  // window; beside a dialog that holds the input it is not blocked by it.
  QWidget* owner = ModalOwner();
  if (owner == this) owner = nullptr;
  QWidget* wanted = owner != nullptr ? owner : static_cast<QWidget*>(MainWindowOf());
  if (parentWidget() != wanted) {
    const bool shown = isVisible();
    Reparent(wanted);
    modalParent_ = owner;
    if (owner != nullptr) owner->installEventFilter(this);
    if (shown) return FinishPresent();
  }
  FillIndex();
  show();
  FinishPresent();
}

void THelpWindow::ShowUrl(const QUrl& url, const QString& caption) {
  caption_ = caption;
  setWindowTitle(caption.isEmpty() ? QStringLiteral("ZOL Help") : caption);
  anchor_ = url.fragment();
  if (Browser->source().matches(url, QUrl::RemoveFragment) && !url.fragment().isEmpty()) {
    // The page is loaded: only the place changes.
    Browser->setSource(url);
    Browser->scrollToAnchor(url.fragment());
  } else {
    Browser->setSource(url);
  }
  Present();
}

bool THelpWindow::ShowTopic(int32_t id) {
  HelpPlaceRec place;
  if (!FindHelpPlace(id, place)) {
    ErrParam[1] = std::to_string(id);
    ShowMessageKind(GetMessageText(kMsgHelpTopicMissing), kKindInformation, true);
    return false;
  }
  return ShowPage(place.Page, place.Anchor);
}

bool THelpWindow::ShowPage(const std::string& page, const std::string& anchor) {
  const fs::path file = HelpPageFile(page);
  std::error_code error;
  if (!fs::exists(file, error)) {
    ErrParam[1] = ZolTextFromPath(file);
    ShowMessageKind(GetMessageText(kMsgHelpBookMissing), kKindInformation, true);
    return false;
  }
  ShowUrl(PageUrl(file, anchor), {});
  return true;
}

void THelpWindow::ShowFile(const fs::path& file, const QString& caption) { ShowUrl(PageUrl(file, {}), caption); }

fs::path THelpWindow::TemporaryPage(const std::string& html) {
  const fs::path file = fs::path(pages_.path().toStdString()) / ("page" + std::to_string(++pageCount_) + ".htm");
  std::ofstream(file, std::ios::binary) << html;
  return file;
}

void THelpWindow::ShowText(const QString& caption, const std::string& text) {
  // A page of its own, so that Back and Forward reach it like any other; its
  // lines end in LF, since a browser takes CR for a blank.
  std::string lines;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '\r') lines += text[at];
    else if (at + 1 == text.size() || text[at + 1] != '\n') lines += '\n';
  }
  ShowHtml(caption, "<pre style=\"white-space: pre-wrap\">" + HtmlText(lines) + "</pre>");
}

void THelpWindow::ShowHtml(const QString& caption, const std::string& html) {
  ShowUrl(PageUrl(TemporaryPage("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head><body>" + html +
                                "</body></html>\n"),
                  {}),
          caption);
}

QString THelpWindow::CurrentHeading() const {
  const QTextDocument* document = Browser->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const bool top = anchor_.isEmpty() && block.blockFormat().headingLevel() > 0;
    bool here = top;
    for (auto fragment = block.begin(); !here && !fragment.atEnd(); ++fragment)
      here = fragment.fragment().charFormat().anchorNames().contains(anchor_);
    if (here) return block.text().trimmed();
  }
  return {};
}

void THelpWindow::Print() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) Browser->print(&printer);
}

void THelpWindow::Reparent(QWidget* parent) {
  // A new parent hides the window; it comes back where it was.
  const bool shown = isVisible();
  const QPoint place = pos();
  const QSize extent = size();
  setParent(parent, Qt::Window);
  resize(extent);
  if (!shown) return;
  FillIndex();
  show();
  move(place);
}

void THelpWindow::FinishPresent() {
  // A page sent to a minimised window is meant to be read now.
  if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
  raise();
  activateWindow();
}

bool THelpWindow::eventFilter(QObject* watched, QEvent* event) {
  // The dialog beside which the window stands goes: the window stays, beside
  // the main window.
  if (watched == modalParent_ && event->type() == QEvent::Hide && parentWidget() == modalParent_) {
    watched->removeEventFilter(this);
    modalParent_ = nullptr;
    Reparent(MainWindowOf());
  }
  return QWidget::eventFilter(watched, event);
}

THelpWindow* TheHelpWindow() {
  if (helpWindow == nullptr) helpWindow = new THelpWindow(MainWindowOf());
  return helpWindow;
}

void OpenHelpTopicInWindow(int32_t id) { TheHelpWindow()->ShowTopic(id); }

void ShowHelpRequest(const HelpRequestRec& request) {
  const HelpTextRec help = ComposeHelpText(request);
  const QString caption = FromZolText(help.caption);
  switch (help.outcome) {
    case HelpOutcome::kHtml: TheHelpWindow()->ShowFile(help.outside, caption); break;
    case HelpOutcome::kText: TheHelpWindow()->ShowText(caption, help.text); break;
    case HelpOutcome::kHelpFile:
      ErrParam[1] = ZolTextFromPath(request.HelpFile);
      // The help book tells what can serve in place of such a file.
      HelpContextId = kHelpUsingHelp;
      ShowMessageKind(GetMessageText(kMsgOldHelpFormat), kKindInformation, true);
      break;
    case HelpOutcome::kError: ShowMessageKind(help.text, kKindInformation, true); break;
    case HelpOutcome::kNone: TheHelpWindow()->ShowText(caption, "Help is not available for this subject"); break;
  }
}

void ShowListingWindow(const fs::path& file, const std::string& caption) {
  HelpRequestRec request;
  request.HelpFile = file;
  request.HelpTopic = caption;
  const HelpTextRec listing = ComposeListing(request);
  if (listing.outcome == HelpOutcome::kError) {
    ShowMessageKind(listing.text, kKindError, true);
    return;
  }
  TheHelpWindow()->ShowText(FromZolText(listing.caption), listing.text);
}

namespace {

// F1 anywhere in the program.
class ContextHelpFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
    // Taking the override keeps the Help Index shortcut from firing too.
    if (event->type() == QEvent::ShortcutOverride) {
      event->accept();
      return true;
    }
    if (RunState.SilentMode || RunState.UnattendedRun) return true;
    const int32_t topic = ContextTopic(watched);
    // The menu whose item is explained closes, as a menu does when a command
    // is chosen.
    for (int open = 0; open < 8 && QApplication::activePopupWidget() != nullptr; ++open)
      QApplication::activePopupWidget()->close();
    OpenHelpTopicInWindow(topic);
    return true;
  }

 private:
  // The topic of the menu item that is highlighted, else of the nearest
  // widget from the one the key went to upwards that names a topic.
  static int32_t ContextTopic(QObject* watched) {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      if (QAction* item = menu->activeAction()) {
        const int32_t topic = item->property("helpTopic").toInt();
        if (topic > 0) return topic;
      }
      const int32_t topic = menu->menuAction()->property("helpTopic").toInt();
      if (topic > 0) return topic;
    }
    QWidget* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr) widget = QApplication::focusWidget();
    for (; widget != nullptr; widget = widget->parentWidget()) {
      const int32_t topic = widget->property("helpTopic").toInt();
      if (topic > 0) return topic;
    }
    return kHelpIndex;
  }
};

}  // namespace

void InstallContextHelp() {
  static ContextHelpFilter* filter = nullptr;
  if (filter == nullptr) {
    filter = new ContextHelpFilter(qApp);
    qApp->installEventFilter(filter);
  }
  if (auto* platform = dynamic_cast<QtPlatform*>(&ThePlatform())) platform->SetHelpTopicOpener(OpenHelpTopicInWindow);
}
