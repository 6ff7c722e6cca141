// File names written in lines: macro commands, served lines and directives
// all read them by the one rule here, so that a name is taken whole or the
// line is refused, never cut at a blank and saved elsewhere.
//
// A name in single quotes is taken whole, the quotes removed; inside them
// two quotes in a row stand for one quote of the name. This is the only way
// to write a name with leading or trailing blanks, one that begins with a
// quote, or one with blanks where the line goes on with further items.
//
// A name without quotes runs as far as the line's grammar lets it:
// - to the end of the line (trailing blanks removed), less the trailing
//   items the command reads after a name (APPEND, a position, a string
//   variable) when the line ends in such items;
// - or, where other items follow the name, to the first blank or list
//   separator.
// A blank is any of IsBlankChar: a TAB or a no-break space before or after a
// name separates it as a blank does, and one inside a name without quotes
// stays there as written, as a blank does.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Recognises an item that a command reads after a file name.
using TrailingItemTest = std::function<bool(std::string_view item)>;

// Takes the file name at the start of Rest (leading blanks skipped) into
// Name. Rest keeps what follows the name, its leading blanks removed: for a
// name without quotes, the trailing items that Trailing recognised, in their
// order. An empty Rest gives an empty Name. False, with the error pending and
// Rest unchanged, when a quote is left open or text is joined to its closing
// quote.
bool TakeFileName(std::string& rest, std::string& name, const TrailingItemTest& trailing = nullptr);

// The same where items follow the name: a name without quotes ends at the
// first blank or list separator.
bool TakeFileNameItem(std::string& rest, std::string& name);

// Name written so that TakeFileName reads it back whole wherever it stands:
// as it is when it needs no quotes (no blank, quote or list separator, and
// not empty), else in single quotes with its own quotes doubled.
std::string QuotedFileName(std::string_view name);
