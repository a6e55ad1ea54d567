# The layer rule, checked on what a target compiles with rather than on the names it links:
# every include directory the target gets, its own and those its linked targets hand on (to any
# depth), must not be one of the GTK stack's. Linking a library that carries GTK in its public
# interface (korvella_engine, PkgConfig::GTKMM) therefore fails the configure step, whatever
# its name.
set(KORVELLA_GTK_VERZEICHNISSE "/(gtk-3\\.0|gtkmm-3\\.0|gdkmm-3\\.0|atk-1\\.0|atkmm-1\\.6|pango-1\\.0|pangomm-1\\.4|cairo|cairomm-1\\.0|harfbuzz)(/|$)")

# All include directories `ziel` compiles with, as written in the properties (generator
# expressions left in place, which the pattern above still sees through).
function(korvella_include_verzeichnisse ziel ergebnis)
  get_target_property(verzeichnisse ${ziel} INCLUDE_DIRECTORIES)
  if(NOT verzeichnisse)
    set(verzeichnisse "")
  endif()
  get_target_property(offen ${ziel} LINK_LIBRARIES)
  if(NOT offen)
    set(offen "")
  endif()
  set(gesehen "")
  while(offen)
    list(POP_FRONT offen bibliothek)
    # $<LINK_ONLY:x> still hands on x's include directories to nobody, but x's own interface
    # is compiled by whoever links it; keep the name inside.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" bibliothek "${bibliothek}")
    if(NOT TARGET "${bibliothek}" OR bibliothek IN_LIST gesehen)
      continue()
    endif()
    list(APPEND gesehen ${bibliothek})
    get_target_property(schnitt ${bibliothek} INTERFACE_INCLUDE_DIRECTORIES)
    if(schnitt)
      list(APPEND verzeichnisse ${schnitt})
    endif()
    get_target_property(weiter ${bibliothek} INTERFACE_LINK_LIBRARIES)
    if(weiter)
      list(APPEND offen ${weiter})
    endif()
  endwhile()
  set(${ergebnis} "${verzeichnisse}" PARENT_SCOPE)
endfunction()

# Fails the configure step when `ziel` would compile with a GTK include directory.
function(korvella_ohne_gtk ziel)
  korvella_include_verzeichnisse(${ziel} verzeichnisse)
  foreach(v IN LISTS verzeichnisse)
    if(v MATCHES "${KORVELLA_GTK_VERZEICHNISSE}")
      message(FATAL_ERROR "${ziel} must build without GTK, but compiles with ${v}")
    endif()
  endforeach()
endfunction()
