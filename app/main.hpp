#pragma once

// The entry routine of the application library: prepares the services every screen needs,
// then hands the engine the application root.
namespace korvella {

void main();

}  // namespace korvella

// What the engine calls (korvella_engine/einstieg.h). The arguments are not used.
extern "C" int korvella_einstieg(const char* const* argumente);
