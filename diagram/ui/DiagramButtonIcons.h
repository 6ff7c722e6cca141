// The pictures of the diagram's buttons, drawn from our own SVG: the link
// pictures a link button may show, and those of the plot, print, Calculate,
// Help, Save and Load buttons.
#pragma once

#include <QIcon>

QIcon LinkPicture(int index);
QIcon PlotButtonPicture();
QIcon PrintButtonPicture();
// Action 0 Solve, 1 Solve Table, 2 Min/Max, 3 Min/Max Table.
QIcon CalcButtonPicture(int action);
QIcon HelpButtonPicture();
