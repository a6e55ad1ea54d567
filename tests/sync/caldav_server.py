"""CalDAV servers for the sync tests, each started on 127.0.0.1 on a free port with a temporary
folder and one user, and stopped by the test: Radicale, Xandikos (behind a small proxy that asks
for the password, since Xandikos itself has no accounts), and a fake that answers what a test
tells it to."""

import base64
import http.client
import http.server
import os
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

BENUTZER = "anna"
PASSWORT = "geheim-123"


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def warte_auf_port(port, prozess, sekunden=20):
    ende = time.monotonic() + sekunden
    while time.monotonic() < ende:
        if prozess is not None and prozess.poll() is not None:
            raise RuntimeError("the server ended at start")
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                return
        except OSError:
            time.sleep(0.05)
    raise RuntimeError("the server did not start")


class Server:
    name = "?"

    def __init__(self):
        self.ordner = tempfile.mkdtemp(prefix="korvella-dav-")
        self.port = freier_port()
        self.prozesse = []
        self.faeden = []

    @property
    def url(self):
        return f"http://127.0.0.1:{self.port}/"

    def stoppen(self):
        for p in self.prozesse:
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        for f in self.faeden:
            f.shutdown()
            f.server_close()
        shutil.rmtree(self.ordner, ignore_errors=True)


class Radicale(Server):
    name = "radicale"

    def starten(self):
        with open(os.path.join(self.ordner, "benutzer"), "w") as f:
            f.write(f"{BENUTZER}:{PASSWORT}\n")
        konfig = os.path.join(self.ordner, "config")
        with open(konfig, "w") as f:
            f.write(f"""[server]
hosts = 127.0.0.1:{self.port}
[auth]
type = htpasswd
htpasswd_filename = {self.ordner}/benutzer
htpasswd_encryption = plain
delay = 0
[rights]
type = owner_only
[storage]
filesystem_folder = {self.ordner}/sammlungen
[logging]
level = error
""")
        p = subprocess.Popen(["/usr/bin/radicale", "--config", konfig],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.prozesse.append(p)
        warte_auf_port(self.port, p)
        return self


class _Proxy(http.server.BaseHTTPRequestHandler):
    """Forwards every request to Xandikos once the password is right."""
    ziel = 0
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def _weiter(self):
        erwartet = "Basic " + base64.b64encode(f"{BENUTZER}:{PASSWORT}".encode()).decode()
        laenge = int(self.headers.get("Content-Length") or 0)
        koerper = self.rfile.read(laenge) if laenge else None
        if self.headers.get("Authorization") != erwartet:
            self.send_response(401)
            self.send_header("WWW-Authenticate", 'Basic realm="test"')
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        kopf = {k: v for k, v in self.headers.items()
                if k.lower() not in ("authorization", "host", "connection")}
        c = http.client.HTTPConnection("127.0.0.1", self.ziel, timeout=30)
        c.request(self.command, self.path, body=koerper, headers=kopf)
        a = c.getresponse()
        daten = a.read()
        self.send_response(a.status)
        for k, v in a.getheaders():
            if k.lower() not in ("content-length", "connection", "transfer-encoding"):
                self.send_header(k, v)
        self.send_header("Content-Length", str(len(daten)))
        self.end_headers()
        self.wfile.write(daten)
        c.close()

    do_GET = do_PUT = do_DELETE = do_PROPFIND = do_REPORT = do_MKCALENDAR = _weiter
    do_OPTIONS = do_PROPPATCH = do_POST = do_HEAD = do_MKCOL = _weiter


class _StillerServer(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # a client killed mid-request (the kill test) is no fault of the proxy


class Xandikos(Server):
    name = "xandikos"

    def starten(self):
        innen = freier_port()
        p = subprocess.Popen(["/usr/bin/xandikos", "-d", os.path.join(self.ordner, "daten"),
                              "-l", "127.0.0.1", "-p", str(innen), "--defaults",
                              "--current-user-principal", f"/{BENUTZER}/"],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.prozesse.append(p)
        warte_auf_port(innen, p)
        proxy = type("Proxy", (_Proxy,), {"ziel": innen})
        s = _StillerServer(("127.0.0.1", self.port), proxy)
        threading.Thread(target=s.serve_forever, daemon=True).start()
        self.faeden.append(s)
        return self


class _Fake(http.server.BaseHTTPRequestHandler):
    """Discovery as a server would answer it, then whatever the test set for the listing."""
    protocol_version = "HTTP/1.1"
    antworten = None  # method -> (status, body bytes)

    def log_message(self, *a):
        pass

    def _antwort(self):
        laenge = int(self.headers.get("Content-Length") or 0)
        if laenge:
            self.rfile.read(laenge)
        status, koerper = self.antworten.get(self.command, (500, b""))
        if callable(koerper):
            koerper = koerper(self.path)
        self.send_response(status)
        self.send_header("Content-Type", "application/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(koerper)))
        self.end_headers()
        self.wfile.write(koerper)

    do_PROPFIND = do_REPORT = do_PUT = do_DELETE = do_MKCALENDAR = do_GET = _antwort


ENTDECKUNG = b"""<?xml version="1.0"?>
<d:multistatus xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:caldav">
<d:response><d:href>/</d:href><d:propstat><d:prop>
<d:current-user-principal><d:href>/anna/</d:href></d:current-user-principal>
<c:calendar-home-set><d:href>/anna/</d:href></c:calendar-home-set>
</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
<d:response><d:href>/anna/aldi/</d:href><d:propstat><d:prop>
<d:resourcetype><d:collection/><c:calendar/></d:resourcetype><d:displayname>Aldi</d:displayname>
</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>
</d:multistatus>"""


class Fake(Server):
    name = "fake"

    def __init__(self, bericht):
        super().__init__()
        self.antworten = {"PROPFIND": (207, ENTDECKUNG), "REPORT": bericht}

    def starten(self):
        handler = type("Handler", (_Fake,), {"antworten": self.antworten})
        s = _StillerServer(("127.0.0.1", self.port), handler)
        threading.Thread(target=s.serve_forever, daemon=True).start()
        self.faeden.append(s)
        return self
