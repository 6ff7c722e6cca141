#include "diagram/ui/HotAreaForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "diagram/DiagramButtons.h"
#include "diagram/DiagramMessages.h"
#include "diagram/HotAreaDeletion.h"
#include "diagram/ui/DiagButtonDlgs.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/Numbers.h"
#include "frame/ui/MainWindow.h"
#include "platform/qt/QtPlatform.h"
#include "plots/ui/PlotForm.h"

namespace {

constexpr int32_t kMsgHomeCaption = 637;
constexpr int32_t kMsgUpCaption = 638;

std::vector<THotAreaForm*>& Registry() {
  static std::vector<THotAreaForm*> forms;
  return forms;
}

}  // namespace

THotAreaForm::THotAreaForm(int32_t number, QWidget* parent) : TDiagramForm(parent) {
  WindowNumber = number;
  Registry().push_back(this);
  const auto make = [this](const char* name, ButtonPlaceRec& place, const char* caption) {
    if (place.Caption.empty()) place.Caption = caption;
    auto* button = new QPushButton(FromZolText(place.Caption), Canvas);
    button->setObjectName(QString::fromLatin1(name));
    button->installEventFilter(this);
    return button;
  };
  DiagramWindowRec& window = TheDiagram().Window(number);
  GotoDBtn = make("GotoDBtn", window.Home, "Home");
  UpaLevelBtn = make("UpaLevelBtn", window.Up, "Up a Level");
  connect(GotoDBtn, &QPushButton::clicked, this, [this] { GotoDBtnClick(); });
  connect(UpaLevelBtn, &QPushButton::clicked, this, [this] { UpaLevelBtnClick(); });
  ToolBarFromDiagram();
  SyncButtons();
  FormResize();
}

THotAreaForm::~THotAreaForm() {
  std::erase(Registry(), this);
  // The plot window must not return to a window that is gone.
  if (TPlotForm* plots = PlotForm(); plots != nullptr && plots->ReturnWindow() == this) plots->SetReturnWindow(nullptr);
}

void THotAreaForm::FormActivate() {
  TDiagramForm::FormActivate();
  UpaLevelBtn->setVisible(TheDiagram().Window(WindowNumber).ParentWindow != 0);
  FormResize();
}

void ShowRaised(ChildWindowBase* window) {
  if (window == nullptr) return;
  window->Show();
  if (auto* widget = dynamic_cast<QWidget*>(window)) widget->raise();
}

void THotAreaForm::GotoDBtnClick() {
  ShowRaised(DiagramForm());
  Hide();
}

void THotAreaForm::UpaLevelBtnClick() {
  const DiagramContent& content = TheDiagram();
  int32_t above = 0;
  if (WindowNumber >= 1 && WindowNumber <= static_cast<int32_t>(content.HotAreas.size()))
    above = content.HotAreas[WindowNumber - 1].SitsOn;
  THotAreaForm* target = HotAreaWindow(above);
  ShowRaised(target != nullptr ? target : DiagramForm());
  Hide();
}

void THotAreaForm::FormResize() {
  const DiagramWindowRec& window = TheDiagram().Window(WindowNumber);
  const QSize client = Scroller->viewport()->size();
  for (QPushButton* b : {GotoDBtn, UpaLevelBtn}) b->adjustSize();
  if (window.Home.Left > 0) {
    GotoDBtn->move(window.Home.Left, window.Home.Top);
  } else {
    GotoDBtn->move(client.width() - GotoDBtn->width(), client.height() - GotoDBtn->height());
  }
  if (window.Up.Left > 0) {
    UpaLevelBtn->move(window.Up.Left, window.Up.Top);
  } else {
    UpaLevelBtn->move(client.width() - GotoDBtn->width() - UpaLevelBtn->width(),
                      client.height() - UpaLevelBtn->height());
  }
}

void THotAreaForm::resizeEvent(QResizeEvent* event) {
  TDiagramForm::resizeEvent(event);
  FormResize();
  // Maximised, the viewport takes its size only after this event.
  QTimer::singleShot(0, this, [this] { FormResize(); });
}

