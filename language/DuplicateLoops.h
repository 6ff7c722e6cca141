// DUPLICATE loops: the statements between a DUPLICATE line and its END are
// collected, and once the outermost loop ends they are compiled once per
// index value with the index name replaced by its value.
#pragma once

#include <string>

// Takes a statement that belongs to the loops: a DUPLICATE line, the END of
// an open loop, or a body line. Errors 219, 221, 224, 227, 340 and, for a
// loop of more than 10,000 passes or one that takes its problem past 10,000
// equations, 26.
bool CollectDuplicate(std::string& text);

// A loop is being collected.
bool DuplicateOpen();

// UpperName is the index of a loop being collected or expanded.
bool IsDuplicateIndex(const std::string& upperName);

// Frees every loop record.
void FreeDuplicates();
