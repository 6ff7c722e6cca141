// Where the Solution and Residuals windows first open: as large as their
// content, up to the frame's client area, beside the Equations window.
#pragma once

#include <QSize>
#include <functional>

class QMdiSubWindow;

// Places Form on its first showing. ContentFor gives the size of the
// window's content laid out for an available width in pixels. Nothing
// moves while the frame is not shown.
void PlaceResultWindow(QMdiSubWindow& form, const std::function<QSize(int availableWidth)>& contentFor);
