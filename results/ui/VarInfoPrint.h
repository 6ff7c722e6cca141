// The printed table of the Variable Information dialog.
#pragma once

#include <QRect>

class QPainter;
class VarInfoModel;

// Draws the headings, a rule and one line per listed row of Model within
// Page; returns the y below the last line.
int DrawVarInfoTable(QPainter& painter, const VarInfoModel& model, const QRect& page);

// Prints the table on the printer the user chooses, in a job titled with
// the document's file name.
void PrintVarInfoTable(const VarInfoModel& model);
