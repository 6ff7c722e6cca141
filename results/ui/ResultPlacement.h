// Where the result windows open: as large as their content, up to the
// frame's client area, beside the Equations window; and how they grow when
// later content needs more room.
#pragma once

#include <QSize>
#include <functional>

class TGForm;

// Places Form on its first showing. ContentFor gives the size of the
// window's content laid out for an available width in pixels. Nothing
// moves or grows while the frame is not shown.
void PlaceResultWindow(TGForm& form, const std::function<QSize(int availableWidth)>& contentFor);
// Makes Form, shown before, large enough for its content again, where it
// stands and never smaller; the user's own size counts as the least.
void GrowResultWindow(TGForm& form, const std::function<QSize(int availableWidth)>& contentFor);
