#include "platform/kv_store.hpp"

namespace glintmoss {

// ---- MemoryStore ----

std::optional<Value> MemoryStore::get(const std::string& key) const {
  auto it = data_.find(key);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}
void MemoryStore::set(const std::string& key, Value value) { data_[key] = std::move(value); }
void MemoryStore::remove(const std::string& key) { data_.erase(key); }
std::vector<std::string> MemoryStore::keys() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : data_) out.push_back(k);
  return out;
}
bool MemoryStore::flush() {
  ++flushes_;
  committed_ = data_;
  return true;
}
std::optional<std::string> MemoryStore::keepCopy() {
  // One copy of a damaged record: a second call before it is replaced changes nothing.
  if (copies_.empty() || copies_.back() != committed_) copies_.push_back(committed_);
  return "";  // kept, in memory: no place to name
}

}  // namespace glintmoss
