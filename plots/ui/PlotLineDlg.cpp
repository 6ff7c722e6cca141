#include "plots/ui/PlotLineDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

#include "foundation/HelpTopics.h"
#include "foundation/Globals.h"
#include "foundation/ui/DrawingLayer.h"
#include "plots/ui/ObjectDlgParts.h"

namespace {

// The five arrow-head samples; a press picks the row under the pointer.
class ArrowSamples : public QWidget {
 public:
  ArrowSamples(TPlotLineDlg& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("SolidArrowImage"));
    setFixedSize(80, 110);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), QColor(192, 192, 192));
    const int16_t size = static_cast<int16_t>(dialog_.SizeBar->value());
    for (int row = 0; row < 5; ++row) {
      const int y = 10 + 22 * row;
      const QPoint left(2, y), right(width() - 4, y);
      p.setPen(Qt::black);
      p.drawLine(left, right);
      if (row == 0) continue;
      DrawArrowHead(&p, left, right, 1.0L, static_cast<uint8_t>(row), Qt::black, size);
      if (dialog_.DoubleArrowB->isChecked()) DrawArrowHead(&p, right, left, 1.0L, static_cast<uint8_t>(row), Qt::black, size);
    }
  }
  void mousePressEvent(QMouseEvent* event) override {
    const int row = static_cast<int>(event->position().y()) / 22;
    if (QAbstractButton* b = dialog_.ArrowTypes->button(row)) b->setChecked(true);
  }

 private:
  TPlotLineDlg& dialog_;
};

}  // namespace

TPlotLineDlg::TPlotLineDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PlotLineDlg"));
  setWindowTitle(QStringLiteral("Plot Line Characteristics"));
  setProperty("helpTopic", kHelpPlotLine);
  auto* layout = new QVBoxLayout(this);
  auto* arrows = new QGroupBox(QStringLiteral("Arrow heads"), this);
  auto* arrowRow = new QHBoxLayout(arrows);
  auto* types = new QVBoxLayout;
  ArrowTypes = new QButtonGroup(this);
  const char* names[] = {"PlainB", "FilledB", "OpenB", "SimpleB", "StickB"};
  const char* captions[] = {"Plain", "Filled", "Open", "Simple", "Stick"};
  for (int i = 0; i < 5; ++i) {
    auto* b = new QRadioButton(QLatin1String(captions[i]), arrows);
    b->setObjectName(QLatin1String(names[i]));
    ArrowTypes->addButton(b, i);
    types->addWidget(b);
  }
  arrowRow->addLayout(types);
  SizeBar = new QSlider(Qt::Horizontal, this);
  SizeBar->setObjectName(QStringLiteral("SizeBar"));
  SizeBar->setRange(1, 10);
  DoubleArrowB = new QCheckBox(QStringLiteral("Double arrow"), this);
  DoubleArrowB->setObjectName(QStringLiteral("DoubleArrowB"));
  SolidArrowImage = new ArrowSamples(*this, arrows);
  arrowRow->addWidget(SolidArrowImage);
  layout->addWidget(arrows);
  auto* grid = new QGridLayout;
  grid->addWidget(new QLabel(QStringLiteral("Size"), this), 0, 0);
  grid->addWidget(SizeBar, 0, 1);
  grid->addWidget(DoubleArrowB, 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("Color"), this), 2, 0);
  LineColorBox = new ColorSwatchButton("LineColorBox", this);
  grid->addWidget(LineColorBox, 2, 1);
  grid->addWidget(new QLabel(QStringLiteral("Line"), this), 3, 0);
  LineBox = LineTypeBox(this);
  grid->addWidget(LineBox, 3, 1);
  Moveable = new QCheckBox(QStringLiteral("Moveable"), this);
  Moveable->setObjectName(QStringLiteral("Moveable"));
  grid->addWidget(Moveable, 4, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  auto* ok = DialogButton("OK", "OKBtn", this);
  ok->setDefault(true);
  auto* cancel = DialogButton("Cancel", "CancelBtn", this);
  DeleteBtn = DialogButton("Delete", "Delete", this);
  AllignBtn = DialogButton("Allign", "AllignBtn", this);
  AllignBtn->hide();
  for (QPushButton* b : {ok, cancel, DeleteBtn, AllignBtn}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(SizeBar, &QSlider::valueChanged, SolidArrowImage, qOverload<>(&QWidget::update));
  connect(DoubleArrowB, &QCheckBox::toggled, SolidArrowImage, qOverload<>(&QWidget::update));
  RunState.DialogOpen = true;
}

TPlotLineDlg::~TPlotLineDlg() { RunState.DialogOpen = false; }

bool TPlotLineDlg::Prepare() {
  if (!Model.Open()) return false;
  if (Model.DiagramMode) {
    setWindowTitle(QStringLiteral("Diagram Line Characteristics"));
    Moveable->setChecked(true);
    Moveable->hide();
  } else {
    Moveable->setChecked(Model.Moveable);
  }
  SizeBar->setValue(Model.Size);
  DoubleArrowB->setChecked(Model.DoubleArrow);
  ArrowTypes->button(Model.ArrowType)->setChecked(true);
  LineColorBox->SetColorRef(Model.LineColor);
  LineBox->setCurrentIndex(Model.LineTypeIndex);
  return true;
}

void TPlotLineDlg::OKBtnClick() {
  Model.ArrowType = ArrowTypes->checkedId() < 0 ? 0 : ArrowTypes->checkedId();
  Model.LineColor = LineColorBox->ColorRef();
  Model.Size = static_cast<int16_t>(SizeBar->value());
  Model.DoubleArrow = DoubleArrowB->isChecked();
  Model.LineTypeIndex = LineBox->currentIndex();
  Model.Moveable = Moveable->isChecked();
  Model.Ok();
  accept();
}

void TPlotLineDlg::DeleteClick() {
  Model.Delete();
  accept();
}
