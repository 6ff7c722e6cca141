// The help window: ZOL's help book with its contents, index and search, and
// the help files that libraries, diagrams, distributable programs and
// textbooks name. One window serves the whole program; it stays usable while
// a dialog or message box is up, since help is asked for from those above
// all.
#pragma once

#include <QPointer>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/HelpText.h"
#include "help/BookSearch.h"

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;
class QTextBrowser;

class THelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit THelpWindow(QWidget* parent = nullptr);

  // Shows topic Id of the help book; a message says so when the book has no
  // such topic or is missing.
  bool ShowTopic(int32_t id);
  // Shows Page of the book (relative to the program's folder) at Anchor.
  bool ShowPage(const std::string& page, const std::string& anchor = {});
  // Shows an HTML page or a text file that is not part of the book.
  void ShowFile(const std::filesystem::path& file, const QString& caption);
  // Shows Text (ZOL text) as it stands, or HTML made for the occasion.
  void ShowText(const QString& caption, const std::string& text);
  void ShowHtml(const QString& caption, const std::string& html);
  // Lists the sections of the book in which every word of Words occurs.
  void Search(const QString& words);

  // The text of the heading at the anchor shown last (the page's title when
  // it was shown from its top).
  QString CurrentHeading() const;

  QTextBrowser* Browser;
  QPushButton *ContentsB, *BackB, *ForwardB, *CopyB, *PrintB;
  QTabWidget* Tabs;
  QLineEdit* IndexFilter;
  QListWidget* IndexList;
  QLineEdit* SearchEdit;
  QListWidget* SearchResults;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Present();
  void Reparent(QWidget* parent);
  void FinishPresent();
  void ShowUrl(const QUrl& url, const QString& caption);
  void FillIndex();
  void Print();
  const std::vector<BookSectionRec>& Sections();
  std::filesystem::path TemporaryPage(const std::string& html);

  QString anchor_;
  QString caption_;
  std::vector<BookSectionRec> sections_;
  bool sectionsRead_ = false;
  QTemporaryDir pages_;
  int pageCount_ = 0;
  QPointer<QWidget> modalParent_;
};

// The program's help window, made on first use.
THelpWindow* TheHelpWindow();

// Opens topic Id in the help window (the platform's OpenHelpTopic).
void OpenHelpTopicInWindow(int32_t id);

// Shows the help of Request (a library item's help, a diagram's, a textbook
// problem's, a distributable program's) in the help window: an HTML page as
// it is, a text file or one topic of it as text. A file of the older help
// system gets a message that names it, since nothing here can show it.
void ShowHelpRequest(const HelpRequestRec& request);

// Shows the listing of File in the help window: a library file without its
// header, any other file as it is.
void ShowListingWindow(const std::filesystem::path& file, const std::string& caption);

// F1 everywhere: the topic of the menu item under the mouse, or of the
// active dialog or window (the nearest widget with a "helpTopic" above 0
// from the focus upwards), else the contents. Also makes the platform's
// OpenHelpTopic open the help window.
void InstallContextHelp();
