#include "utils/zahl_format.hpp"

#include <cmath>
#include <cstdio>

namespace korvella {

std::string mitNachkommastellen(double wert, int stellen) {
  if (!std::isfinite(wert)) return std::isnan(wert) ? "NaN" : (wert > 0 ? "Infinity" : "-Infinity");
  char genau[512];
  std::snprintf(genau, sizeof genau, "%.80f", wert);
  std::string s = genau;
  const auto punkt = s.find('.');
  // printf rounds exact halves to even; look for an exact half and round it away from zero.
  bool haelfte = false;
  if (punkt != std::string::npos && punkt + 1 + stellen < s.size() &&
      s[punkt + 1 + stellen] == '5') {
    haelfte = s.find_first_not_of('0', punkt + 2 + stellen) == std::string::npos;
  }
  char puffer[512];
  std::snprintf(puffer, sizeof puffer, "%.*f", stellen, wert);
  if (!haelfte) return puffer;

  std::string ziffern = s.substr(0, punkt + (stellen > 0 ? 1 + stellen : 0));
  // Add one unit in the last place to the magnitude.
  int i = static_cast<int>(ziffern.size()) - 1;
  for (; i >= 0; --i) {
    char& c = ziffern[i];
    if (c == '.') continue;
    if (c == '-') break;
    if (c == '9') {
      c = '0';
      continue;
    }
    ++c;
    break;
  }
  if (i >= 0 && ziffern[i] != '-') return ziffern;
  // Carried past the first digit: 9.99 becomes 10.00.
  const size_t vorzeichen = ziffern[0] == '-' ? 1 : 0;
  return ziffern.substr(0, vorzeichen) + "1" + ziffern.substr(vorzeichen);
}

}  // namespace korvella
