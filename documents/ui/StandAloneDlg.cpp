#include "documents/ui/StandAloneDlg.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "documents/DistributableInfoFile.h"
#include "documents/DocumentState.h"
#include "foundation/FileLookup.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/ShortStrings.h"
#include "foundation/TextFiles.h"
#include "platform/qt/FileDialogFolder.h"
#include "platform/qt/QtPlatform.h"

namespace fs = std::filesystem;

namespace {


constexpr const char* kOptionCaptions[kDocumentOptionCount] = {
    "Equations Window visible",     "Equations Window read-only", "Formatted Equations Window visible",
    "Diagram Window foremost at startup", "Maximize windows",    "Allow access to Table menu",
    "Allow access to Plot menu",    "Allow access to Lookup table", "Adjust Diagram Windows to Fit Screen"};

constexpr const char* kMessageInvitation =
    "Enter a startup message of up to 1024 characters here. Enter a help file for each distributed "
    "document on its page.\r\nPress F1 to access help information.";

constexpr const char* kNoticeText =
    "The files listed below were loaded from the USERLIB folder, by the Load Library command or as "
    "lookup files, or are help files kept outside the program's folder. They must be shipped with the "
    "distributable program: place the library files in a USERLIB folder beside it and the help files "
    "beside it. Library, external routine and substance files in USERLIB load automatically when the "
    "program starts; holding Ctrl at start-up prevents that.";

// The document's file name without folder and without its ".ZOL".
QString MenuTextOf(const QString& fullName) {
  std::string name = ZolTextFromPath(fs::path(fullName.toStdString()).filename());
  const size_t zol = UpperCaseText(name).find(".ZOL");
  if (zol != std::string::npos) name.resize(zol);
  return FromZolText(name);
}

}  // namespace

TStdAloneMsgDlg::TStdAloneMsgDlg(QWidget* parent, const std::vector<std::string>& files) : QDialog(parent) {
  setObjectName(QStringLiteral("StdAloneMsgDlg"));
  setWindowTitle(QStringLiteral("Notice!"));
  setProperty("helpTopic", kHelpDistributable);
  auto* layout = new QVBoxLayout(this);
  Memo = new QPlainTextEdit(QString::fromLatin1(kNoticeText), this);
  Memo->setReadOnly(true);
  layout->addWidget(Memo);
  FileList = new QListWidget(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  for (const std::string& file : files) FileList->addItem(FromZolText(file));
  layout->addWidget(FileList);
  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TStandAloneDlg::TStandAloneDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("StandAloneDlg"));
  setWindowTitle(QStringLiteral("Distributable Program Setup"));
  setProperty("helpTopic", kHelpDistributable);
  auto* layout = new QVBoxLayout(this);
  Notebook = new QStackedWidget(this);
  Notebook->addWidget(BuildStartupPage());
  for (int32_t k = 1; k <= kMaxEmbeddedDocuments; ++k) Notebook->addWidget(BuildFilePage(k));
  layout->addWidget(Notebook);
  TabSet = new QTabBar(this);
  TabSet->addTab(QStringLiteral("Startup"));
  for (int32_t k = 1; k <= kMaxEmbeddedDocuments; ++k) TabSet->addTab(QStringLiteral("File %1").arg(k));
  layout->addWidget(TabSet);
  connect(TabSet, &QTabBar::currentChanged, this, &TStandAloneDlg::TabSetClick);

  auto* buttons = new QHBoxLayout;
  SaveMDIFile = new QToolButton(this);
  SaveMDIFile->setText(QStringLiteral("Save .MDI"));
  SaveMDIFile->setToolTip(QStringLiteral("Save Make Distributable Information (.MDI) file"));
  OpenVarInfoFile = new QToolButton(this);
  OpenVarInfoFile->setText(QStringLiteral("Load .MDI"));
  OpenVarInfoFile->setToolTip(QStringLiteral("Load Make Distributable Information (.MDI) file"));
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
  Browse = new QPushButton(QStringLiteral("Browse"), this);
  Browse->setEnabled(false);
  Browse->setFocusPolicy(Qt::NoFocus);
  for (QWidget* w : std::initializer_list<QWidget*>{SaveMDIFile, OpenVarInfoFile}) buttons->addWidget(w);
  buttons->addStretch();
  for (QWidget* w : std::initializer_list<QWidget*>{OKBtn, CancelBtn, Browse}) buttons->addWidget(w);
  layout->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &TStandAloneDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(Browse, &QPushButton::clicked, this, &TStandAloneDlg::BrowseClick);
  connect(SaveMDIFile, &QToolButton::clicked, this, &TStandAloneDlg::SaveMDIFileClick);
  connect(OpenVarInfoFile, &QToolButton::clicked, this, &TStandAloneDlg::OpenVarInfoFileClick);
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
  ShowSetup(DistributableSetupRec{});
}

