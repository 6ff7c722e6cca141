// Tables > Store Parametric Table and Retrieve Parametric Table: the file
// dialogs around the stored-table file.
#pragma once

class QWidget;

void StoreParametricTable1Click(QWidget* parent);
void RetrieveParametricTable1Click(QWidget* parent);