bool THotAreaForm::eventFilter(QObject* watched, QEvent* event) {
  auto* button = qobject_cast<QPushButton*>(watched);
  if (button == nullptr || (button != GotoDBtn && button != UpaLevelBtn) || !ToolBarShown())
    return TDiagramForm::eventFilter(watched, event);
  // In edit mode a press and release in place still navigates; a drag places
  // the button and a right press asks for its caption.
  ButtonPlaceRec& place = button == GotoDBtn ? TheDiagram().Window(WindowNumber).Home
                                             : TheDiagram().Window(WindowNumber).Up;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* press = static_cast<QMouseEvent*>(event);
      if (press->button() == Qt::RightButton) {
        if (!RunState.DistributableMode) AskNavigationCaption(button, place);
        return true;
      }
      navPress_ = press->globalPosition().toPoint();
      navMoved_ = false;
      return true;
    }
    case QEvent::MouseMove: {
      if (!(static_cast<QMouseEvent*>(event)->buttons() & Qt::LeftButton)) return false;
      const QPoint now = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
      button->move(button->pos() + now - navPress_);
      navMoved_ = navMoved_ || now != navPress_;
      navPress_ = now;
      return true;
    }
    case QEvent::MouseButtonRelease:
      if (static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton) return true;
      if (!navMoved_) {
        button->click();
        return true;
      }
      place.Left = button->x(), place.Top = button->y();
      place.Width = button->width(), place.Height = button->height();
      RunState.DocumentSaved = false;
      Canvas->update();
      return true;
    default:
      return false;
  }
}

void THotAreaForm::AskNavigationCaption(QPushButton* button, ButtonPlaceRec& place) {
  bool ok = false;
  const QString caption =
      AskButtonCaption(this, button == GotoDBtn ? kMsgHomeCaption : kMsgUpCaption, place.Caption, ok);
  if (!ok) return;
  place.Caption = ToZolText(caption);
  button->setText(caption);
  RunState.DocumentSaved = false;
  FormResize();
}

THotAreaForm* HotAreaWindow(int32_t number) {
  for (THotAreaForm* form : Registry())
    if (form->WindowNumber == number) return form;
  return nullptr;
}

void SyncHotAreaWindows() {
  DiagramContent& content = TheDiagram();
  std::vector<THotAreaForm*> kept;
  for (size_t a = 0; a < content.HotAreas.size(); ++a) {
    HotAreaRec& area = content.HotAreas[a];
    auto* form = dynamic_cast<THotAreaForm*>(area.Window);
    // A window of another kind stands in for the child window (tests).
    if (area.Window != nullptr && form == nullptr) continue;
    if (form == nullptr || std::find(Registry().begin(), Registry().end(), form) == Registry().end()) {
      form = new THotAreaForm(static_cast<int32_t>(a + 1));
      if (FrameWindows.ZOL_D != nullptr) FrameWindows.ZOL_D->AddChildWindow(form);
      area.Window = form;
    }
    form->WindowNumber = static_cast<int32_t>(a + 1);
    form->setWindowTitle(FromZolText(area.Name));
    kept.push_back(form);
  }
  const std::vector<THotAreaForm*> all = Registry();
  for (THotAreaForm* form : all)
    if (std::find(kept.begin(), kept.end(), form) == kept.end()) delete form;
  for (THotAreaForm* form : kept) form->SyncButtons();
}

void ReopenHotAreaWindows() {
  DiagramContent& content = TheDiagram();
  std::vector<int32_t> open;
  for (int32_t n = 1; n <= static_cast<int32_t>(content.HotAreas.size()); ++n)
    if (content.Window(n).OpenAtSave) open.push_back(n);
  if (open.empty()) return;
  SyncHotAreaWindows();
  for (const int32_t n : open) ShowRaised(HotAreaWindow(n));
}

void DisposeHotAreaWindows() {
  for (HotAreaRec& area : TheDiagram().HotAreas) area.Window = nullptr;
  const std::vector<THotAreaForm*> all = Registry();
  for (THotAreaForm* form : all) delete form;
}

// ---- The hot-area dialog ----

