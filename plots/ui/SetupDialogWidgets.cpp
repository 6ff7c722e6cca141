#include "plots/ui/SetupDialogWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/qt/QtPlatform.h"
#include "plots/ui/ModPlotParts.h"
#include "tables/TableState.h"
#include "tables/TableStore.h"

namespace {

const char* const kTableCaptions[] = {"", "Parametric Table", "Lookup Table", "Arrays Table", "Integral Table"};

}  // namespace

void BuildAxisWidgets(QWidget* owner, AxisWidgetsRec& w, const QString& prefix, const QString& gridCaption,
                      const AxisWidgetHooksRec& hooks) {
  const auto edit = [owner](const QString& name) {
    auto* field = new QLineEdit(owner);
    field->setObjectName(name);
    return field;
  };
  w.Min = edit(QStringLiteral("Min") + prefix + QStringLiteral("V"));
  w.Max = edit(QStringLiteral("Max") + prefix + QStringLiteral("V"));
  w.Interval = edit(QStringLiteral("IntervalV") + prefix);
  // The two scale buttons exclude each other only, not the dialog's others:
  // a group of their own, since the layout gives all of them one parent.
  auto* group = new QButtonGroup(owner);
  w.Linear = new QRadioButton(QStringLiteral("Linear"), owner);
  w.Linear->setObjectName(QStringLiteral("Linear") + prefix);
  w.Log = new QRadioButton(QStringLiteral("Log"), owner);
  w.Log->setObjectName(QStringLiteral("Log") + prefix);
  group->addButton(w.Linear);
  group->addButton(w.Log);
  w.Style = StyleMenuButton(
      owner,
      [hooks](char style) {
        hooks.TakeFields();
        hooks.Fields().Style = style;
        hooks.ShowModel();
      },
      [hooks] { return hooks.Fields().Style; });
  w.Style->setObjectName(prefix + QStringLiteral("Stylebox"));
  w.Digits = DigitMenuButton(
      owner,
      [hooks](int16_t digits) {
        hooks.TakeFields();
        hooks.Fields().Digits = digits;
        hooks.ShowModel();
      },
      [hooks] { return static_cast<int16_t>(hooks.Fields().Digits); });
  w.Digits->setObjectName(prefix + QStringLiteral("DigitBox"));
  w.Grid = new QCheckBox(gridCaption, owner);
  w.Grid->setObjectName(QStringLiteral("Grid") + prefix);
  for (const bool log : {true, false}) {
    QObject::connect(log ? w.Log : w.Linear, &QRadioButton::clicked, owner, [hooks, log] {
      hooks.TakeFields();
      hooks.SetLog(log);
      hooks.ShowModel();
    });
  }
}

void ShowAxisFields(const AxisWidgetsRec& w, const AxisFieldsRec& f) {
  w.Min->setText(FromZolText(f.MinText));
  w.Max->setText(FromZolText(f.MaxText));
  w.Interval->setText(FromZolText(f.IntervalText));
  for (QWidget* field : std::initializer_list<QWidget*>{w.Min, w.Max, w.Interval, w.Style, w.Linear, w.Log})
    field->setEnabled(f.Enabled);
  w.Interval->setVisible(f.IntervalShown);
  w.Log->setChecked(f.Log);
  w.Linear->setChecked(!f.Log);
  w.Style->setText(QString(QChar(f.Style)));
  w.Digits->setText(QString::number(f.Digits));
  // An automatic style has no digits to choose.
  w.Digits->setEnabled(f.Enabled && f.Style != 'A');
  w.Grid->setChecked(f.Grid);
  if (w.ScaleBox != nullptr) {
    w.ScaleBox->setVisible(f.ScaleBoxShown);
    w.ScaleBox->setCurrentIndex(f.ScaleBox);
  }
}

void TakeAxisFields(const AxisWidgetsRec& w, AxisFieldsRec& f) {
  f.MinText = ToZolText(w.Min->text());
  f.MaxText = ToZolText(w.Max->text());
  f.IntervalText = ToZolText(w.Interval->text());
  f.Grid = w.Grid->isChecked();
}

void AddAxisFieldRows(QWidget* owner, QGridLayout* layout, const AxisWidgetsRec& w, int row, int columns,
                      const QString& name) {
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(name + QStringLiteral(" Minimum"), owner), 0, 0);
  grid->addWidget(w.Min, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Maximum"), owner), 0, 2);
  grid->addWidget(w.Max, 0, 3);
  grid->addWidget(new QLabel(QStringLiteral("Interval"), owner), 0, 4);
  grid->addWidget(w.Interval, 0, 5);
  grid->addWidget(w.Linear, 1, 0);
  grid->addWidget(w.Log, 1, 1);
  grid->addWidget(w.Style, 1, 2);
  grid->addWidget(w.Digits, 1, 3);
  grid->addWidget(w.Grid, 1, 4);
  layout->addLayout(grid, row, 0, 1, columns);
}

QLineEdit* AddTitleRow(QWidget* owner, QGridLayout* layout, int columns) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Title:"), owner));
  auto* title = new QLineEdit(owner);
  title->setObjectName(QStringLiteral("TitleEdit"));
  title->setMaxLength(80);
  row->addWidget(title);
  layout->addLayout(row, 0, 0, 1, columns);
  return title;
}

TableBoxesRec AddTableBoxes(QWidget* owner) {
  TableBoxesRec boxes;
  boxes.Group = new QGroupBox(QStringLiteral("Table"), owner);
  boxes.Layout = new QVBoxLayout(boxes.Group);
  boxes.Which = new QComboBox(boxes.Group);
  boxes.Which->setObjectName(QStringLiteral("WhichTableBox"));
  boxes.TableID = new QComboBox(boxes.Group);
  boxes.TableID->setObjectName(QStringLiteral("TableIDBox"));
  boxes.Layout->addWidget(boxes.Which);
  boxes.Layout->addWidget(boxes.TableID);
  return boxes;
}

void FillWhichTableBox(QComboBox* which) {
  for (int32_t kind = 1; kind <= kTableKindCount; ++kind) {
    if (TableFormOf(kind) != nullptr) which->addItem(QString::fromLatin1(kTableCaptions[kind]), kind);
  }
}

void ShowTableChoice(QComboBox* which, QComboBox* tableID, int32_t kind, int32_t tableNumber) {
  which->setCurrentIndex(which->findData(kind));
  tableID->clear();
  TableStore* store = TableFormOf(kind);
  const bool numbered = store != nullptr && store->TabsOffered();
  if (numbered) {
    for (const std::string& title : store->TabTitles()) tableID->addItem(FromZolText(title));
    tableID->setCurrentIndex(tableNumber);
  }
  tableID->setVisible(numbered);
}

void AddOkCancelRow(QWidget* owner, QGridLayout* layout, int row, int columns, QPushButton*& ok, QPushButton*& cancel) {
  layout->addLayout(OkCancelButtons(owner, ok, cancel), row, 0, 1, columns);
}

void FillList(QListWidget* list, const std::vector<std::string>& names, int32_t selected) {
  list->clear();
  for (const std::string& name : names) list->addItem(FromZolText(name));
  list->setCurrentRow(selected);
}

QListWidget* ColumnList(QGroupBox* group, const char* name) {
  auto* list = new QListWidget(group);
  list->setObjectName(QString::fromLatin1(name));
  (new QVBoxLayout(group))->addWidget(list);
  return list;
}
