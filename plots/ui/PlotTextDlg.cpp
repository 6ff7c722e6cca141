#include "plots/ui/PlotTextDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "foundation/DrawingFonts.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "foundation/Globals.h"
#include "foundation/UserAbort.h"
#include "foundation/ui/DrawingLayer.h"
#include "platform/qt/QtPlatform.h"
#include "plots/PlotCanvas.h"
#include "plots/PlotModel.h"
#include "plots/PlotTextLayout.h"
#include "plots/ui/ObjectDlgParts.h"
#include "plots/ui/QtPlotCanvas.h"

namespace {

// The live sample: the item from the controls, centred on the button face.
class TextSample : public QWidget {
 public:
  TextSample(TPlotTextDlg& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
    setObjectName(QStringLiteral("PaintText"));
    setMinimumSize(260, 60);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Button));
    const Extended scale = PlotsState.PlotScale;
    PlotsState.PlotScale = 1.0L;
    PlotText item = dialog_.Model.SampleItem();
    MPR* plot = ThePlotWindow().ShownPlot();
    // Measured first off screen, then drawn centred.
    QImage scratch(1, 1, QImage::Format_RGB32);
    QPainter measure(&scratch);
    QtPlotCanvas probe(measure);
    PlotText measured = item;
    const RectRec size = DrawPlotText(probe, measured, plot, ScreenOutput());
    measure.end();
    item.Left = static_cast<int16_t>(std::max((width() - (size.Right - size.Left)) / 2 - 5 + 2, 7));
    item.Top = static_cast<int16_t>(std::max((height() - (size.Bottom - size.Top)) / 2 - 5 + 2, 7));
    QtPlotCanvas canvas(p);
    DrawPlotText(canvas, item, plot, ScreenOutput());
    PlotsState.PlotScale = scale;
  }

 private:
  TPlotTextDlg& dialog_;
};

}  // namespace

