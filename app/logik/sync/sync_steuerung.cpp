#include "logik/sync/sync_steuerung.hpp"

#include <algorithm>

#include <glibmm/main.h>

#include "logik/geheim_speicher.hpp"
#include "logik/listen_bestand.hpp"
#include "logik/praeferenz_schluessel.hpp"
#include "logik/praeferenz_speicher.hpp"

namespace korvella::sync {

namespace {

SyncSteuerung* aktiveSteuerung = nullptr;

std::string ohneRaender(const std::string& s) {
  const auto a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

}  // namespace

SyncSteuerung::SyncSteuerung(ListenBestand& bestand, PraeferenzSpeicher& speicher,
                             GeheimSpeicher& geheim)
    : bestand_(bestand), speicher_(speicher), geheim_(geheim) {
  aktiveSteuerung = this;
  textVerbindung_ = bestand_.signalText().connect(
      [this](const std::string& key) { textGeschrieben_(key); });
}

SyncSteuerung::~SyncSteuerung() {
  beenden();
  if (aktiveSteuerung == this) aktiveSteuerung = nullptr;
}

SyncSteuerung* SyncSteuerung::aktive() { return aktiveSteuerung; }

void SyncSteuerung::beenden() {
  beendet_ = true;
  bald_.disconnect();
  regelmaessig_.disconnect();
  textVerbindung_.disconnect();
  // A run that waits for the server stores what it fetched when the answer comes; the store
  // must still be there then. Every request has its time limit, so this ends.
  GMainContext* kontext = g_main_context_default();
  while (laeuft_) g_main_context_iteration(kontext, TRUE);
}

void SyncSteuerung::starten() {
  if (beendet_) return;
  regelmaessig_.disconnect();
  regelmaessig_ = Glib::signal_timeout().connect(
      [this] {
        if (eingerichtet()) jetzt();
        return true;
      },
      static_cast<unsigned>(kAbstand.count()));
  // After the first frame: the list shows before anything is asked of the server.
  if (eingerichtet())
    bald_ = Glib::signal_idle().connect([this] {
      jetzt();
      return false;
    });
}

std::optional<SyncKonfiguration> SyncSteuerung::konfiguration() const {
  try {
    return syncKonfigurationLesen(speicher_);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

SyncSteuerung::Zustand SyncSteuerung::zustand() const {
  if (!eingerichtet()) return Zustand::aus;
  if (laeuft_ || aenderungWartet_ || nichtErreichbar_) return Zustand::wartet;
  if (!letzterFehler().empty()) return Zustand::fehler;
  if (letzteZeit().empty()) return Zustand::wartet;
  return Zustand::synchron;
}

std::string SyncSteuerung::passwortGekuerzt() {
  const auto p = geheim_.lesen(schluessel::kSyncPasswort);
  return p && !p->empty() ? geheimnisGekuerzt(*p) : std::string();
}

std::string SyncSteuerung::letzteZeit() const {
  return bestand_.gespeicherterText(schluessel::kSyncLetzte).value_or("");
}

std::string SyncSteuerung::letzterFehler() const {
  return bestand_.gespeicherterText(schluessel::kSyncFehler).value_or("");
}

std::vector<std::pair<Supermarkt, bool>> SyncSteuerung::supermaerkte() const {
  std::vector<std::pair<Supermarkt, bool>> m;
  const auto k = konfiguration();
  for (const auto& s : bestand_.supermaerkte()) {
    bool dabei = true;
    if (k && k->supermaerkte)
      dabei = std::find(k->supermaerkte->begin(), k->supermaerkte->end(), s.id) !=
              k->supermaerkte->end();
    m.emplace_back(s, dabei);
  }
  return m;
}

void SyncSteuerung::teilnahmeSetzen(const std::string& supermarktId, bool dabei) {
  auto k = konfiguration();
  if (!k) return;
  std::vector<std::string> ids;
  for (const auto& [m, jetztDabei] : supermaerkte()) {
    const bool d = m.id == supermarktId ? dabei : jetztDabei;
    if (d) ids.push_back(m.id);
  }
  // Every supermarket switched on again means all, also those added later.
  if (ids.size() == bestand_.supermaerkte().size())
    k->supermaerkte.reset();
  else
    k->supermaerkte = std::move(ids);
  try {
    syncKonfigurationSchreiben(speicher_, *k);
  } catch (const std::exception&) {
  }
  geaendert_.emit();
  if (dabei) planen_(kNachAenderung);
}

Aufgabe<std::optional<std::string>> SyncSteuerung::einrichten(std::string url,
                                                              std::string benutzer,
                                                              std::string passwort) {
  url = ohneRaender(url);
  benutzer = ohneRaender(benutzer);
  if (url.empty()) co_return std::optional<std::string>("Bitte die Adresse des Servers angeben");
  if (const auto warum = adresseUnzulaessig(url)) co_return warum;
  if (passwort.empty()) {
    // The stored password stays when only the address or user changes.
    passwort = geheim_.lesen(schluessel::kSyncPasswort).value_or("");
  }
  auto lebt = std::weak_ptr<bool>(lebt_);
  auto server = std::make_shared<CaldavServer>(url, benutzer, passwort);
  auto t = server->pruefen();
  DavErgebnis<bool> geprueft = co_await t;
  if (lebt.expired() || beendet_) co_return std::optional<std::string>("");
  if (!geprueft.ok()) co_return geprueft.fehler.meldung;
  if (!geheim_.schreiben(schluessel::kSyncPasswort, passwort))
    co_return std::optional<std::string>(
        "Das Passwort konnte nicht im Schlüsselbund gespeichert werden");
  SyncKonfiguration k{url, benutzer, std::nullopt};
  if (const auto alt = konfiguration()) k.supermaerkte = alt->supermaerkte;
  try {
    syncKonfigurationSchreiben(speicher_, k);
  } catch (const std::exception& e) {
    co_return std::optional<std::string>(e.what());
  }
  server_.reset();
  nichtErreichbar_ = false;
  geaendert_.emit();
  jetzt();
  co_return std::nullopt;
}

void SyncSteuerung::aufheben() {
  bald_.disconnect();
  geheim_.loeschen(schluessel::kSyncPasswort);
  try {
    for (const auto& key : speicher_.getKeys())
      if (key.starts_with(schluessel::kSyncStandPraefix)) speicher_.remove(key);
    for (const char* key : {schluessel::kSyncUrl, schluessel::kSyncBenutzer,
                            schluessel::kSyncSupermaerkte, schluessel::kSyncLetzte,
                            schluessel::kSyncFehler})
      if (speicher_.containsKey(key)) speicher_.remove(key);
  } catch (const std::exception&) {
  }
  server_.reset();
  aenderungWartet_ = false;
  nichtErreichbar_ = false;
  geaendert_.emit();
}

void SyncSteuerung::textGeschrieben_(const std::string& key) {
  // The lists and the categories travel; the sync's own bookkeeping does not.
  if (!key.starts_with(schluessel::kArtikelPraefix) && key != schluessel::kKategorien) return;
  if (!eingerichtet()) return;
  const bool neu = !aenderungWartet_;
  aenderungWartet_ = true;
  planen_(kNachAenderung);
  if (neu) geaendert_.emit();
}

void SyncSteuerung::planen_(std::chrono::milliseconds pause) {
  if (beendet_) return;
  // Each change moves the sync on: it goes once the user has paused.
  bald_.disconnect();
  bald_ = Glib::signal_timeout().connect(
      [this] {
        jetzt();
        return false;
      },
      static_cast<unsigned>(pause.count()));
}

void SyncSteuerung::jetzt() {
  if (beendet_) return;
  bald_.disconnect();
  if (laeuft_) {
    nochmal_ = true;
    return;
  }
  laufen_();
}

void SyncSteuerung::laufen_() {
  const auto k = konfiguration();
  if (!k) return;
  const auto passwort = geheim_.lesen(schluessel::kSyncPasswort);
  if (!passwort) {
    bestand_.textSpeichern(schluessel::kSyncFehler,
                           "Kein Passwort im Schlüsselbund; bitte in den Einstellungen eingeben");
    geaendert_.emit();
    return;
  }
  // One server object per setup keeps the discovered home and libsoup's open connection.
  if (!server_) server_ = std::make_shared<CaldavServer>(k->url, k->benutzer, *passwort);
  laeuft_ = true;
  nochmal_ = false;
  // Changes made from here on are sent by the next run; what this run stores itself comes
  // back through the store's signal as well, which costs one short run that finds nothing.
  aenderungWartet_ = false;
  geaendert_.emit();
  auto server = server_;
  auto lebt = std::weak_ptr<bool>(lebt_);
  synchronisieren(*server, bestand_, teilnehmendeSupermaerkte(*k, bestand_.supermaerkte()))
      .dann([this, server, lebt](SyncErgebnis e) {
        if (lebt.expired()) return;
        laeuft_ = false;
        nichtErreichbar_ = false;
        for (const auto& l : e.listen)
          if (l.fehler && l.fehler->art == DavFehler::Art::nichtErreichbar) nichtErreichbar_ = true;
        // A refused password must not be tried again with the same server object forever;
        // a new setup makes a new one.
        if (e.serverFehler()) server_.reset();
        if (nichtErreichbar_) aenderungWartet_ = true;
        geaendert_.emit();
        if (beendet_) return;
        if (nochmal_) {
          nochmal_ = false;
          planen_(std::chrono::milliseconds(0));
        }
      });
}

}  // namespace korvella::sync
