// A table window on paper, inside a print job opened by the caller.
#pragma once

#include <cstdint>

class TableStore;

// Prints table N of Store (0: the shown one), or only its selected block.
void PrintTable(TableStore& store, int32_t n, bool selectionOnly);
