// The text of a Martin-Hou fluid file (.MHE): the name line, the molar mass,
// the layout marker (400 for a blend) and then one value a line in the order
// of the coefficient record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "real_fluids/MartinHouCore.h"

// Reads Text into Record (elements the layout does not list are zero): 0, or
// the number of the line that could not be read. NameLine gets line 1.
int32_t ParseMHFluidText(std::string_view Text, MHCoefRecord& Record, Extended& MolarMass, uint8_t& GlideFlag,
                         std::string& NameLine);