QWidget* TStandAloneDlg::BuildStartupPage() {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  auto* info = new QGroupBox(QStringLiteral("Program Information"), page);
  auto* form = new QFormLayout(info);
  EXEName = new QLineEdit(info);
  EXEName->setObjectName(QStringLiteral("EXEName"));
  form->addRow(QStringLiteral("EXE Name"), EXEName);
  ShowMessage = new QCheckBox(QStringLiteral("Display following message at startup"), info);
  ShowMessage->setObjectName(QStringLiteral("ShowMessage"));
  form->addRow(ShowMessage);
  StartupMessage = new QPlainTextEdit(info);
  StartupMessage->setObjectName(QStringLiteral("StartupMessage"));
  form->addRow(StartupMessage);
  layout->addWidget(info);
  auto* splash = new QGroupBox(QStringLiteral("Splash screen message"), page);
  auto* lines = new QVBoxLayout(splash);
  for (size_t i = 0; i < Splash.size(); ++i) {
    Splash[i] = new QLineEdit(splash);
    Splash[i]->setObjectName(QStringLiteral("Splash%1").arg(i + 1));
    Splash[i]->setMaxLength(static_cast<int>(kTrailerNameLength));
    lines->addWidget(Splash[i]);
  }
  layout->addWidget(splash);
  connect(StartupMessage, &QPlainTextEdit::textChanged, this, [this] {
    // The message has a field of fixed size in the program: longer text is cut.
    const QString text = StartupMessage->toPlainText();
    if (ToZolText(text).size() > kStartupMessageLimit) {
      StartupMessage->setPlainText(FromZolText(ToZolText(text).substr(0, kStartupMessageLimit)));
    }
    ShowMessage->setChecked(true);
  });
  return page;
}

QWidget* TStandAloneDlg::BuildFilePage(int32_t k) {
  auto* page = new QWidget(this);
  auto* layout = new QFormLayout(page);
  const size_t i = static_cast<size_t>(k - 1);
  FN[i] = new QLineEdit(page);
  FN[i]->setObjectName(QStringLiteral("FN%1").arg(k));
  FH[i] = new QLineEdit(page);
  FH[i]->setObjectName(QStringLiteral("FH%1").arg(k));
  MN[i] = new QLineEdit(page);
  MN[i]->setObjectName(QStringLiteral("MN%1").arg(k));
  MN[i]->setMaxLength(static_cast<int>(kMenuTextLength));
  layout->addRow(QStringLiteral("File name"), FN[i]);
  layout->addRow(QStringLiteral("Help file"), FH[i]);
  layout->addRow(QStringLiteral("Menu text"), MN[i]);
  for (int32_t j = 0; j < kDocumentOptionCount; ++j) {
    QString caption = QString::fromLatin1(kOptionCaptions[j]);
    if (k > 1 && j <= 2) caption.replace(QStringLiteral("Window"), QStringLiteral("window"));
    auto* box = new QCheckBox(caption, page);
    box->setObjectName(QStringLiteral("CB%1%2").arg(k).arg(j + 1));
    CB[i][static_cast<size_t>(j)] = box;
    layout->addRow(box);
  }
  connect(CB[i][kMaximizeWindows], &QCheckBox::clicked, this, [this, k] { MaximizeClicked(k); });
  return page;
}

void TStandAloneDlg::MaximizeClicked(int32_t k) {
  const auto& boxes = CB[static_cast<size_t>(k - 1)];
  const bool maximize = boxes[kMaximizeWindows]->isChecked();
  boxes[kFitDiagramWindows]->setEnabled(maximize);
  if (!maximize) boxes[kFitDiagramWindows]->setChecked(false);
}

void TStandAloneDlg::FocusChanged(QWidget* now) {
  if (now == nullptr || now->window() != this || now == Browse) return;
  browseTarget_ = nullptr;
  for (size_t i = 0; i < FN.size(); ++i) {
    if (now == FN[i] || now == FH[i]) browseTarget_ = static_cast<QLineEdit*>(now);
  }
  Browse->setEnabled(browseTarget_ != nullptr);
}

void TStandAloneDlg::FormActivate() {
  const fs::path document = MainDocument.DocumentName;
  if (document.empty()) return;
  std::string name = ZolTextFromPath(document.filename());
  const size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  // Linux programs carry no extension.
  EXEName->setText(QString::fromStdString((document.parent_path() / PathFromZolText(name)).string()));
  FN[0]->setText(QString::fromStdString(document.string()));
  FH[0]->clear();
  MN[0]->setText(MenuTextOf(FN[0]->text()));
}

void TStandAloneDlg::TabSetClick(int index) { Notebook->setCurrentIndex(index); }

