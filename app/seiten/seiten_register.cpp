#include "seiten/seiten_register.hpp"

namespace korvella {

KorvellaSeiten& korvellaSeiten() {
  static KorvellaSeiten seiten;
  return seiten;
}

}  // namespace korvella
