#include "plots/ui/ObjectDlgParts.h"

#include <QColorDialog>
#include <QComboBox>
#include <QPainter>
#include <QPixmap>

QColor QColorOfRef(uint32_t ref) { return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF); }

std::optional<uint32_t> ChooseColor(QWidget* parent, uint32_t colorRef) {
  if (RunColorDialog) return RunColorDialog(parent, colorRef);
  const QColor chosen = QColorDialog::getColor(QColorOfRef(colorRef), parent);
  if (!chosen.isValid()) return std::nullopt;
  return static_cast<uint32_t>(chosen.red()) | (static_cast<uint32_t>(chosen.green()) << 8) |
         (static_cast<uint32_t>(chosen.blue()) << 16);
}

ColorSwatchButton::ColorSwatchButton(const char* name, QWidget* parent) : QPushButton(parent) {
  setObjectName(QLatin1String(name));
  setFixedSize(48, 22);
  connect(this, &QPushButton::clicked, this, [this] {
    if (const auto chosen = ChooseColor(this, color_)) {
      SetColorRef(*chosen);
      if (Chosen) Chosen();
    }
  });
  SetColorRef(0);
}

void ColorSwatchButton::SetColorRef(uint32_t colorRef) {
  color_ = colorRef;
  QPixmap swatch(36, 14);
  swatch.fill(QColorOfRef(colorRef));
  setIcon(QIcon(swatch));
  setIconSize(swatch.size());
}

QPushButton* DialogButton(const char* caption, const char* name, QWidget* parent) {
  auto* button = new QPushButton(QLatin1String(caption), parent);
  button->setObjectName(QLatin1String(name));
  return button;
}

QComboBox* LineTypeBox(QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("LineBox"));
  const char* names[] = {"Normal", "Thick", "Dotted"};
  for (int i = 0; i < 3; ++i) {
    QPixmap sample(40, 12);
    sample.fill(Qt::white);
    QPainter p(&sample);
    p.setPen(QPen(Qt::black, i == 1 ? 2 : 1, i == 2 ? Qt::DotLine : Qt::SolidLine));
    p.drawLine(5, 6, 35, 6);
    box->addItem(QIcon(sample), QLatin1String(names[i]));
  }
  return box;
}