fs::path TStandAloneDlg::AskFile(bool save, const QString& caption, const QString& filter, const QString& suffix) {
  fs::path file = ChosenFile;
  if (file.empty()) {
    QFileDialog dialog(this, caption, FileDialogStart());
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilter(filter);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    file = dialog.selectedFiles().first().toStdString();
  }
  AddSearchDir(file.parent_path());
  return file;
}

void TStandAloneDlg::BrowseClick() {
  QLineEdit* target = browseTarget_;
  if (target == nullptr) return;
  const auto page = std::find(FN.begin(), FN.end(), target);
  const bool document = page != FN.end();
  const fs::path file =
      document ? AskFile(false, QStringLiteral("Open"), QStringLiteral("ZOL files (*.ZOL *.zol)"), QStringLiteral("ZOL"))
               : AskFile(false, QStringLiteral("Open"),
                         QStringLiteral("Help files (*.HLP *.hlp);;Text files (*.TXT *.txt);;HTML files (*.HTM *.htm)"),
                         QStringLiteral("HLP"));
  if (file.empty()) return;
  target->setText(QString::fromStdString(file.string()));
  if (document) MN[static_cast<size_t>(page - FN.begin())]->setText(MenuTextOf(target->text()));
}

DistributableSetupRec TStandAloneDlg::Setup() const {
  DistributableSetupRec setup;
  setup.ExeName = ToZolText(EXEName->text());
  setup.ShowMessage = ShowMessage->isChecked();
  setup.Message = ToZolText(StartupMessage->toPlainText());
  for (size_t i = 0; i < Splash.size(); ++i) setup.Splash[i] = ToZolText(Splash[i]->text());
  for (size_t k = 0; k < FN.size(); ++k) {
    DistributablePageRec& page = setup.Pages[k];
    page.FileName = ToZolText(FN[k]->text());
    page.HelpFile = ToZolText(FH[k]->text());
    page.MenuText = ToZolText(MN[k]->text());
    for (size_t j = 0; j < page.Options.size(); ++j) page.Options[j] = CB[k][j]->isChecked() ? 1 : 0;
  }
  return setup;
}

void TStandAloneDlg::ShowSetup(const DistributableSetupRec& setup) {
  EXEName->setText(FromZolText(setup.ExeName));
  {
    const QSignalBlocker block(StartupMessage);
    StartupMessage->setPlainText(setup.Message.empty() && !setup.ShowMessage ? QString::fromLatin1(kMessageInvitation)
                                                                               : FromZolText(setup.Message));
  }
  ShowMessage->setChecked(setup.ShowMessage);
  for (size_t i = 0; i < Splash.size(); ++i) Splash[i]->setText(FromZolText(setup.Splash[i]));
  for (size_t k = 0; k < FN.size(); ++k) {
    const DistributablePageRec& page = setup.Pages[k];
    FN[k]->setText(FromZolText(page.FileName));
    FH[k]->setText(FromZolText(page.HelpFile));
    MN[k]->setText(FromZolText(page.MenuText));
    for (size_t j = 0; j < page.Options.size(); ++j) CB[k][j]->setChecked(page.Options[j] != 0);
    CB[k][kFitDiagramWindows]->setEnabled(page.Options[kMaximizeWindows] != 0);
  }
}

void TStandAloneDlg::SaveMDIFileClick() {
  const fs::path file = AskFile(true, QStringLiteral("Save Make Distributable Information File"),
                                QStringLiteral("Make Distributable Info (*.MDI *.mdi)"), QStringLiteral("MDI"));
  if (file.empty()) return;
  if (!SaveDistributableInfo(file, Setup())) ShowPendingError();
}

void TStandAloneDlg::OpenVarInfoFileClick() {
  const fs::path file = AskFile(false, QStringLiteral("Load Make Distributable Information File."),
                                QStringLiteral("Make Distributable Information File(*.MDI *.mdi)"), QStringLiteral("MDI"));
  if (file.empty()) return;
  DistributableSetupRec setup;
  if (!LoadDistributableInfo(file, setup)) return ShowPendingError();
  ShowSetup(setup);
}

void TStandAloneDlg::OKBtnClick() {
  const DistributableSetupRec setup = Setup();
  const fs::path target = PathFromZolText(setup.ExeName);
  if (!CheckDistributableTarget(Program.ProgramFileName, target, setup)) return ShowPendingError();
  TStdAloneMsgDlg notice(this, DistributableNoticeFiles(setup, target));
  if (notice.exec() != QDialog::Accepted) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool written = WriteDistributable(Program.ProgramFileName, target, setup);
  QApplication::restoreOverrideCursor();
  if (!written) return ShowPendingError();
  accept();
}
