// Fuzzes the record decoder and the load: any bytes as the stored record. The game must start
// on it, tell the player when it could not take it, continue the saved game when it kept one,
// play a little and save, without a crash, undefined behaviour, a negative number in the
// record, or a save that cannot be written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "headless/driver.hpp"
#include "posix/json_value.hpp"

using namespace glintmoss;

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 64 * 1024) return 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The record as the file store reads it: an object of keys, each value of a known kind.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return 0;

  Driver d(Driver::Options{});
  KeyValueStore& store = d.device().stores->open("Lanternfold");
  for (auto it = j.begin(); it != j.end(); ++it)
    if (auto v = fromJson(it.value())) store.set(it.key(), std::move(*v));
  store.flush();
  d.handle("restart");  // a new process on that record

  static const char* const kPlay[] = {
      "tap recordNotice.okBtn", "tapcaption PLAY", "tapcaption ARCADE", "tapcaption CONTINUE",
      "swipe 0 -1", "wait 3000", "tap spinBtn", "wait 12000", "tap letterPicker.btn05",
      "wait 3000", "tapcaption SOLVE", "wait 2000", "tap letterPicker.btn12", "tapcaption ENTER",
      "wait 3000", "tap closeBtn", "tapcaption YES", "deactivate"};
  for (const char* line : kPlay) {
    const std::string answer = d.handle(line);
    check(!answer.empty() && answer.front() == '{');
  }
  // What a save wrote: no negative number, and it loads again without complaint.
  nlohmann::json state = nlohmann::json::parse(d.handle("state"));
  for (auto it = state["profile"].begin(); it != state["profile"].end(); ++it)
    if (it.value().is_number_integer()) check(it.value().get<std::int64_t>() >= 0);
  d.handle("restart");
  state = nlohmann::json::parse(d.handle("state"));
  check(!state.contains("recordDamage"));
  return 0;
}
