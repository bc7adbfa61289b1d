#pragma once
// The persistent key-value store the game keeps its profile in.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/value.hpp"

namespace glintmoss {

class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;
  // nullopt when the key is absent (a stored null is a value, not an absence).
  virtual std::optional<Value> get(const std::string& key) const = 0;
  virtual void set(const std::string& key, Value value) = 0;
  virtual void remove(const std::string& key) = 0;
  virtual std::vector<std::string> keys() const = 0;
  // Makes every change so far durable; false when it could not be written.
  virtual bool flush() = 0;
  // Makes every change so far durable as flush() does, but where the store can, off the
  // caller's thread: the next flush (or settle) waits for it first. For a front end's start-up,
  // so that a later flush with nothing changed has nothing left to write. False when nothing
  // will be written (where the work goes on after the call, how it ends is not told).
  virtual bool flushAhead() { return flush(); }
  // Waits for what flushAhead began.
  virtual void settle() {}
  // Where a record that could not be read at all was set aside when the store was opened
  // ("" when it could not be kept); nullopt when nothing was set aside.
  virtual std::optional<std::string> setAside() const { return std::nullopt; }
  // Keeps a copy of the record as it was found at open, before a save replaces it: the game
  // calls this when it could not take some of the values. Returns where the copy lies, or
  // nullopt when none could be kept ("" for a copy kept where no name can point).
  virtual std::optional<std::string> keepCopy() { return std::nullopt; }
  // Keys the record holds whose values the store could not take (of no kind a Value holds):
  // found, so not absent, but with no value for get() to give.
  virtual std::vector<std::string> unreadable() const { return {}; }
};

// Lives as long as the object; used by tests and the headless device.
class MemoryStore : public KeyValueStore {
 public:
  std::optional<Value> get(const std::string& key) const override;
  void set(const std::string& key, Value value) override;
  void remove(const std::string& key) override;
  std::vector<std::string> keys() const override;
  bool flush() override;
  std::optional<std::string> keepCopy() override;
  int flushCount() const { return flushes_; }
  // The copies kept by keepCopy, oldest first.
  const std::vector<std::map<std::string, Value>>& copies() const { return copies_; }
  // Forgets every change since the last flush, as a process that ended without saving would.
  void reload() { data_ = committed_; }

 private:
  std::map<std::string, Value> data_, committed_;
  std::vector<std::map<std::string, Value>> copies_;
  int flushes_ = 0;
};

}  // namespace glintmoss

namespace glintmoss {

// Opens stores by name ("Lanternfold"); the device keeps them alive.
class StoreProvider {
 public:
  virtual ~StoreProvider() = default;
  virtual KeyValueStore& open(const std::string& name) = 0;
};

}  // namespace glintmoss
