#!/usr/bin/env bash
# The companion against hostile servers and stores: what reaches the terminal, exit statuses of
# writes that fail, stores that are not ours.
source "$(dirname "$0")/gemeinsam.sh"
py() { /usr/bin/python3 -c "$@"; }
export KORVELLA_GEHEIMNISSE=datei

# A translation service that answers with terminal escapes, CR, NUL and BEL in its text.
/usr/bin/python3 -c '
import http.server, json, sys
class H(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = json.dumps({"responseData": {"translatedText": "A\u001b[2Jb\r\u0000c\u0007d\u009bq\u00e4"}}).encode()
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *a): pass
s = http.server.HTTPServer(("127.0.0.1", 0), H)
print(s.server_address[1], flush=True)
s.serve_forever()
' >"$daten/port" &
server=$!
trap 'kill $server 2>/dev/null; rm -rf "$daten"' EXIT
for _ in $(seq 100); do [ -s "$daten/port" ] && break; sleep 0.05; done
k einstellung mymemory_url "http://127.0.0.1:$(cat "$daten/port")"
pruefe "server text without control characters" "$(printf 'A[2Jbcdq\xc3\xa4' | od -An -c)" \
  "$(k uebersetzen Apfel en | tr -d '\n' | od -An -c)"

# A write the store refuses (a trigger stands in for a full disk) exits 4, not 1.
py 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("CREATE TRIGGER voll BEFORE INSERT ON praeferenzen BEGIN SELECT RAISE(ABORT, \"disk full\"); END"); c.commit()' \
  "$daten/praeferenzen.sqlite"
k einstellung sprache en 2>"$daten/err"; pruefe "failed write exits 4" 4 $?
grep -q "cannot write" "$daten/err"; pruefe "failed write says so" 0 $?
mkdir "$daten/geheimnisse.json.neu"
echo "schluessel-123456" | k schluessel deepl 2>/dev/null; pruefe "key not stored exits 4" 4 $?

# Another program's database at the store's path is refused and left as it was.
fremd=$(mktemp -d)
py 'import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute("CREATE TABLE rezepte (name TEXT)"); c.commit()' \
  "$fremd/praeferenzen.sqlite"
vorher=$(md5sum <"$fremd/praeferenzen.sqlite")
"$korvella" --daten "$fremd" einstellung sprache en 2>"$daten/err"; pruefe "foreign database exits 3" 3 $?
grep -q "not a korvella store" "$daten/err"; pruefe "foreign database named" 0 $?
pruefe "foreign database unchanged" "$vorher" "$(md5sum <"$fremd/praeferenzen.sqlite")"
: >"$fremd/praeferenzen.sqlite"
"$korvella" --daten "$fremd" liste >/dev/null 2>&1; pruefe "empty file exits 3" 3 $?
pruefe "empty file stays empty" 0 "$(stat -c %s "$fremd/praeferenzen.sqlite")"
rm -rf "$fremd"

[ $fehler -eq 0 ] && echo "all passed"
exit $fehler
