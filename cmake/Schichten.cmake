# The layer rule, checked on what a target compiles with rather than on the names it links:
# every include directory the target gets, its own and those its linked targets hand on (to any
# depth, as CMake itself resolves them), must not be one of the GTK stack's. Linking a library
# that carries GTK in its public interface (korvella_engine, PkgConfig::GTKMM) therefore stops
# the build of that target before its first file is compiled, whatever the library's name.
set(KORVELLA_SCHICHTEN_PRUEFUNG ${CMAKE_CURRENT_LIST_DIR}/SchichtenPruefen.cmake)

function(korvella_ohne_gtk ziel)
  set(datei ${CMAKE_BINARY_DIR}/schichten/${ziel}.txt)
  # Written when the build files are generated, with every usage requirement resolved.
  file(GENERATE OUTPUT ${datei} CONTENT "$<TARGET_PROPERTY:${ziel},INCLUDE_DIRECTORIES>\n")
  add_custom_target(${ziel}_ohne_gtk
    COMMAND ${CMAKE_COMMAND} -DZIEL=${ziel} -DDATEI=${datei} -P ${KORVELLA_SCHICHTEN_PRUEFUNG}
    VERBATIM)
  add_dependencies(${ziel} ${ziel}_ohne_gtk)
endfunction()
