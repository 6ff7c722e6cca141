// Windows printed into a PDF file through the print commands.
#include <QImage>
#include <QProcess>

#include "documents/PrintCommands.h"
#include "documents/PrintEngine.h"
#include "documents/PrinterSetup.h"
#include "frame/ui/EquationForm.h"
#include "frame/ui/OwnerDrawMemo.h"
#include "tests/documents_ui/DocumentWindowFixture.h"

namespace {

class PrintWindowsTest : public DocumentWindowTest {
 protected:
  void TearDown() override {
    PrinterSetup = PrinterSetupRec{};
    DocumentWindowTest::TearDown();
  }
  // Page 1 of File at 100 dots per inch; a null image without pdftoppm.
  QImage FirstPage(const std::filesystem::path& file) {
    QProcess process;
    const QString prefix = QString::fromStdString((folder / "page").string());
    process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-f"),
                                               QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                               QStringLiteral("-singlefile"), QStringLiteral("-png"),
                                               QString::fromStdString(file.string()), prefix});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png"));
  }
};

int32_t RedPixels(const QImage& image) {
  int32_t count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > c.green() + 60 && c.red() > c.blue() + 60) ++count;
    }
  }
  return count;
}

TEST_F(PrintWindowsTest, ACommentInARedCommentColourPrintsRedOnlyInColour) {
  EquationForm()->Memo->SetZolText("x = 1 {a comment long enough to be seen on the page}\r\ny = x + 1");
  Preferences.CommentColor = {2, 2};
  PrinterSetup.printer = kPdfPrinterName;
  for (const bool colour : {true, false}) {
    SCOPED_TRACE(colour);
    const std::filesystem::path file = folder / (colour ? "colour.pdf" : "black.pdf");
    PrinterSetup.pdfFile = file.string();
    Preferences.PrintInColor = colour ? 1 : 0;
    ErrCode = 0;
    RunPrintCommand("PRINT EQU");
    ASSERT_EQ(ErrCode, 0);
    ASSERT_FALSE(Printing);
    const QImage page = FirstPage(file);
    if (page.isNull()) GTEST_SKIP() << "pdftoppm is not installed";
    EXPECT_EQ(RedPixels(page) > 20, colour);
  }
}

TEST_F(PrintWindowsTest, AFileThatCannotBeWrittenFailsThePrint) {
  PrinterSetup.printer = kPdfPrinterName;
  PrinterSetup.pdfFile = (folder / "no-folder" / "out.pdf").string();
  ErrCode = 0;
  RunPrintCommand("PRINT EQU");
  EXPECT_NE(ErrCode, 0);
  EXPECT_FALSE(Printing);
  EXPECT_FALSE(PrintJob.PrintJobOpen);
  EXPECT_FALSE(std::filesystem::exists(folder / "no-folder"));
}

}  // namespace
