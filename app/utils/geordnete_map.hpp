#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace korvella {

// A small map from text to V that keeps insertion order (JSON objects are written back in the
// order they were read) and, unlike nlohmann's ordered_map, can be assigned, so records that
// hold one stay regular values. Small maps (a handful of languages) are searched linearly; past
// that a hash index keeps loading a map of many thousand keys linear in its size.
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

  iterator find(const std::string& key) { return begin() + static_cast<std::ptrdiff_t>(stelle(key)); }
  const_iterator find(const std::string& key) const {
    return begin() + static_cast<std::ptrdiff_t>(stelle(key));
  }
  bool contains(const std::string& key) const { return find(key) != end(); }
  size_t count(const std::string& key) const { return contains(key) ? 1 : 0; }

  V& operator[](const std::string& key) {
    auto it = find(key);
    if (it != end()) return it->second;
    eintraege_.emplace_back(key, V{});
    indexPflegen();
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
    index_.clear();
    indexPflegen();
    return 1;
  }
  void clear() {
    eintraege_.clear();
    index_.clear();
  }

  bool operator==(const GeordneteMap& andere) const { return eintraege_ == andere.eintraege_; }

 private:
  static constexpr size_t kOhneIndex = 16;

  // Position of key, or size() when it is not there.
  size_t stelle(const std::string& key) const {
    if (!index_.empty()) {
      auto it = index_.find(key);
      return it == index_.end() ? eintraege_.size() : it->second;
    }
    size_t i = 0;
    while (i < eintraege_.size() && eintraege_[i].first != key) ++i;
    return i;
  }
  // Called after entries were appended or removed: indexes every entry once the map is large.
  void indexPflegen() {
    if (eintraege_.size() <= kOhneIndex) {
      index_.clear();
      return;
    }
    if (index_.empty()) {
      index_.reserve(eintraege_.size());
      for (size_t i = 0; i < eintraege_.size(); ++i) index_.emplace(eintraege_[i].first, i);
    } else {
      index_.emplace(eintraege_.back().first, eintraege_.size() - 1);
    }
  }

  std::vector<value_type> eintraege_;
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace korvella
