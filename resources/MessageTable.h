// The message table: the texts of ZOL's numbered messages, compiled in.
#pragma once

#include <cstdint>
#include <string_view>

struct MessageRec {
  int32_t id;
  std::string_view text;  // Windows-1252
};

// The text of message Id, or an empty text when the table has no such id.
std::string_view FindMessage(int32_t id);
