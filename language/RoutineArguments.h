// Splitting the argument lists of CALL statements and routine and module
// headers into single arguments, with array ranges X[a..b] expanded into
// their elements.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "language/CharacterSets.h"

struct ArgumentList;

// The elements of a range item still to be handed out, in order.
using PendingArguments = std::deque<std::string>;

// Replaces every ".." by kRangeMarker, or back.
void MarkRanges(std::string& text);
void UnmarkRanges(std::string& text);

// The string-constant entry that stands for a range argument in a call
// record: the range as written, shown as a name subscripted up to character 11.
int32_t RangeEntry(std::string text);

// Takes the next argument off the front of Text into Name. A pending element
// of an earlier range comes first (Entry -1, Text untouched). An argument
// holding a range marker is expanded into Pending: its first element is
// returned with Entry the string-constant index of the range's text; any
// other argument has Entry 0.
void NextArgument(PendingArguments& pending, std::string& name, std::string& text, int32_t& entry);

// Counts the inputs and outputs of the call whose text after the '(' starts
// at 0-based Start. With a Record, one entry per value goes to it and its
// two counts (Spare1, Spare2) receive inputs and outputs. SeparatorPos
// receives the 0-based position of the separator that ends input number
// Wanted, -1 when there is none. Errors 1, 3 and 162.
void CountCallArguments(const std::string& text, size_t start, ArgumentList* record, int32_t& inputs,
                        int32_t& outputs, int32_t wanted, int32_t& separatorPos);

// The 0-based position of the first ':' outside quotes and square brackets;
// npos when there is none.
size_t FindCallColon(const std::string& text);

// Count + the number of elements of the range whose marker stands at 0-based
// Position of Text (ranges inside an element are counted too); error 84
// without bounds.
void CountRangeElements(const std::string& text, size_t position, int32_t& count);

// The text without its blanks, except those inside single quotes.
std::string RemoveBlanksOutsideQuotes(const std::string& text);
