#include "plots/ui/PlotBoxDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/Globals.h"
#include "plots/ui/ObjectDlgParts.h"

namespace {

constexpr uint32_t kWhiteRef = 0xFFFFFF;

Qt::BrushStyle BrushOf(int32_t fillStyle) {
  static const Qt::BrushStyle styles[] = {Qt::NoBrush,       Qt::SolidPattern, Qt::BDiagPattern, Qt::FDiagPattern,
                                          Qt::CrossPattern,  Qt::DiagCrossPattern, Qt::VerPattern, Qt::HorPattern};
  return fillStyle >= 0 && fillStyle < 8 ? styles[fillStyle] : Qt::NoBrush;
}

// The preview: the rounded rectangle, or the ellipse in the object's
// proportions.
class BoxFacsimile : public QWidget {
 public:
  BoxFacsimile(TPlotBoxDlg& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("Image2"));
    setFixedSize(80, 80);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const int type = dialog_.LineBox->currentIndex();
    p.setPen(QPen(QColorOfRef(dialog_.LineColorBox->ColorRef()), type == 1 ? 2 : 1, type == 2 ? Qt::DotLine : Qt::SolidLine));
    p.setBrush(QBrush(QColorOfRef(dialog_.FillColorBox->ColorRef()), BrushOf(dialog_.FillStyleBox->currentIndex())));
    if (!dialog_.Model.IsEllipse) {
      const int corner = dialog_.CurveBar->value();
      p.drawRoundedRect(QRect(10, 10, 60, 30), corner / 2.0, corner / 2.0);
      return;
    }
    const PlotBoxDlgModel& m = dialog_.Model;
    double w = 1, h = 1;
    if (m.Objects != nullptr && m.Current >= 0 && m.Current < static_cast<int32_t>(m.Objects->size())) {
      const DrawObject& o = (*m.Objects)[m.Current];
      w = std::abs(o.X2 - o.X1);
      h = std::abs(o.Y2 - o.Y1);
    }
    int width = 60, height = 60;
    if (w <= 0 && h <= 0) w = h = 1;
    if (h < w) height = static_cast<int>(std::lround(60 * h / w));
    else if (h > 0) width = static_cast<int>(std::lround(60 * w / h));
    p.drawEllipse(QRect((60 - width) / 2 + 10, (60 - height) / 2 + 10, width, height));
  }

 private:
  TPlotBoxDlg& dialog_;
};

}  // namespace

TPlotBoxDlg::TPlotBoxDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PlotBoxDlg"));
  setWindowTitle(QStringLiteral("Plot Object Characteristics"));
  setProperty("helpTopic", kHelpPlotObject);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* line = new QGroupBox(QStringLiteral("Line"), this);
  auto* lineGrid = new QGridLayout(line);
  LineColorBox = new ColorSwatchButton("LineColorBox", line);
  LineBox = LineTypeBox(line);
  lineGrid->addWidget(LineColorBox, 0, 0);
  lineGrid->addWidget(LineBox, 0, 1);
  left->addWidget(line);
  auto* fill = new QGroupBox(QStringLiteral("Fill"), this);
  auto* fillGrid = new QGridLayout(fill);
  FillColorBox = new ColorSwatchButton("FillColorBox", fill);
  FillStyleBox = new QComboBox(fill);
  FillStyleBox->setObjectName(QStringLiteral("FillStyleBox"));
  fillGrid->addWidget(FillColorBox, 0, 0);
  fillGrid->addWidget(FillStyleBox, 0, 1);
  left->addWidget(fill);
  LocationBox = new QGroupBox(QStringLiteral("Location"), this);
  auto* place = new QGridLayout(LocationBox);
  auto field = [&](const char* name, const char* caption, int row, int column) {
    auto* e = new QLineEdit(LocationBox);
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(60);
    place->addWidget(new QLabel(QLatin1String(caption), LocationBox), row, column);
    place->addWidget(e, row, column + 1);
    return e;
  };
  LeftE = field("LeftE", "Left", 0, 0);
  TopE = field("TopE", "Top", 0, 2);
  WidthE = field("WidthE", "Width", 1, 0);
  HeightE = field("HeightE", "Height", 1, 2);
  left->addWidget(LocationBox);
  Moveable = new QCheckBox(QStringLiteral("Moveable"), this);
  Moveable->setObjectName(QStringLiteral("Moveable"));
  left->addWidget(Moveable);
  layout->addLayout(left);
  auto* right = new QVBoxLayout;
  Image2 = new BoxFacsimile(*this, this);
  right->addWidget(Image2);
  CurveBar = new QSlider(Qt::Horizontal, this);
  CurveBar->setObjectName(QStringLiteral("CurveBar"));
  CurveBar->setRange(0, 100);
  right->addWidget(CurveBar);
  auto* ok = DialogButton("OK", "OKBtn", this);
  ok->setDefault(true);
  auto* cancel = DialogButton("Cancel", "CancelBtn", this);
  DeleteBtn = DialogButton("Delete", "Delete", this);
  AlignBtn = DialogButton("Align", "AlignBtn", this);
  AlignBtn->hide();
  for (QPushButton* b : {ok, cancel, DeleteBtn, AlignBtn}) right->addWidget(b);
  layout->addLayout(right);
  connect(ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteClick(); });
  connect(CurveBar, &QSlider::valueChanged, Image2, qOverload<>(&QWidget::update));
  connect(LineBox, &QComboBox::currentIndexChanged, Image2, qOverload<>(&QWidget::update));
  connect(FillStyleBox, &QComboBox::activated, this, [this](int style) {
    Model.FillColor = FillColorBox->ColorRef();
    Model.FillStyleChosen(style);
    FillColorBox->SetColorRef(Model.FillColor);
    FillStyleItems();
    Image2->update();
  });
  FillColorBox->Chosen = [this] {
    Model.FillStyle = FillStyleBox->currentIndex();
    Model.FillColorChosen(FillColorBox->ColorRef());
    FillStyleItems();
    FillStyleBox->setCurrentIndex(Model.FillStyle);
    Image2->update();
  };
  LineColorBox->Chosen = [this] { Image2->update(); };
  FillStyleItems();
  RunState.DialogOpen = true;
}

