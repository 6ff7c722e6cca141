// A main window with its diagram window, and the pipe problem typed into
// it: A = pi D^2/4, V = Q/A with D and Q as inputs and V and A as outputs.
#pragma once

#include <QApplication>
#include <QTest>

#include "diagram/DiagramFields.h"
#include "diagram/ui/DiagramForm.h"
#include "language/CompileDriver.h"
#include "language/ProblemData.h"
#include "tests/frame_ui/MainWindowFixture.h"

class DiagramWindowTest : public MainWindowFixture {
 protected:
  void SetUp() override {
    MainWindowFixture::SetUp();
    diagram = DiagramForm();
    ASSERT_NE(diagram, nullptr);
  }
  void TypeLines(const QStringList& lines) {
    memo->setFocus();
    for (qsizetype i = 0; i < lines.size(); ++i) {
      if (i > 0) QTest::keyClick(memo, Qt::Key_Return);
      QTest::keyClicks(memo, lines[i]);
    }
  }
  // Compiles the typed equations so that their variables exist.
  void Compile() {
    CompileIfNeeded(false);
    ErrCode = 0;
  }
  // The number of compiled variable Name of the main problem.
  int16_t Index(const char* name) const {
    for (int32_t v = 1; v <= MainProblem->VariableCount; ++v)
      if (MainProblem->Variables[v]->Name == name) return static_cast<int16_t>(v);
    ADD_FAILURE() << name;
    return 0;
  }
  VariableRec& Var(const char* name) { return *MainProblem->Variables[Index(name)]; }
  void Format(const char* name, int16_t digits, const char* units = "") {
    Var(name).Style = 1;
    Var(name).Digits = digits;
    Var(name).Units = units;
  }
  DiagramText& Field(uint8_t kind, const char* name) {
    DiagramText& item = NewDiagramText(TheDiagram(), kind, "", 0, 0);
    item.Variable = Index(name);
    item.Hidden = 0;
    return item;
  }
  void ShowDiagram() {
    UserChooseFromMenuBar(window->menuBar(), window->Command(QStringLiteral("DiagramWindow1")));
    QApplication::processEvents();
    diagram->FormActivate();
    diagram->SyncDropDowns();
    diagram->Canvas->repaint();
    QApplication::processEvents();
  }
  void ClickOn(const DiagramText& item) {
    const QPoint inside(item.Rect.Left + item.LabelWidth + 4, item.Rect.Top + 4);
    QTest::mouseClick(diagram->Canvas, Qt::LeftButton, Qt::NoModifier, inside);
  }
  std::string Shown(const DiagramText& item) { return ComposeItemText(item).Text; }
  // Types Text into Field and commits it with Enter.
  void Type(DiagramText& field, const char* text) {
    ClickOn(field);
    QTest::keyClicks(diagram->theEdit, QString::fromLatin1(text));
    QTest::keyClick(diagram->theEdit, Qt::Key_Return);
  }

  // The pipe problem: A = pi D^2/4, V = Q/A with D and Q typed in the diagram.
  void MakePipe() {
    TypeLines({QStringLiteral("A = pi*D^2/4"), QStringLiteral("V = Q/A")});
    Compile();
    Format("D", 3, "m");
    Var("D").Lower = 0.01L;
    Var("D").Upper = 2;
    Format("Q", 4);
    Format("V", 3, "m/s");
    Format("A", 5);
    d = &Field(kInputField, "D");
    q = &Field(kInputField, "Q");
    v = &Field(kOutputField, "V");
    a = &Field(kOutputField, "A");
    ShowDiagram();
  }

  TDiagramForm* diagram = nullptr;
  DiagramText *d = nullptr, *q = nullptr, *v = nullptr, *a = nullptr;
};
