#include "solver/ui/MeasuredUncertaintiesDlg.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "frame/DocumentCommands.h"
#include "foundation/ui/TitleWidth.h"
#include "platform/qt/QtPlatform.h"

namespace {

constexpr int32_t kShownRows = 8;

}  // namespace

TMeasuredUncertainties::TMeasuredUncertainties(QWidget* parent, std::vector<int32_t> variables,
                                               std::vector<Extended> values)
    : QDialog(parent), model_(std::move(variables), std::move(values)) {
  setObjectName(QStringLiteral("TMeasuredUncertainties"));
  setWindowTitle(QStringLiteral("Uncertainties of Measured Variables"));
  setProperty("helpTopic", kHelpUncertainty);
  auto* layout = new QVBoxLayout(this);
  Grid = new QTableWidget(model_.RowCount(), 5, this);
  Grid->setObjectName(QStringLiteral("Grid"));
  Grid->setHorizontalHeaderLabels({QStringLiteral("Variable"), QStringLiteral("Value"), QStringLiteral("Units"),
                                   QStringLiteral("Absolute\nUncertainty"), QStringLiteral("Relative\nUncertainty")});
  QFont bold = Grid->horizontalHeader()->font();
  bold.setBold(true);
  Grid->horizontalHeader()->setFont(bold);
  Grid->verticalHeader()->hide();
  Grid->setSelectionMode(QAbstractItemView::SingleSelection);
  const int32_t shown = std::min(model_.RowCount(), kShownRows);
  Grid->setMinimumHeight(Grid->horizontalHeader()->sizeHint().height() + (shown + 1) * Grid->verticalHeader()->defaultSectionSize());
  layout->addWidget(Grid);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("Cancel"));
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { OKClick(); });
  connect(buttons, &QDialogButtonBox::rejected, this, [this] { CancelClick(); });
  connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_) GridSetEditText(item->row(), item->column());
  });
  connect(Grid, &QTableWidget::cellClicked, this, [this](int row, int column) { GridMouseDown(row, column); });
  FormActivate();
  FitGridColumns(*Grid);
}

void TMeasuredUncertainties::Refill() {
  filling_ = true;
  for (int32_t row = 0; row < model_.RowCount(); ++row)
    for (int32_t column = 0; column < 5; ++column) {
      auto* item = new QTableWidgetItem(FromZolText(model_.CellText(row, column)));
      if (column == kMeasuredName || column == kMeasuredValue) item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      Grid->setItem(row, column, item);
    }
  filling_ = false;
}

void TMeasuredUncertainties::FormActivate() {
  Refill();
  if (model_.RowCount() > 0) Grid->setCurrentCell(0, model_.FirstColumn());
}

void TMeasuredUncertainties::GridSetEditText(int32_t row, int32_t column) {
  const std::string text = ToZolText(Grid->item(row, column)->text());
  if (column == kMeasuredUnits) {
    model_.SetUnits(row, text);
  } else if (column == kMeasuredAbsolute || column == kMeasuredRelative) {
    if (text != "unspecified" && !model_.SetUncertaintyText(row, column, text)) {
      // The cell keeps the selection until it holds a number.
      ErrorBeep();
      Grid->setCurrentCell(row, column);
      return;
    }
  }
  Refill();
}

void TMeasuredUncertainties::GridMouseDown(int32_t row, int32_t column) {
  model_.ClickColumn(row, column);
  Refill();
  Grid->setCurrentCell(row, column);
}

void TMeasuredUncertainties::OKClick() {
  if (const int32_t row = model_.FirstUnspecified(); row >= 0) {
    ErrorBeep();
    Grid->setCurrentCell(row, kMeasuredAbsolute);
    return;
  }
  MarkChanged();
  accept();
}

void TMeasuredUncertainties::CancelClick() { reject(); }

void TMeasuredUncertainties::reject() {
  model_.Cancel();
  QDialog::reject();
}
