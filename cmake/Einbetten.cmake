# korvella_einbetten(TARGET FILE SYMBOL): compiles FILE into TARGET as
#   extern "C" const unsigned char SYMBOL[]; extern "C" const unsigned long SYMBOL_groesse;
# so that data tables ship inside the library and stay editable as plain files.
function(korvella_einbetten ziel datei symbol)
  get_filename_component(datei_abs ${datei} ABSOLUTE)
  set(ausgabe ${CMAKE_CURRENT_BINARY_DIR}/eingebettet_${symbol}.c)
  add_custom_command(
    OUTPUT ${ausgabe}
    COMMAND ${CMAKE_COMMAND} -DEINGABE=${datei_abs} -DAUSGABE=${ausgabe} -DSYMBOL=${symbol}
            -P ${PROJECT_SOURCE_DIR}/cmake/EinbettenSkript.cmake
    DEPENDS ${datei_abs} ${PROJECT_SOURCE_DIR}/cmake/EinbettenSkript.cmake
    VERBATIM)
  target_sources(${ziel} PRIVATE ${ausgabe})
endfunction()
