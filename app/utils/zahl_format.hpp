#pragma once

#include <string>

namespace korvella {

// The number with exactly `stellen` decimals and a point; an exact half rounds away from zero
// (0.125 with two decimals gives 0.13), as the list has always shown it.
std::string mitNachkommastellen(double wert, int stellen);

}  // namespace korvella
