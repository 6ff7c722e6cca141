// Options > Variable Info (also the Equations window's pop-up item) and
// Options > Default Info.
#pragma once

class QWidget;

// Compiles the equations when they changed (without solving), then shows
// the Variable Information dialog when there is something to show.
void VariableInformationCommand(QWidget* parent);
void DefaultInfoCommand(QWidget* parent);

// What the windows do after the Variable Information dialog's OK; installed
// once by the main window.
void InstallVarInfoRefresh();
