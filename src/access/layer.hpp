#pragma once
// The showing screen told as a screen reader reads it: in reading order, the texts a player
// sees (the game screen's header among them), the board as rows of tiles and as the phrase's
// pattern, and the controls that take taps now, each with a role, a name from its caption (or
// from what its picture shows), whether it is dimmed, and where it stands in stage units. A
// front end lays real buttons over the controls from it; activating one taps the centre of its
// box through the ordinary pointer path, so a button can only do what a finger could.
#include <cstdint>
#include <string>
#include <vector>

namespace glintmoss {

class Control;
class Stage;

struct AccessRect {
  double x = 0, y = 0, width = 0, height = 0;
  bool operator==(const AccessRect&) const = default;
};

struct AccessItem {
  // Swipe: a card's "SWIPE UP TO BEGIN" as a button that swipes that way (for a screen reader
  // on a phone, which keeps swipes for itself).
  enum class Role { Text, Button, Board, Swipe };
  Role role = Role::Text;
  std::string name;       // a button's accessible name, a text's words
  std::string path;       // a button's control (dotted path), for tests and tools
  bool disabled = false;  // shown dimmed (the game's disabled look)
  AccessRect box;         // where it is drawn
  AccessRect hit;         // where a finger taps it (its box, or the area that stands for it)
  int dx = 0, dy = 0;     // a swipe's direction
  bool operator==(const AccessItem&) const = default;
};

struct AccessDescription {
  std::string screen;
  std::vector<AccessItem> items;  // reading order
  // The board: each row holding some of the phrase ("Row 2: blank, blank, T, blank"), and the
  // whole phrase's pattern word by word. Empty off the game screen.
  std::vector<std::string> rows;
  std::string phrase;
  bool operator==(const AccessDescription&) const = default;
};

// Describes the stage as it stands. `usedLetters` are the letters called or given this round,
// so that their keys read as used rather than only dimmed.
AccessDescription describeStage(const Stage& stage, const std::vector<std::string>& usedLetters);

// The description as one JSON object (without the generation).
std::string accessJson(const AccessDescription& d);

// Keeps the last description and numbers it: the generation changes only when the description
// does, so a front end that polls does no work while nothing changes.
class AccessLayer {
 public:
  // True when the description changed (and the generation with it).
  bool update(const Stage& stage, const std::vector<std::string>& usedLetters);
  std::uint64_t generation() const { return generation_; }
  const AccessDescription& description() const { return description_; }
  // {"generation":N,"screen":...,"items":[...],"rows":[...],"phrase":...}
  const std::string& json() const { return json_; }

 private:
  AccessDescription description_;
  std::uint64_t generation_ = 0;
  std::string body_;
  std::string json_;
  bool described_ = false;
};

}  // namespace glintmoss
