// Pieces of the texts that tests compare to see that what the program holds
// after opening a file is what it held when it saved it.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "tables/TableStore.h"

// A number to its last bit, after a blank.
inline std::string Exact(Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, " %La", static_cast<long double>(value));
  return text;
}

// Every column of every open table, in the order a document stores them.
// Table is called with the kind and title (empty for a window without table
// records) before the columns of that table.
inline void WalkOpenTables(const std::function<void(int32_t kind, const std::string& title)>& table,
                           const std::function<void(const TableColumn& column)>& column) {
  for (int32_t kind = 1; kind <= 4; ++kind) {
    const TableStore* store = TableFormOf(kind);
    if (store == nullptr) continue;
    const TableList* list = TableListOf(kind);
    const size_t tables = list != nullptr ? list->size() : 1;
    for (size_t t = 0; t < tables; ++t) {
      table(kind, list != nullptr ? (*list)[t]->Title : std::string());
      for (const auto& owned : list != nullptr ? (*list)[t]->Columns : *store->Columns) column(*owned);
    }
  }
}