TPlotBoxDlg::~TPlotBoxDlg() { RunState.DialogOpen = false; }

void TPlotBoxDlg::FillStyleItems() {
  const int current = FillStyleBox->currentIndex();
  const uint32_t fill = FillColorBox->ColorRef();
  FillStyleBox->clear();
  FillStyleBox->addItem(QStringLiteral("None"));
  for (int style = 1; style < 8; ++style) {
    if (style == 1 && fill == kWhiteRef) {
      FillStyleBox->addItem(QStringLiteral("Opaque"));
      continue;
    }
    QPixmap swatch(40, 12);
    swatch.fill(Qt::white);
    QPainter p(&swatch);
    p.setPen(Qt::white);
    p.setBrush(QBrush(QColorOfRef(fill), BrushOf(style)));
    p.drawRect(swatch.rect().adjusted(1, 1, -2, -2));
    FillStyleBox->addItem(QIcon(swatch), QString());
  }
  if (current >= 0) FillStyleBox->setCurrentIndex(current);
}

bool TPlotBoxDlg::Prepare() {
  if (!Model.Open()) return false;
  if (Model.DiagramMode) {
    setWindowTitle(QStringLiteral("Diagram Object Characteristics"));
    Moveable->hide();
  }
  LocationBox->setEnabled(Model.LocationEnabled);
  LeftE->setText(QString::fromStdString(Model.LeftText));
  TopE->setText(QString::fromStdString(Model.TopText));
  WidthE->setText(QString::fromStdString(Model.WidthText));
  HeightE->setText(QString::fromStdString(Model.HeightText));
  Moveable->setChecked(Model.Moveable);
  LineColorBox->SetColorRef(Model.LineColor);
  LineBox->setCurrentIndex(Model.LineTypeIndex);
  FillColorBox->SetColorRef(Model.FillColor);
  FillStyleItems();
  FillStyleBox->setCurrentIndex(Model.FillStyle);
  CurveBar->setValue(Model.Rounding);
  CurveBar->setVisible(!Model.IsEllipse);
  return true;
}

void TPlotBoxDlg::OKBtnClick() {
  Model.LeftText = LeftE->text().toStdString();
  Model.TopText = TopE->text().toStdString();
  Model.WidthText = WidthE->text().toStdString();
  Model.HeightText = HeightE->text().toStdString();
  Model.Moveable = Moveable->isChecked();
  Model.LineColor = LineColorBox->ColorRef();
  Model.LineTypeIndex = LineBox->currentIndex();
  Model.FillColor = FillColorBox->ColorRef();
  Model.FillStyle = FillStyleBox->currentIndex();
  Model.Rounding = static_cast<int16_t>(CurveBar->value());
  const int32_t refused = Model.Ok();
  if (refused >= 0) {
    QLineEdit* fields[] = {LeftE, TopE, WidthE, HeightE};
    fields[refused]->setFocus();
    fields[refused]->selectAll();
    ErrorBeep();
    return;
  }
  accept();
}

void TPlotBoxDlg::DeleteClick() {
  Model.Delete();
  accept();
}
