# Sets KORVELLA_EXEC (the Exec line) and KORVELLA_TRYEXEC from KORVELLA_PROGRAMM, escaped as the
# desktop entry format asks: a path of plain characters stands as it is; any other is quoted,
# with ", `, $ and \ behind a backslash inside the quotes, every backslash doubled once more for
# the string value, and % written as %%.
string(REPLACE "\\" "\\\\" KORVELLA_TRYEXEC "${KORVELLA_PROGRAMM}")
if(KORVELLA_PROGRAMM MATCHES "^[A-Za-z0-9/._+,@=-]+$")
  set(KORVELLA_EXEC "${KORVELLA_PROGRAMM}")
else()
  string(REPLACE "\\" "\\\\\\\\" p "${KORVELLA_PROGRAMM}")
  string(REPLACE "\"" "\\\\\"" p "${p}")
  string(REPLACE "`" "\\\\`" p "${p}")
  string(REPLACE "$" "\\\\$" p "${p}")
  string(REPLACE "%" "%%" p "${p}")
  set(KORVELLA_EXEC "\"${p}\"")
endif()

# The D-Bus service file's Exec line is split by D-Bus like a shell line: a path of plain
# characters stands as it is, any other in single quotes (a quote inside as '\'').
if(KORVELLA_PROGRAMM MATCHES "^[A-Za-z0-9/._+,@=-]+$")
  set(KORVELLA_DBUS_EXEC "${KORVELLA_PROGRAMM}")
else()
  string(REPLACE "'" "'\\''" p "${KORVELLA_PROGRAMM}")
  set(KORVELLA_DBUS_EXEC "'${p}'")
endif()
