// Authoring a diagram window: printing through the print commands, edit-mode
// presses and drags, the clipboard and fitting.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QTest>

#include "diagram/DiagramEditing.h"
#include "diagram/ui/DiagramForm.h"
#include "documents/PrintCommands.h"
#include "documents/PrinterSetup.h"
#include "language/CompileDriver.h"
#include "language/ProblemData.h"
#include "tests/frame_ui/MainWindowFixture.h"

namespace {

class DiagramAuthoringTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    diagram = DiagramForm();
    ASSERT_NE(diagram, nullptr);
  }
  void TearDown() override {
    PrinterSetup = PrinterSetupRec{};
    SilentMode = false;
    MainWindowFixture::TearDown();
  }
  void Equations(const QString& text) {
    memo->setPlainText(text);
    CompileIfNeeded(false);
    ErrCode = 0;
  }
  int16_t Index(const char* name) const {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (MainProblem->Variables[v]->Name == name) return static_cast<int16_t>(v);
    ADD_FAILURE() << name;
    return 0;
  }
  DiagramText& Field(uint8_t kind, const char* name, int16_t left, int16_t top) {
    DiagramText& item = NewDiagramText(TheDiagram(), kind, "", 0, 0);
    item.Variable = Index(name);
    item.Hidden = 0;
    item.Rect = {left, top, kNotMeasured, kNotMeasured};
    return item;
  }
  void ShowDiagram() {
    window->DiagramWindow1Click();
    QApplication::processEvents();
    diagram->Canvas->repaint();
    QApplication::processEvents();
  }
  static std::string PdfText(const std::filesystem::path& file) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QString::fromStdString(file.string()), QStringLiteral("-")});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput().toStdString();
  }

  TDiagramForm* diagram = nullptr;
};

TEST_F(DiagramAuthoringTest, PrintDiagPutsTheFieldsIntoTheSilentPdf) {
  Equations(QStringLiteral("Width = 3\nLength = 2*Width"));
  Field(kInputField, "Width", 20, 20);
  Field(kOutputField, "Length", 20, 60);
  DrawObject& box = NewDrawObject(TheDiagram(), 0, kObjectRectangle);
  box.X1 = 10, box.Y1 = 10, box.X2 = 300, box.Y2 = 100;
  ShowDiagram();
  SilentMode = true;
  PrinterSetup.pdfFile = (folder / "diagram.pdf").string();
  RunPrintCommand("PRINT DIAG");
  EXPECT_EQ(ErrCode, 0);
  ASSERT_TRUE(std::filesystem::exists(folder / "diagram.pdf"));
  const std::string text = PdfText(folder / "diagram.pdf");
  if (text.empty()) GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_NE(text.find("Width="), std::string::npos) << text;
  EXPECT_NE(text.find("Length="), std::string::npos) << text;
}

}  // namespace
