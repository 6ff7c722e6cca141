// The File menu's Merge and Load Library commands: their file dialogs, and
// the loaders they hand the chosen files to.
#pragma once

class QWidget;

// Merge: asks for a file and inserts its equations at the Equations caret.
void Merge1Click(QWidget* parent);

// Load Library: asks for one or more library files and loads them in order.
void LoadLibrary1Click(QWidget* parent);