namespace {

class TModifyHotAreaDlg : public QDialog {
 public:
  TModifyHotAreaDlg(QWidget* parent, int32_t number) : QDialog(parent), number_(number) {
    setWindowTitle(QStringLiteral("Modify Hot Area Information"));
    setProperty("helpTopic", kHelpHotArea);
    const DiagramContent& content = TheDiagram();
    const HotAreaRec& area = content.HotAreas[number - 1];
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    NameBox = new QLineEdit(FromZolText(area.Name), this);
    AccessedFromBox = new QComboBox(this);
    AccessedFromBox->setEditable(true);
    AccessedFromBox->addItem(QStringLiteral("Main Diagram Window"), 0);
    for (size_t a = 0; a < content.HotAreas.size(); ++a)
      if (static_cast<int32_t>(a + 1) != number)
        AccessedFromBox->addItem(FromZolText(content.HotAreas[a].Name), static_cast<int>(a + 1));
    AccessedFromBox->setCurrentIndex(std::max(AccessedFromBox->findData(area.SitsOn), 0));
    EnabledRB = new QCheckBox(QStringLiteral("Enabled"), this);
    EnabledRB->setChecked(area.Enabled != 0);
    LeftBox = new QLineEdit(QString::number(area.Left), this);
    TopBox = new QLineEdit(QString::number(area.Top), this);
    WidthBox = new QLineEdit(QString::number(area.Right - area.Left), this);
    HeightBox = new QLineEdit(QString::number(area.Bottom - area.Top), this);
    form->addRow(QStringLiteral("Name:"), NameBox);
    form->addRow(QStringLiteral("Accessed from:"), AccessedFromBox);
    form->addRow(EnabledRB);
    form->addRow(QStringLiteral("Left"), LeftBox);
    form->addRow(QStringLiteral("Top"), TopBox);
    form->addRow(QStringLiteral("Width"), WidthBox);
    form->addRow(QStringLiteral("Height"), HeightBox);
    layout->addLayout(form);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* remove = box->addButton(QStringLiteral("Delete"), QDialogButtonBox::DestructiveRole);
    remove->setObjectName(QStringLiteral("Delete"));
    connect(box, &QDialogButtonBox::accepted, this, [this] { OKBtnClick(); });
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(remove, &QPushButton::clicked, this, [this] { DeleteClick(); });
    layout->addWidget(box);
    EnabledRB->setFocus();
  }

  void OKBtnClick() {
    int32_t values[4] = {0, 0, 0, 0};
    QLineEdit* edits[4] = {LeftBox, TopBox, WidthBox, HeightBox};
    for (int i = 0; i < 4; ++i) {
      // Sizes of at least 1; a bad field is pointed out and nothing changes.
      if (!TryStrToInt(ToZolText(edits[i]->text().trimmed()), values[i]) || (i >= 2 && values[i] < 1)) {
        ErrorBeep();
        edits[i]->setFocus();
        edits[i]->selectAll();
        return;
      }
    }
    DiagramContent& content = TheDiagram();
    const int index = AccessedFromBox->findText(AccessedFromBox->currentText());
    const int32_t from = index >= 0 ? AccessedFromBox->itemData(index).toInt() : content.HotAreas[number_ - 1].SitsOn;
    if (from != 0 && InHotAreaSubtree(content, number_, from)) {
      ErrorBeep();
      AccessedFromBox->setFocus();
      return;
    }
    HotAreaRec& area = content.HotAreas[number_ - 1];
    area.Enabled = EnabledRB->isChecked() ? 1 : 0;
    area.Name = ToZolText(NameBox->text());
    area.Left = values[0], area.Top = values[1];
    area.Right = values[0] + values[2], area.Bottom = values[1] + values[3];
    if (from != area.SitsOn) {
      area.SitsOn = from;
      content.Window(number_).ParentWindow = from;
    }
    RunState.DocumentSaved = false;
    accept();
  }

  void DeleteClick() {
    DeleteHotArea(TheDiagram(), number_, [](ChildWindowBase* window) {
      if (auto* form = dynamic_cast<THotAreaForm*>(window)) delete form;
    });
    accept();
  }

  QLineEdit *NameBox, *LeftBox, *TopBox, *WidthBox, *HeightBox;
  QComboBox* AccessedFromBox;
  QCheckBox* EnabledRB;

 private:
  int32_t number_;
};

}  // namespace

bool ModifyHotArea(QWidget* parent, int32_t number) {
  if (number < 1 || number > static_cast<int32_t>(TheDiagram().HotAreas.size())) return false;
  TModifyHotAreaDlg dialog(parent, number);
  const bool changed = dialog.exec() == QDialog::Accepted;
  SyncHotAreaWindows();
  return changed;
}
