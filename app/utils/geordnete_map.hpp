#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace korvella {

// A small map from text to V that keeps insertion order (JSON objects are written back in the
// order they were read) and, unlike nlohmann's ordered_map, can be assigned, so records that
// hold one stay regular values. Lookups are linear: these maps hold a handful of languages.
template <typename V>
class GeordneteMap {
 public:
  using value_type = std::pair<std::string, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  GeordneteMap() = default;
  GeordneteMap(std::initializer_list<value_type> eintraege) {
    for (const auto& e : eintraege) (*this)[e.first] = e.second;
  }

  iterator begin() { return eintraege_.begin(); }
  iterator end() { return eintraege_.end(); }
  const_iterator begin() const { return eintraege_.begin(); }
  const_iterator end() const { return eintraege_.end(); }
  size_t size() const { return eintraege_.size(); }
  bool empty() const { return eintraege_.empty(); }

  iterator find(const std::string& key) {
    return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
  }
  const_iterator find(const std::string& key) const {
    return std::find_if(begin(), end(), [&](const value_type& e) { return e.first == key; });
  }
  bool contains(const std::string& key) const { return find(key) != end(); }
  size_t count(const std::string& key) const { return contains(key) ? 1 : 0; }

  V& operator[](const std::string& key) {
    auto it = find(key);
    if (it != end()) return it->second;
    eintraege_.emplace_back(key, V{});
    return eintraege_.back().second;
  }
  V& at(const std::string& key) {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("no entry \"" + key + "\"");
    return it->second;
  }
  const V& at(const std::string& key) const {
    auto it = find(key);
    if (it == end()) throw std::out_of_range("no entry \"" + key + "\"");
    return it->second;
  }
  const V* get(const std::string& key) const {
    auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }
  size_t erase(const std::string& key) {
    auto it = find(key);
    if (it == end()) return 0;
    eintraege_.erase(it);
    return 1;
  }
  void clear() { eintraege_.clear(); }

  bool operator==(const GeordneteMap&) const = default;

 private:
  std::vector<value_type> eintraege_;
};

}  // namespace korvella