TPlotTextDlg::TPlotTextDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("PlotTextDlg"));
  setWindowTitle(QStringLiteral("Format Text Item"));
  setProperty("helpTopic", kHelpPlotText);
  auto* layout = new QVBoxLayout(this);
  TextInputBox = new QGroupBox(this);
  TextInputBox->setObjectName(QStringLiteral("TextInputBox"));
  auto* input = new QGridLayout(TextInputBox);
  TextRB = new QRadioButton(QStringLiteral("Text item"), TextInputBox);
  TextRB->setObjectName(QStringLiteral("TextRB"));
  ZOLVarRB = new QRadioButton(QStringLiteral("ZOL variable"), TextInputBox);
  ZOLVarRB->setObjectName(QStringLiteral("ZOLVarRB"));
  input->addWidget(TextRB, 0, 0);
  input->addWidget(ZOLVarRB, 0, 1);
  TextEdit = new QLineEdit(QStringLiteral("New Text"), TextInputBox);
  TextEdit->setObjectName(QStringLiteral("TextEdit"));
  TextEdit->setMaxLength(80);
  input->addWidget(TextEdit, 1, 0, 1, 2);
  VarInfoPanel = new QWidget(TextInputBox);
  VarInfoPanel->setObjectName(QStringLiteral("VarInfoPanel"));
  auto* vars = new QHBoxLayout(VarInfoPanel);
  vars->setContentsMargins(0, 0, 0, 0);
  VariableBox = new QComboBox(VarInfoPanel);
  VariableBox->setObjectName(QStringLiteral("VariableBox"));
  ShowVarNameCB = new QCheckBox(QStringLiteral("Show  name"), VarInfoPanel);
  ShowVarUnitsCB = new QCheckBox(QStringLiteral("Show units"), VarInfoPanel);
  AutoUpdateCB = new QCheckBox(QStringLiteral("Auto Update"), VarInfoPanel);
  for (QWidget* w : std::initializer_list<QWidget*>{VariableBox, ShowVarNameCB, ShowVarUnitsCB, AutoUpdateCB}) vars->addWidget(w);
  input->addWidget(VarInfoPanel, 2, 0, 1, 2);
  auto* codes = new QHBoxLayout;
  SubscriptB = new QPushButton(QStringLiteral("Sub"), TextInputBox);
  SubscriptB->setObjectName(QStringLiteral("SubscriptB"));
  SuperscriptB = new QPushButton(QStringLiteral("Super"), TextInputBox);
  SuperscriptB->setObjectName(QStringLiteral("SuperscriptB"));
  Symbol1B = new QPushButton(TextInputBox);
  Symbol1B->setObjectName(QStringLiteral("Symbol1B"));
  Symbol2B = new QPushButton(TextInputBox);
  Symbol2B->setObjectName(QStringLiteral("Symbol2B"));
  Symbol3B = new QPushButton(TextInputBox);
  Symbol3B->setObjectName(QStringLiteral("Symbol3B"));
  for (QPushButton* b : {SubscriptB, SuperscriptB, Symbol1B, Symbol2B, Symbol3B}) {
    b->setAutoDefault(false);
    codes->addWidget(b);
  }
  input->addLayout(codes, 3, 0, 1, 2);
  Grid1 = SymbolGridWidget::InNewPanel([this](int32_t cell) { InsertSymbol(cell); }, TextInputBox);
  Panel1 = Grid1->parentWidget();
  Grid1->ServeButtons({Symbol1B, Symbol2B, Symbol3B});
  input->addWidget(Panel1, 4, 0, 1, 2);
  layout->addWidget(TextInputBox);

  auto* format = new QGroupBox(this);
  auto* grid = new QGridLayout(format);
  SFontBox = new QComboBox(format);
  SFontBox->setObjectName(QStringLiteral("SFontBox"));
  for (const char* face : kPlotFontNames) SFontBox->addItem(QLatin1String(face));
  SizeV = new QLineEdit(format);
  SizeV->setObjectName(QStringLiteral("SizeV"));
  SizeV->setMaximumWidth(50);
  ColorBox = new QComboBox(format);
  ColorBox->setObjectName(QStringLiteral("ColorBox"));
  for (int32_t n = 0; n <= 15; ++n) {
    QPixmap swatch(30, 12);
    swatch.fill(Qt::white);
    QPainter p(&swatch);
    p.fillRect(swatch.rect().adjusted(1, 1, -1, -1), QColorByNumber(n));
    ColorBox->addItem(QIcon(swatch), QString());
  }
  LegendBox = new QComboBox(format);
  LegendBox->setObjectName(QStringLiteral("LegendBox"));
  grid->addWidget(SFontBox, 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("Size"), format), 0, 1);
  grid->addWidget(SizeV, 0, 2);
  grid->addWidget(ColorBox, 0, 3);
  LegendLabel = new QLabel(QStringLiteral("Legend symbol"), format);
  LegendLabel->setObjectName(QStringLiteral("LegendLabel"));
  grid->addWidget(LegendLabel, 1, 2);
  grid->addWidget(LegendBox, 1, 3);
  auto check = [&](const char* name, const char* caption, int row, int column) {
    auto* c = new QCheckBox(QLatin1String(caption), format);
    c->setObjectName(QLatin1String(name));
    grid->addWidget(c, row, column);
    return c;
  };
  BoldBox = check("BoldBox", "Bold", 2, 0);
  ItalicBox = check("ItalicBox", "Italic", 3, 0);
  UnderlineBox = check("UnderlineBox", "Underline", 4, 0);
  OpaqueBox = check("OpaqueBox", "Opaque background", 2, 1);
  FrameBox = check("FrameBox", "Frame text", 3, 1);
  HorizontalBox = new QRadioButton(QStringLiteral("Horizontal"), format);
  HorizontalBox->setObjectName(QStringLiteral("HorizontalBox"));
  VerticalBox = new QRadioButton(QStringLiteral("Vertical"), format);
  VerticalBox->setObjectName(QStringLiteral("VerticalBox"));
  AngleRB = new QRadioButton(format);
  AngleRB->setObjectName(QStringLiteral("AngleRB"));
  SpinAng = new QSpinBox(format);
  SpinAng->setObjectName(QStringLiteral("SpinAng"));
  SpinAng->setRange(-90, 90);
  SpinAng->setSingleStep(5);
  SpinAng->setSuffix(QStringLiteral(" deg"));
  grid->addWidget(HorizontalBox, 2, 2);
  grid->addWidget(VerticalBox, 3, 2);
  grid->addWidget(AngleRB, 4, 2);
  grid->addWidget(SpinAng, 4, 3);
  layout->addWidget(format);
  PaintText = new TextSample(*this, this);
  layout->addWidget(PaintText);

  auto* buttons = new QHBoxLayout;
  OKBtn = DialogButton("OK", "OKBtn", this);
  OKBtn->setDefault(true);
  CancelBtn = DialogButton("Cancel", "CancelBtn", this);
  DeleteBtn = DialogButton("Delete", "DeleteBtn", this);
  ApplyBtn = DialogButton("Apply", "ApplyBtn", this);
  for (QPushButton* b : {OKBtn, CancelBtn, DeleteBtn, ApplyBtn}) buttons->addWidget(b);
  layout->addLayout(buttons);

  connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
  connect(ApplyBtn, &QPushButton::clicked, this, [this] { ApplyBtnClick(); });
  connect(TextEdit, &QLineEdit::textEdited, this, [this](const QString& text) {
    Model.TextChanged(ToZolText(text));
    LoadControls();
  });
  connect(TextRB, &QRadioButton::toggled, this, [this](bool on) {
    if (loading_ || !on) return;
    Model.SetVariableMode(false);
    ShowMode();
    Changed();
  });
  connect(ZOLVarRB, &QRadioButton::toggled, this, [this](bool on) {
    if (loading_ || !on) return;
    ReadControls();
    Model.SetVariableMode(true);
    LoadControls();
  });
  // Ctrl held while any of the three boxes changes gives every text of the
  // plot the font in view.
  for (QComboBox* b : {SFontBox, ColorBox, LegendBox}) {
    connect(b, &QComboBox::activated, this, [this] {
      Model.FontChosen(static_cast<int16_t>(SFontBox->currentIndex()), CtrlKeyDown());
      Changed();
    });
  }
  connect(SpinAng, &QSpinBox::valueChanged, this, [this] {
    if (loading_) return;
    if (AngleRB->isEnabled()) AngleRB->setChecked(true);
    Changed();
  });
  for (QCheckBox* c : {BoldBox, ItalicBox, UnderlineBox, OpaqueBox, FrameBox, ShowVarNameCB, ShowVarUnitsCB, AutoUpdateCB}) {
    connect(c, &QCheckBox::toggled, this, [this] { Changed(); });
  }
  for (QRadioButton* r : {HorizontalBox, VerticalBox, AngleRB}) connect(r, &QRadioButton::toggled, this, [this] { Changed(); });
  connect(VariableBox, &QComboBox::activated, this, [this] { Changed(); });
  connect(SizeV, &QLineEdit::textEdited, this, [this] { Changed(); });
  selection_ = new KeptSelection(TextEdit);
  auto wrap = [this](const char* code) {
    if (!selection_->Wrap(code)) return;
    Model.TextChanged(ToZolText(TextEdit->text()));
    LoadControls();
  };
  connect(SubscriptB, &QPushButton::clicked, this, [wrap] { wrap("\\d"); });
  connect(SuperscriptB, &QPushButton::clicked, this, [wrap] { wrap("\\u"); });
  RunState.DialogOpen = true;
}

