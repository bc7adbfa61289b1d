#pragma once
// The profile kept across runs: 44 keys in the store "Lanternfold", loaded once at start-up and
// written whole at every save point.
#include <string>
#include <utility>
#include <vector>

#include "model/round_state.hpp"
#include "platform/kv_store.hpp"

namespace glintmoss {

// What the last load could not take from the record.
struct LoadDamage {
  bool damaged = false;                  // the record, or some of its values, could not be read
  bool wholeRecord = false;              // the record could not be read at all
  std::vector<std::string> droppedKeys;  // keys whose stored values loaded as absent (a key
                                         // misspelt in the record, under its misspelt name)
  bool kept = false;                     // a copy of the record as found was kept
  std::string keptAt;                    // where that copy lies, when the store names a place

  // What the main menu tells the player: what was lost (the whole record, the saved game, one
  // setting or several) and whether a copy was kept.
  std::string notice() const;
};

class ProfileStore {
 public:
  ProfileStore(StoreProvider& stores, Profile& profile, const Tuning& tuning)
      : stores_(stores), profile_(profile), tuning_(tuning) {}

  void open();
  void loadGame();
  void saveGame();
  // The record as saveGame writes it, handed to the store to be made durable ahead of the next
  // save (off the game's thread where the store can).
  void saveAhead();
  // The record as a save writes it, key by key in the order written.
  std::vector<std::pair<std::string, Value>> record() const;
  KeyValueStore* store() { return store_; }
  const LoadDamage& damage() const { return damage_; }

 private:
  StoreProvider& stores_;
  Profile& profile_;
  const Tuning& tuning_;
  KeyValueStore* store_ = nullptr;
  LoadDamage damage_;
};

}  // namespace glintmoss
