// The Solution and Residuals windows on paper: their picture laid out with
// the print fonts and the page's width, then printed line by line so that the
// print job breaks pages between lines.
#pragma once

#include <functional>

class ResultCanvas;

// Lays out through Layout (which starts at line 0 of the canvas) and prints
// what it drew into the running job, from the next line on.
void PrintResultPicture(const std::function<void(ResultCanvas&)>& layout);

// Text columns between the page's margins.
int32_t PrintColumns();
