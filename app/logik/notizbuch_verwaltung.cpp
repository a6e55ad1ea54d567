/*
 * Runs the notebook management sheet: it turns the page's notebook list into rows with chips and
 * carries out what the user picks. Creating, renaming and deleting work directly on the list owned
 * by the page, while the selection and the expanded row are the sheet's own state. Chips and
 * dialogs are coroutines that wait for the page or a dialog and then go on through the plain
 * methods, which redraw the sheet. The selection reaches the page only through uebernehmen, called
 * directly or at the end of a successful import.
 */
#include "logik/notizbuch_verwaltung.hpp"

#include <algorithm>

#include "logik/artikel_eingabe.hpp"
#include "logik/notizbuch_state.hpp"
#include "logik/standard_daten.hpp"

namespace korvella {

// The selection starts as the page's current notebook, or as an empty id when it has none. leben_
// gives out the tokens the coroutines check after a wait.
NotizbuchVerwaltungState::NotizbuchVerwaltungState(NotizbuchPageState& seite,
                                                   std::function<void()> neuZeichnen)
    : seite_(seite),
      neuZeichnen_cb_(std::move(neuZeichnen)),
      ausgewaehlt_(seite.aktuellesNotizbuchId().value_or("")),
      leben_(seite.oberflaeche()) {}

NotizbuchVerwaltungState::~NotizbuchVerwaltungState() = default;

std::string NotizbuchVerwaltungState::titel() const { return seite_.text("notizbuecher"); }

std::string NotizbuchVerwaltungState::leerText() const {
  return seite_.text("keine_notizbuecher");
}

std::vector<NotizbuchZeile> NotizbuchVerwaltungState::zeilen() const {
  const auto& liste = seite_.notizbuecher();
  // Copying and deleting are offered only from two notebooks up; loeschen checks the count again
  // itself.
  const bool mehrere = liste.size() >= 2;
  std::vector<NotizbuchZeile> zeilen;
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const Notizbuch& b = liste[i];
    NotizbuchZeile z;
    z.id = b.id;
    z.name = b.name;
    z.anzahl = eingabe::ersetzt(seite_.text("notizen_anzahl"), "{count}",
                                std::to_string(b.notizen.size()));
    z.aktiv = b.id == ausgewaehlt_;
    // With offen_ at -1 no row matches, since i starts at 0.
    z.offen = static_cast<int>(i) == offen_;
    if (z.offen) {
      using A = NotizbuchChip::Art;
      z.chips.push_back({A::auswaehlen, seite_.text("notizbuch_auswaehlen"), "check", false});
      z.chips.push_back({A::umbenennen, seite_.text("notizbuch_umennen"), "edit", false});
      z.chips.push_back({A::exportieren, seite_.text("notizbuch_exportieren"), "upload", false});
      if (mehrere) {
        z.chips.push_back({A::kopieren, seite_.text("notizbuch_kopieren"), "content_copy", false});
        z.chips.push_back({A::loeschen, seite_.text("notizbuch_loeschen"), "delete", true});
      }
    }
    zeilen.push_back(std::move(z));
  }
  return zeilen;
}

void NotizbuchVerwaltungState::zeileAntippen(int index) {
  // With row 2 open, tapping 2 gives -1 and closes it, while tapping 0 moves the expansion to row
  // 0.
  offen_ = offen_ == index ? -1 : index;
  neuZeichnen_();
}

void NotizbuchVerwaltungState::waehlen(const std::string& id) {
  ausgewaehlt_ = id;
  neuZeichnen_();
}

void NotizbuchVerwaltungState::erstellen(const std::string& name) {
  const std::string n = eingabe::getrimmt(name);
  // A name with nothing left after trimming changes nothing and causes no redraw.
  if (n.empty()) return;
  Notizbuch b;
  b.id = neueUuid();
  b.name = n;
  b.erstelltAm = jetzt();
  b.geaendertAm = b.erstelltAm;
  // Appending keeps the positions of the existing rows, so offen_ still means the same row.
  seite_.notizbuecher().push_back(b);
  ausgewaehlt_ = b.id;
  neuZeichnen_();
}

void NotizbuchVerwaltungState::umbenennen(const std::string& id, const std::string& name) {
  const std::string n = eingabe::getrimmt(name);
  if (n.empty()) return;
  for (auto& b : seite_.notizbuecher()) {
    if (b.id != id) continue;
    // An unchanged name ends here, without redrawing sheet or page.
    if (b.name == n) return;
    b.name = n;
    break;
  }
  neuZeichnen_();
  // The page is redrawn at once, without waiting for uebernehmen; erstellen and loeschen redraw
  // only the sheet.
  seite_.neuZeichnen();
}

