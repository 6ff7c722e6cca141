#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <optional>

#include "foundation/Preferences.h"
#include "foundation/Globals.h"
#include "foundation/ui/DrawingLayer.h"

namespace {

QImage WhiteImage(int width = 120, int height = 100) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  return image;
}

TEST(DrawingLayer, ArrowHeadsByStyle) {
  const QColor red(255, 0, 0);
  struct Case {
    const char* name;
    uint8_t style;
    QColor inside;  // colour just behind the tip, inside the head
  };
  const Case cases[] = {
      {"filled", kArrowFilled, red},
      {"open", kArrowOpen, Qt::white},
      {"dot", kArrowDot, red},
      {"barbed", kArrowBarbed, red},
      {"unknown style", 9, Qt::white},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = WhiteImage();
    {
      QPainter painter(&image);
      DrawArrowHead(&painter, QPoint(0, 50), QPoint(100, 50), 1, c.style, red, 4);
    }
    EXPECT_EQ(image.pixelColor(97, 50), c.inside);
    EXPECT_EQ(image.pixelColor(80, 50), QColor(Qt::white));  // beyond the head's length
  }
}

TEST(DrawingLayer, LineStyleSampleDrawsDashesAlongTheMiddle) {
  QImage image = WhiteImage(45, 10);
  image.fill(Qt::gray);
  {
    QPainter painter(&image);
    DrawLineStyleSample(&painter, 2, QRect(0, 0, 45, 10), false, 17);
  }
  EXPECT_EQ(image.pixelColor(7, 5), QColor(Qt::black));   // inside the first dash
  EXPECT_EQ(image.pixelColor(11, 5), QColor(Qt::white));  // between dashes
  EXPECT_EQ(image.pixelColor(20, 2), QColor(Qt::white));  // filled white
  EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black));   // framed
}

TEST(DrawingLayer, TextColourAndTheBlackPrintout) {
  QImage image = WhiteImage();
  QPainter painter(&image);
  std::optional<QFont> font;
  EXPECT_EQ(SelectTextFont(font, 3, 14, 1, 2, 1, 0, &painter, 1), 900);
  ASSERT_TRUE(font.has_value());
  EXPECT_TRUE(font->bold());
  EXPECT_EQ(font->pixelSize(), 14);
  EXPECT_EQ(painter.pen().color(), QColor(255, 0, 0));

  PrintState.Printing = true;
  Preferences.PrintInColor = 0;
  SelectTextFont(font, 3, 14, 1, 2, 0, 0, &painter, 1);
  EXPECT_EQ(painter.pen().color(), QColor(Qt::black));
  PrintState.Printing = false;
  Preferences.PrintInColor = 1;

  const int32_t one = TextWidthOf(&painter, "WWWW", 1);
  EXPECT_GT(one, 0);
  EXPECT_GT(TextWidthOf(&painter, "WWWW", 4), 3 * one);
  EXPECT_GT(TextHeightOf(&painter, "Wy", 2), 0);
}

TEST(DrawingLayer, PreviewModeDrawsOnThePreviewCanvas) {
  QImage page = WhiteImage();
  QImage screen = WhiteImage();
  QPainter pagePainter(&page);
  QPainter screenPainter(&screen);
  PrintCanvas = &pagePainter;
  PrintState.PreviewMode = true;
  std::optional<QFont> font;
  SelectTextFont(font, 1, 20, 0, 1, 0, 0, &screenPainter, 1);
  EXPECT_FALSE(font.has_value());
  EXPECT_EQ(pagePainter.font().pixelSize(), 20);
  MoveToPoint(&screenPainter, 10, 10);
  LineToPoint(&screenPainter, 110, 10);
  PrintState.PreviewMode = false;
  PrintCanvas = nullptr;
  pagePainter.end();
  screenPainter.end();
  EXPECT_NE(page.pixelColor(60, 10), QColor(Qt::white));
  EXPECT_EQ(screen.pixelColor(60, 10), QColor(Qt::white));
}

TEST(DrawingLayer, DrawsOnAPrinter) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("page.pdf"));
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    QPainter painter(&printer);
    ASSERT_TRUE(painter.isActive());
    PrintState.Printing = true;
    PrintState.PrintPixelsPerInch = printer.resolution();
    std::optional<QFont> font;
    SelectTextFont(font, 2, -FontHeightForSize(5), 0, 1, 0, 0, &painter, 1);
    EXPECT_EQ(font->pixelSize(), printer.resolution() * 12 / 72);
    painter.drawText(100, 300, QStringLiteral("x = 2"));
    MoveToPoint(&painter, 100, 400);
    LineToPoint(&painter, 1000, 400);
    DrawArrowHead(&painter, QPoint(100, 500), QPoint(1000, 500), 4, kArrowFilled, Qt::black, 4);
    PrintState.Printing = false;
    PrintState.PrintPixelsPerInch = 96;
  }
  EXPECT_GT(QFile(file).size(), 500);
}

}  // namespace
