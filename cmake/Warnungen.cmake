# Warnings and sanitizers as interface targets: our own targets link them, system headers
# (gtkmm, glibmm) come in through pkg-config as -isystem and stay quiet.
add_library(korvella_warnungen INTERFACE)
target_compile_options(korvella_warnungen INTERFACE
  -Wall -Wextra -Wshadow=local -Wno-missing-field-initializers
  $<$<COMPILE_LANGUAGE:CXX>:-Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual>)

add_library(korvella_sanitizer INTERFACE)
if(KORVELLA_SANITIZE)
  target_compile_options(korvella_sanitizer INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(korvella_sanitizer INTERFACE -fsanitize=address,undefined)
endif()

add_library(korvella_basis INTERFACE)
target_link_libraries(korvella_basis INTERFACE korvella_warnungen korvella_sanitizer)