void NotizbuchVerwaltungState::loeschen(const std::string& id) {
  auto& liste = seite_.notizbuecher();
  // The last notebook stays: the chip is offered only while there are two.
  if (liste.size() < 2) return;
  std::erase_if(liste, [&](const Notizbuch& b) { return b.id == id; });
  // Keeps the selection on an existing notebook: deleting the selected b from a, b, c selects a.
  if (ausgewaehlt_ == id) ausgewaehlt_ = liste.empty() ? std::string() : liste.front().id;
  // offen_ is a position, and the rows after the deleted one move up, so it would point at another
  // notebook.
  offen_ = -1;
  neuZeichnen_();
}

// The id is taken by value so that the coroutine keeps its own copy across the waits.
Aufgabe<void> NotizbuchVerwaltungState::chip(std::string id, NotizbuchChip::Art art) {
  using A = NotizbuchChip::Art;
  switch (art) {
    case A::auswaehlen:
      ausgewaehlt_ = id;
      offen_ = -1;
      neuZeichnen_();
      co_return;
    case A::umbenennen: {
      auto dialog = umbenennenDialog(id);
      co_await dialog;
      co_return;
    }
    case A::exportieren: {
      auto exportieren = seite_._exportiereNotizbuch(id);
      co_await exportieren;
      co_return;
    }
    case A::kopieren: {
      // Taken before the wait, because leben_ itself may be gone with the sheet afterwards.
      const Lebenszeichen lebt = leben_.zeichen();
      auto kopieren = seite_._kopiereNotizenZwischenBuechern(id);
      co_await kopieren;
      if (lebt.lebt()) neuZeichnen_();
      co_return;
    }
    case A::loeschen:
      loeschen(id);
      co_return;
  }
}

Aufgabe<void> NotizbuchVerwaltungState::neuDialog() {
  NotizTextDialog d{NotizTextDialog::Art::notizbuchNeu,
                    seite_.text("notizbuch_neu"),
                    seite_.text("notizbuch_name"),
                    seite_.text("notizbuch_name_hint"),
                    "",
                    false,
                    seite_.text("abbrechen"),
                    seite_.text("notizbuch_erstellen")};
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = seite_.oberflaeche().zeigeTextDialog(std::move(d));
  const auto name = co_await dialog;
  // The token is tested before erstellen touches any member; no name means there is nothing to
  // create.
  if (!lebt.lebt() || !name) co_return;
  erstellen(*name);
}

Aufgabe<void> NotizbuchVerwaltungState::umbenennenDialog(std::string id) {
  const auto& liste = seite_.notizbuecher();
  auto it = std::find_if(liste.begin(), liste.end(), [&](const Notizbuch& b) { return b.id == id; });
  if (it == liste.end()) co_return;
  NotizTextDialog d{NotizTextDialog::Art::notizbuchUmbenennen,
                    seite_.text("notizbuch_umbenennen"),
                    seite_.text("notizbuch_name"),
                    seite_.text("neuer_name_hint"),
                    it->name,
                    false,
                    seite_.text("abbrechen"),
                    seite_.text("notizbuch_umennen")};
  const Lebenszeichen lebt = leben_.zeichen();
  auto dialog = seite_.oberflaeche().zeigeTextDialog(std::move(d));
  const auto name = co_await dialog;
  if (!lebt.lebt() || !name) co_return;
  // Searches by id again instead of using the iterator, which a list change during the dialog
  // could have invalidated.
  umbenennen(id, *name);
}

Aufgabe<void> NotizbuchVerwaltungState::importieren() {
  const Lebenszeichen lebt = leben_.zeichen();
  auto import = seite_._importiereNotizbuch();
  const bool importiert = co_await import;
  // Without a successful import, or once the sheet is gone, the page's current notebook is left
  // alone.
  if (!importiert || !lebt.lebt()) co_return;
  // What apply does, and the sheet shows the new notebook.
  uebernehmen();
  neuZeichnen_();
}

void NotizbuchVerwaltungState::uebernehmen() {
  seite_.aktuellesNotizbuchSetzen(ausgewaehlt_);
  seite_._speichernNotizbuecher();
  seite_.neuZeichnen();
}

void NotizbuchVerwaltungState::neuZeichnen_() {
  // Calling an empty std::function would throw, so a sheet without a callback skips the redraw.
  if (neuZeichnen_cb_) neuZeichnen_cb_();
}

}  // namespace korvella
