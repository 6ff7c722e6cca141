// A document window whose print commands write PDF files, read back with the
// text and image tools when they are installed; what a print leaves set is
// put back after each test.
#pragma once

#include <QImage>
#include <QProcess>
#include <QString>
#include <filesystem>
#include <string>

#include "documents/PrinterSetup.h"
#include "documents/WindowPrinters.h"
#include "foundation/Globals.h"
#include "foundation/MacroServices.h"
#include "plots/PlotModel.h"
#include "tests/common/Patience.h"
#include "tests/documents_ui/DocumentWindowFixture.h"

class PrintWindowsTest : public DocumentWindowTest {
 protected:
  void TearDown() override {
    PrinterSetup = PrinterSetupRec{};
    PrintChoices.PrintChoice.fill(-1);
    PrintChoices.TablePrintFlags = {};
    PrintChoices.PlotPrintFlags.clear();
    ThePlotWindow().DisposeAll();
    InstallMacroWindowLines(nullptr);
    RunState.MacroRecording = false;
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
    if (!process.waitForFinished(Patience(60000)) || process.exitCode() != 0) return {};
    return QImage(prefix + QStringLiteral(".png"));
  }
  static std::string PdfText(const std::filesystem::path& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QString::fromStdString(file.string()), QStringLiteral("-")});
    if (!process.waitForFinished(Patience(60000)) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
  }
};