TPlotTextDlg::~TPlotTextDlg() { RunState.DialogOpen = false; }

bool TPlotTextDlg::Prepare(bool newTextMode, int32_t index) {
  if (!Model.Open(newTextMode, index)) return false;
  setWindowTitle(FromZolText(Model.Caption()));
  DeleteBtn->setVisible(!newTextMode && !Model.Several());
  ApplyBtn->setVisible(newTextMode);
  loading_ = true;
  LegendBox->clear();
  LegendBox->addItem(QStringLiteral("None"));
  const MPR* plot = ThePlotWindow().ShownPlot();
  for (int32_t k = 1; k <= Model.CurveCount; ++k) {
    QPixmap sample(40, 14);
    sample.fill(Qt::white);
    if (plot != nullptr && k <= static_cast<int32_t>(plot->Lines.size())) {
      QPainter p(&sample);
      DrawLineStyleSample(&p, plot->Lines[k - 1].LineType, sample.rect(), false, 0);
    }
    LegendBox->addItem(QIcon(sample), QString::number(k));
  }
  VariableBox->clear();
  for (const std::string& name : Model.VariableNames) VariableBox->addItem(FromZolText(name));
  loading_ = false;
  LoadControls();
  if (Model.Several()) TextInputBox->hide();
  else if (Model.Fields.VariableMode) VariableBox->setFocus();
  else TextEdit->setFocus();
  return true;
}

void TPlotTextDlg::ShowMode() {
  const bool variable = Model.Fields.VariableMode;
  VarInfoPanel->setVisible(variable);
  TextEdit->setEnabled(!Model.Several() && !variable);
  const bool codes = !variable && !Model.Several();
  for (QPushButton* b : {SubscriptB, SuperscriptB, Symbol1B, Symbol2B, Symbol3B}) b->setVisible(codes);
  LegendBox->setVisible(!Model.Several());
  LegendLabel->setVisible(!Model.Several());
}

