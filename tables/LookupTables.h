// Lookup files opened as tables of the Lookup window, and the shown Lookup
// table saved as a lookup file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TableStore;

// The title a table opened from File takes: the file name without folder, cut
// before its extension.
std::string LookupTableNameFromFile(const std::string& file);

// OpenLookupFile: File (.LKT, .TXT or .CSV) as a new table of the Lookup
// window. 0 on success, else the error code (also in ErrCode): 354 for a
// missing file, 355, 368, 1134 or 153 for one that cannot be read, 58 when the
// user keeps an existing table of the same name. A failed opening leaves no
// table behind.
int32_t OpenLookupFile(const std::string& file);

// The lines of a .TXT or .CSV lookup file (named FileName in messages) as a
// new, untitled Lookup table, read as the equations read such a file;
// nullptr with ErrCode, and no table left behind, when they cannot be.
TableStore* ReadLookupTable(const std::vector<std::string>& lines, bool csv, const std::string& fileName);

// Open Lookup Table: Files opened in turn as Lookup tables, each recorded as
// an "OpenLookup file" macro line; the first failure is reported and ends the
// loop. The compiled problem is dropped so lookup references resolve again.
// Returns how many files were opened.
int32_t OpenLookupFiles(const std::vector<std::string>& files);

// SaveLookupFile: the shown Lookup table as File, in the form its extension
// names (.CSV values only, any other text form with counts and headers).
// Equations that call the lookup functions are compiled afresh next time.
// False with ErrCode set when nothing could be written.
bool SaveLookupFile(const std::string& file);

// The text SaveLookupFile writes for the shown Lookup table.
std::string LookupTableText(bool csv);
