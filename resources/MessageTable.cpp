#include "resources/MessageTable.h"

#include <algorithm>
#include <array>

namespace {

// Sorted by id; the texts are those the user sees.
constexpr MessageRec kMessages[] = {
#include "resources/messages.inc"
};

}  // namespace

std::string_view FindMessage(int32_t id) {
  auto it = std::lower_bound(std::begin(kMessages), std::end(kMessages), id,
                             [](const MessageRec& rec, int32_t key) { return rec.id < key; });
  if (it == std::end(kMessages) || it->id != id) return {};
  return it->text;
}
