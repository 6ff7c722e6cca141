// The lists of directives: items separated by the argument separator or
// blanks, and array ranges such as X[1..2,1..3] written in them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// NextListItem: the 1-based position of the first argument separator or
// blank outside square brackets; the length + 1 when there is none.
int32_t NextListItem(const std::string& text);
// Cuts the first item off Text (which loses it, its separator and the
// blanks before the next item) and returns it.
std::string TakeListItem(std::string& text);

// The elements of an array range: the name before '[' and one to three
// indices, each "low..high" or a single integer constant. Elements come in
// order with the last index fastest, named name[i,j] (never cut). Errors: no
// '[' 3, a bound that is no integer constant 265, more than three indices 266,
// a range that runs downwards (composed: it names no element).
struct IndexRangesRec {
  std::string Name;
  int32_t Count = 0;
  int32_t Low[3] = {0, 0, 0};
  int32_t High[3] = {0, 0, 0};
};
void ParseIndexRanges(const std::string& item, IndexRangesRec& ranges);
// Calls Visit with each element's name in order, stopping once ErrCode is set.
void ForEachRangeElement(const IndexRangesRec& ranges, const std::function<void(const std::string&)>& visit);
// ParseIndexRanges, then ForEachRangeElement.
void ForEachArrayElement(const std::string& item, const std::function<void(const std::string&)>& visit);
