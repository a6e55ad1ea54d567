#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glibmm/main.h>
#include <gtkmm/adjustment.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/widget.h>

namespace korvella {

// Asks for more widgets of a long list whenever the view of `rollen` comes within two screens
// of the end of what is built and `offen` says there is more. `mehr` runs at idle time, not
// inside GTK's size allocation that announces the new size.
class NachladeWache : public sigc::trackable {
 public:
  NachladeWache(Gtk::ScrolledWindow& rollen, std::function<bool()> offen, std::function<void()> mehr)
      : rollen_(rollen), offen_(std::move(offen)), mehr_(std::move(mehr)) {
    auto adj = rollen_.get_vadjustment();
    adj->signal_value_changed().connect(sigc::mem_fun(*this, &NachladeWache::pruefen));
    adj->signal_changed().connect(sigc::mem_fun(*this, &NachladeWache::pruefen));
  }
  ~NachladeWache() { geplant_.disconnect(); }
  NachladeWache(const NachladeWache&) = delete;
  NachladeWache& operator=(const NachladeWache&) = delete;

  void pruefen() {
    if (geplant_.connected() || !offen_()) return;
    auto adj = rollen_.get_vadjustment();
    const double seite = adj->get_page_size();
    if (seite <= 0) return;
    if (adj->get_value() + 3 * seite < adj->get_upper()) return;
    geplant_ = Glib::signal_idle().connect([this] {
      mehr_();
      return false;
    });
  }
  // Called when the owner builds more itself.
  void erledigt() { geplant_.disconnect(); }

 private:
  Gtk::ScrolledWindow& rollen_;
  std::function<bool()> offen_;
  std::function<void()> mehr_;
  sigc::connection geplant_;
};

// The widgets of a long list, built as the user scrolls and updated by key.
//
// Only a first part of the entries gets widgets (a few screens); more are built whenever the
// view comes within two screens of the end of what is built. A new set of entries keeps every
// widget whose entry is still there unchanged (found by key), builds only the new or changed
// ones and moves the rest into place, so one change touches one widget. Removed widgets live
// on until the main loop is idle: the press that led to the change may have come from one.
//
// The entries stay with their owner; the list reads them through `holen` until the next
// setzen(), and keeps a copy only of those it built widgets for.
template <typename T>
class NachladeListe : public sigc::trackable {
 public:
  struct Aufbau {
    std::function<std::string(const T&)> schluessel;
    std::function<std::unique_ptr<Gtk::Widget>(const T&)> bauen;
    // Puts a widget at this position of the container; `neu` when it is not in it yet.
    std::function<void(Gtk::Widget&, int position, bool neu)> platzieren;
    std::function<void(Gtk::Widget&)> entfernen;
  };

  // Entries built at first and on each step; a few screens of cards or rows.
  static constexpr std::size_t kSchritt = 40;

  NachladeListe(Gtk::ScrolledWindow& rollen, Aufbau aufbau)
      : a_(std::move(aufbau)),
        wache_(rollen, [this] { return gebaut_.size() < anzahl_; }, [this] { mehr(); }) {}
  NachladeListe(const NachladeListe&) = delete;
  NachladeListe& operator=(const NachladeListe&) = delete;

  void setzen(std::size_t anzahl, std::function<const T&(std::size_t)> holen) {
    // Entries that came in keep every widget built so far (none is dropped and built again).
    const std::size_t dazu = !gebaut_.empty() && anzahl > anzahl_ ? anzahl - anzahl_ : 0;
    anzahl_ = anzahl;
    holen_ = std::move(holen);
    const std::size_t ziel = std::min(anzahl_, std::max(kSchritt, gebaut_.size() + dazu));

    // The built widgets by key; a key that occurs twice matches each of its widgets once.
    std::unordered_multimap<std::string, std::size_t> alt;
    alt.reserve(gebaut_.size());
    for (std::size_t i = 0; i < gebaut_.size(); ++i) alt.emplace(gebaut_[i].schluessel, i);

    std::vector<Gebaut> neu;
    neu.reserve(ziel);
    std::vector<bool> istNeu(ziel, false);
    for (std::size_t i = 0; i < ziel; ++i) {
      const T& e = holen_(i);
      std::string key = a_.schluessel(e);
      auto treffer = alt.find(key);
      if (treffer != alt.end() && gebaut_[treffer->second].daten == e) {
        neu.push_back(std::move(gebaut_[treffer->second]));
        alt.erase(treffer);
      } else {
        neu.push_back({std::move(key), e, a_.bauen(e)});
        istNeu[i] = true;
      }
    }

    // What was not taken goes; what stays keeps its order until it is moved into place.
    std::vector<std::unique_ptr<Gtk::Widget>> weg;
    for (auto& g : gebaut_) {
      if (!g.widget) continue;
      a_.entfernen(*g.widget);
      weg.push_back(std::move(g.widget));
    }
    std::unordered_set<const Gtk::Widget*> bleibt;
    for (std::size_t i = 0; i < neu.size(); ++i)
      if (!istNeu[i]) bleibt.insert(neu[i].widget.get());
    std::vector<Gtk::Widget*> reihe;
    reihe.reserve(neu.size());
    for (Gtk::Widget* w : reihe_)
      if (bleibt.contains(w)) reihe.push_back(w);

    for (std::size_t i = 0; i < neu.size(); ++i) {
      Gtk::Widget* w = neu[i].widget.get();
      if (istNeu[i]) {
        reihe.insert(reihe.begin() + static_cast<std::ptrdiff_t>(i), w);
        a_.platzieren(*w, static_cast<int>(i), true);
      } else if (reihe[i] != w) {
        reihe.erase(std::find(reihe.begin(), reihe.end(), w));
        reihe.insert(reihe.begin() + static_cast<std::ptrdiff_t>(i), w);
        a_.platzieren(*w, static_cast<int>(i), false);
      }
    }
    gebaut_ = std::move(neu);
    reihe_ = std::move(reihe);
    spaeterLoeschen_(std::move(weg));
    wache_.pruefen();
  }

  std::size_t anzahl() const { return anzahl_; }
  std::size_t gebaut() const { return gebaut_.size(); }
  Gtk::Widget& widget(std::size_t i) { return *gebaut_.at(i).widget; }
  // Builds the widgets of the next step now (as scrolling near the end does).
  void mehr() {
    wache_.erledigt();
    const std::size_t bis = std::min(anzahl_, gebaut_.size() + kSchritt);
    for (std::size_t i = gebaut_.size(); i < bis; ++i) {
      const T& e = holen_(i);
      gebaut_.push_back({a_.schluessel(e), e, a_.bauen(e)});
      reihe_.push_back(gebaut_.back().widget.get());
      a_.platzieren(*gebaut_.back().widget, static_cast<int>(i), true);
    }
  }

 private:
  struct Gebaut {
    std::string schluessel;
    T daten;
    std::unique_ptr<Gtk::Widget> widget;
  };

  static void spaeterLoeschen_(std::vector<std::unique_ptr<Gtk::Widget>> weg) {
    if (weg.empty()) return;
    auto halter = std::make_shared<std::vector<std::unique_ptr<Gtk::Widget>>>(std::move(weg));
    Glib::signal_idle().connect_once([halter] {});
  }

  Aufbau a_;
  std::size_t anzahl_ = 0;
  std::function<const T&(std::size_t)> holen_;
  std::vector<Gebaut> gebaut_;
  // The built widgets in the container's order.
  std::vector<Gtk::Widget*> reihe_;
  NachladeWache wache_;
};

}  // namespace korvella
