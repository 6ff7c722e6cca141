// The search over a plain character buffer that the compile driver uses to
// find line ends and the Equations window uses for its continuation marks.
#pragma once

#include <cstdint>
#include <string_view>

// The offset of the first occurrence of Pattern (at most 255 characters) that
// begins at or after SelStart + SelLength, letter case aside; -1 when there is
// none, when Buffer or Pattern is empty, or when the start lies outside the
// buffer.
int32_t SearchText(std::string_view buffer, int32_t selStart, int32_t selLength, std::string_view pattern);