void TPlotTextDlg::LoadControls() {
  const PlotTextFieldsRec& f = Model.Fields;
  loading_ = true;
  if (ToZolText(TextEdit->text()) != f.Text) TextEdit->setText(FromZolText(f.Text));
  TextRB->setChecked(!f.VariableMode);
  ZOLVarRB->setChecked(f.VariableMode);
  VariableBox->setCurrentIndex(f.VariableChoice);
  ShowVarNameCB->setChecked(f.ShowName);
  ShowVarUnitsCB->setChecked(f.ShowUnits);
  AutoUpdateCB->setChecked(f.AutoUpdate);
  SFontBox->setCurrentIndex(std::clamp<int>(f.FontNumber, 0, 7));
  SizeV->setText(QString::fromStdString(f.SizeText));
  ColorBox->setCurrentIndex(std::clamp<int>(f.Color, 0, 15));
  LegendBox->setCurrentIndex(std::clamp<int>(f.LegendCurve, 0, LegendBox->count() - 1));
  BoldBox->setChecked(f.Bold);
  ItalicBox->setChecked(f.Italic);
  UnderlineBox->setChecked(f.Underline);
  OpaqueBox->setChecked(f.Opaque);
  FrameBox->setChecked(f.Framed);
  AngleRB->setEnabled(f.AngleEnabled);
  SpinAng->setEnabled(f.AngleEnabled);
  HorizontalBox->setChecked(f.Orientation == 0);
  VerticalBox->setChecked(f.Orientation == 1);
  AngleRB->setChecked(f.Orientation == 2);
  SpinAng->setValue(f.Angle);
  loading_ = false;
  ShowMode();
  PaintText->update();
}

void TPlotTextDlg::ReadControls() {
  PlotTextFieldsRec& f = Model.Fields;
  if (!Model.Several() && !f.VariableMode) f.Text = ToZolText(TextEdit->text());
  f.VariableChoice = VariableBox->currentIndex();
  f.ShowName = ShowVarNameCB->isChecked();
  f.ShowUnits = ShowVarUnitsCB->isChecked();
  f.AutoUpdate = AutoUpdateCB->isChecked();
  f.FontNumber = static_cast<int16_t>(SFontBox->currentIndex());
  f.SizeText = SizeV->text().toStdString();
  f.Color = static_cast<int16_t>(ColorBox->currentIndex());
  f.LegendCurve = static_cast<int16_t>(std::max(LegendBox->currentIndex(), 0));
  f.Bold = BoldBox->isChecked();
  f.Italic = ItalicBox->isChecked();
  f.Underline = UnderlineBox->isChecked();
  f.Opaque = OpaqueBox->isChecked();
  f.Framed = FrameBox->isChecked();
  f.Orientation = AngleRB->isChecked() ? 2 : VerticalBox->isChecked() ? 1 : 0;
  f.Angle = static_cast<int16_t>(SpinAng->value());
}

void TPlotTextDlg::Changed() {
  if (loading_) return;
  ReadControls();
  PaintText->update();
}

void TPlotTextDlg::InsertSymbol(int32_t cell) {
  Panel1->hide();
  Model.SymbolSet = Grid1->Set;
  const std::string code = SymbolGridCode(Model.SymbolSet, cell);
  if (code.empty()) return;
  InsertAtCaret(*TextEdit, code);
  Model.TextChanged(ToZolText(TextEdit->text()));
  LoadControls();
}

bool TPlotTextDlg::SizeTaken(bool taken) {
  if (taken) return true;
  SizeV->setFocus();
  SizeV->selectAll();
  ErrorBeep();
  return false;
}

void TPlotTextDlg::OKBtnClick() {
  ReadControls();
  if (SizeTaken(Model.Ok())) accept();
}

void TPlotTextDlg::ApplyBtnClick() {
  ReadControls();
  if (!SizeTaken(Model.Apply())) return;
  LoadControls();
  TextEdit->setFocus();
  if (QWidget* window = parentWidget()) window->update();
}

void TPlotTextDlg::CancelBtnClick() { Model.Cancel(); }

void TPlotTextDlg::DeleteBtnClick() {
  Model.Delete();
  accept();
}
