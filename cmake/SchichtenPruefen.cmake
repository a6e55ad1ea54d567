# cmake -DZIEL=target -DDATEI=list -P SchichtenPruefen.cmake: fails when the target's include
# directories (written by korvella_ohne_gtk) hold one of the GTK stack's.
file(READ ${DATEI} verzeichnisse)
string(STRIP "${verzeichnisse}" verzeichnisse)
foreach(v IN LISTS verzeichnisse)
  if(v MATCHES "/(gtk-3\\.0|gtkmm-3\\.0|gdkmm-3\\.0|atk-1\\.0|atkmm-1\\.6|pango-1\\.0|pangomm-1\\.4|cairo|cairomm-1\\.0|harfbuzz)(/|$)")
    message(FATAL_ERROR "${ZIEL} must build without GTK, but compiles with ${v}")
  endif()
endforeach()
