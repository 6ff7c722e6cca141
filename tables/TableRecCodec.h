// A table record as the document stores it: 643 bytes, little endian. The
// column list and the row information are memory references in that image;
// they are written as 0 and carry nothing when read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "tables/TableRecords.h"

constexpr size_t kTableRecSize = 643;

std::array<uint8_t, kTableRecSize> EncodeTableRec(const TableRec& table);

// Fills the stored fields of Table from Bytes. A short image sets ErrCode 153
// and leaves Table as it was.
bool DecodeTableRec(const uint8_t* bytes, size_t size, TableRec& table);
