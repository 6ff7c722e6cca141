// Equations compiled against the tables. The table functions turn a table's
// name into its tab number and a column's name into its column number when
// they are compiled, so an equation whose text did not change may still have
// to be compiled again: after a table or a column was made, deleted, moved
// or renamed, the numbers it kept may name another table or none.
#pragma once

struct EquationNode;

// Node's code calls a function that named a table or a column when compiled:
// the interpolation and lookup families, table integrals, TABLEVALUE.
bool CallsNamedTable(const EquationNode& node);

// Every such equation, of the main program, a module or a routine, and every
// such one waiting to be taken over by a compile under way, loses its stored
// text, so that the compile compiles it afresh and resolves its names again.
void MarkTableEquationsChanged();

// The one rule behind every table edit, whatever window, dialog, macro line
// or directive made it: when the layout of the tables (TableServices'
// LayoutKey) differs from the one the last call saw, MarkTableEquationsChanged.
// The compile calls it before it takes over any equation, and again after a
// directive that opened a table.
void NoteTableLayout();
