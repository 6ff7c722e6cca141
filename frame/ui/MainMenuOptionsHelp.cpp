// The Options and Help menus.
#include <QMenu>
#include <QTimer>

#include "documents/MacroRecorder.h"
#include "foundation/Globals.h"
#include "foundation/HelpTopics.h"
#include "foundation/Messages.h"
#include "frame/MenuRules.h"
#include "frame/MainWindowState.h"
#include "frame/ToleranceSettings.h"
#include "frame/ui/ConstantDlg.h"
#include "frame/ui/ConvertInfoDlg.h"
#include "frame/ui/FuncInfoDlg.h"
#include "frame/ui/HelpWindow.h"
#include "frame/ui/MainWindow.h"
#include "frame/ui/PreferencesDlg.h"
#include "frame/ui/SettingsDialogs.h"
#include "frame/ui/StartupDialogs.h"
#include "frame/ui/VarInfoCommands.h"
#include "help/HelpPlaces.h"
#include "platform/Platform.h"

void TZOL_D::BuildOptionsMenu() {
  constexpr uint32_t kBlocked = kBlockedWhileCalculating;
  QMenu* options = AddMenu("Options1", "&Options", kHelpOptionsMenu);
  // Variable Info and Preferences compile the equations.
  AddCommand(options, "VariableInformation1", "&Variable Info", QKeySequence(Qt::Key_F9), kHelpVariableInfo, kBlocked);
  AddCommand(options, "FunctionInfo1", "&Function Info", QKeySequence(), kHelpFunctionInfo);
  AddCommand(options, "UnitConversionInfo1", "Unit &Conversion Info", QKeySequence(), kHelpUnitConversion);
  AddCommand(options, "Constants1", "Co&nstants");
  options->addSeparator();
  // A new unit system or new tolerances drop the compiled equations.
  AddCommand(options, "UnitSystem1", "&Unit System", QKeySequence(), kHelpUnitSystemDialog, kBlocked);
  AddCommand(options, "StopCriteria1", "&Tolerances", QKeySequence(), kHelpTolerances, kBlocked);
  AddCommand(options, "DefaultInfo1", "&Default Info", QKeySequence(), kHelpDefaultInfo);
  options->addSeparator();
  AddCommand(options, "ShowDiagramToolBar", "&Show Diagram Tool Bar", QKeySequence(), kHelpDiagramToolBar);
  options->addSeparator();
  AddCommand(options, "Preferences1", "&Preferences", QKeySequence(), kHelpPreferences, kBlocked);

  ConnectCommand(QStringLiteral("VariableInformation1"), [this] { VariableInformationCommand(this); });
  ConnectCommand(QStringLiteral("DefaultInfo1"), [this] { DefaultInfoCommand(this); });
  ConnectCommand(QStringLiteral("FunctionInfo1"), [this] { FunctionInfo1Click(); });
  ConnectCommand(QStringLiteral("UnitConversionInfo1"), [this] { UnitConversionInfo1Click(); });
  ConnectCommand(QStringLiteral("Constants1"), [this] { Constants1Click(); });
  ConnectCommand(QStringLiteral("UnitSystem1"), [this] { UnitSystem1Click(); });
  ConnectCommand(QStringLiteral("StopCriteria1"), [this] { StopCriteria1Click(); });
  ConnectCommand(QStringLiteral("Preferences1"), [this] { Preferences1Command(this); });
  ConnectCommand(QStringLiteral("Options1"), [this] { Options1Click(); });
  // Only a menu the user opens marks the document changed, not the rules'
  // evaluation at idle time.
  connect(options, &QMenu::aboutToShow, this, [this] { MarkChanged(); });
  InstallVarInfoRefresh();
}

void TZOL_D::Options1Click() { ApplyMenuRules(OptionsMenuRules(MenuState())); }

void TZOL_D::FunctionInfo1Click() {
  if (FrameWindows.FuncInfoDlg == nullptr) FrameWindows.FuncInfoDlg = new TFuncInfoDlg(this);
  FrameWindows.FuncInfoDlg->FormActivate();
  FrameWindows.FuncInfoDlg->exec();
}

void TZOL_D::UnitConversionInfo1Click() {
  TConvertInfoDlg dialog(this);
  dialog.exec();
}

void TZOL_D::Constants1Click() {
  TConstantDlg dialog(this);
  dialog.exec();
}

void TZOL_D::UnitSystem1Click() {
  TUnitSysDlg dialog(this);
  dialog.exec();
}

void TZOL_D::StopCriteria1Click() {
  TStopCritDlg dialog(this);
  if (dialog.exec() == QDialog::Accepted && RunState.MacroRecording) RecordMacroLine(StopCritMacroLine(StopCriteria));
}

void TZOL_D::BuildHelpMenu() {
  helpMenu_ = AddMenu("Help1", "&Help", kHelpHelpMenu);
  AddCommand(helpMenu_, "HelpIndex1", "Help &Index", QKeySequence(Qt::Key_F1), kHelpIndex);
  AddCommand(helpMenu_, "UsingHelp1", "Using &Help", QKeySequence(), kHelpUsingHelp);
  AddCommand(helpMenu_, "ZOLManualAcrobat1", "ZOL &Manual (PDF)");
  helpMenu_->addSeparator();
  AddCommand(helpMenu_, "AboutZOL1", "&About ZOL", QKeySequence(), kHelpAbout);
  // ZOL has no web site: the item has no command and stays disabled.
  AddCommand(helpMenu_, "ZOLwebsite1", "ZOL &Web Site");
  // Textbook problems append their help items behind these; ClearAll removes them.
  helpMenuOwnItems_ = static_cast<int>(helpMenu_->actions().size());

  ConnectCommand(QStringLiteral("HelpIndex1"), [this] { HelpIndex1Click(); });
  ConnectCommand(QStringLiteral("UsingHelp1"), [] { TheHelpWindow()->ShowTopic(kHelpUsingHelp); });
  ConnectCommand(QStringLiteral("ZOLManualAcrobat1"), [this] { ZOLManualAcrobat1Click(); });
  ConnectCommand(QStringLiteral("AboutZOL1"), [this] { AboutZOL1Click(); });
}

void TZOL_D::HelpIndex1Click() {
  SetHelpFile();
  TheHelpWindow()->ShowPage(kHelpIndexPage);
}

void TZOL_D::ZOLManualAcrobat1Click() {
  const std::filesystem::path manual = Program.ProgramDir / "ZOL_MANUAL.PDF";
  std::error_code error;
  if (!std::filesystem::exists(manual, error) || !ThePlatform().OpenByAssociation(manual)) {
    // Like a missing viewer, a missing manual is not offered again.
    SetCommandRule(QStringLiteral("ZOLManualAcrobat1"), false);
  }
}

void TZOL_D::AboutZOL1Click() {
  TAboutBox box(this);
  box.show();
  box.WaitEvent();
}
