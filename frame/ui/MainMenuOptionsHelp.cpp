// The Options and Help menus.
#include <QMenu>

#include "frame/ui/MainWindow.h"
#include "frame/ui/VarInfoCommands.h"

void TZOL_D::BuildOptionsMenu() {
  constexpr uint32_t kBlocked = kBlockedWhileCalculating;
  QMenu* options = AddMenu("Options1", "&Options", 34);
  // Variable Info and Preferences compile the equations.
  AddCommand(options, "VariableInformation1", "&Variable Info", QKeySequence(Qt::Key_F9), 35, kBlocked);
  AddCommand(options, "FunctionInfo1", "&Function Info", QKeySequence(), 36);
  AddCommand(options, "UnitConversionInfo1", "Unit &Conversion Info", QKeySequence(), 182);
  AddCommand(options, "Constants1", "Co&nstants");
  options->addSeparator();
  AddCommand(options, "UnitSystem1", "&Unit System", QKeySequence(), 37);
  AddCommand(options, "StopCriteria1", "&Tolerances", QKeySequence(), 38);
  AddCommand(options, "DefaultInfo1", "&Default Info", QKeySequence(), 39);
  options->addSeparator();
  AddCommand(options, "ShowDiagramToolBar", "&Show Diagram Tool Bar", QKeySequence(), 197);
  options->addSeparator();
  AddCommand(options, "Preferences1", "&Preferences", QKeySequence(), 41, kBlocked);

  ConnectCommand(QStringLiteral("VariableInformation1"), [this] { VariableInformationCommand(this); });
  ConnectCommand(QStringLiteral("DefaultInfo1"), [this] { DefaultInfoCommand(this); });
  InstallVarInfoRefresh();
}

void TZOL_D::BuildHelpMenu() {
  helpMenu_ = AddMenu("Help1", "&Help", 80);
  AddCommand(helpMenu_, "HelpIndex1", "Help &Index", QKeySequence(Qt::Key_F1), 81);
  AddCommand(helpMenu_, "UsingHelp1", "Using &Help", QKeySequence(), 82);
  AddCommand(helpMenu_, "ZOLManualAcrobat1", "ZOL Manual (Acrobat)");
  helpMenu_->addSeparator();
  AddCommand(helpMenu_, "AboutZOL1", "&About ZOL", QKeySequence(), 83);
  AddCommand(helpMenu_, "ZOLwebsite1", "ZOL &Web Site");
  // Textbook problems append their help items behind these; ClearAll removes them.
  helpMenuOwnItems_ = static_cast<int>(helpMenu_->actions().size());
}
