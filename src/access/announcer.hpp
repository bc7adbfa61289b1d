#pragma once
// What a sighted player sees happen, as short sentences for a player who cannot see the
// screen: the start of a round, where the wheel lands, what a called letter found, the
// feedback line's messages, lives lost, the results, the bonus clock and the advert.
//
// The announcer only listens. The game tells it of its phases, of the feedback line's texts,
// of the wheel stopping, of lives lost and of the advert; it reads the round's state and the
// controls' texts and never changes either, so the game plays exactly as it does without it.
//
// No flood: everything said in the same instant of the game's clock is one announcement (its
// parts joined in order, assertive when any part is), and at most kKept announcements wait to
// be taken. When another arrives the oldest waiting one is dropped: the newest always wins.
// A front end takes them once a frame, so normally one waits at a time.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "base/ui.hpp"
#include "model/round_rules.hpp"
#include "model/round_state.hpp"
#include "platform/scheduler.hpp"

namespace glintmoss {

struct Announcement {
  std::string text;
  bool assertive = false;  // interrupts what is being read (the bonus clock's last seconds)
};

// The waiting announcements, newest kept.
class AnnouncementQueue {
 public:
  static constexpr std::size_t kKept = 3;
  // `at` is the game's clock: a part said at the same instant as the newest waiting one joins it.
  void push(const std::string& text, bool assertive, std::int64_t at);
  std::vector<Announcement> take();
  bool empty() const { return waiting_.empty(); }

 private:
  struct Waiting {
    Announcement a;
    std::int64_t at;
  };
  std::deque<Waiting> waiting_;
};

// The announcements as a JSON array: [{"text":"$450","assertive":false},...], "[]" for none.
std::string announcementsJson(const std::vector<Announcement>& list);

class Announcer {
 public:
  Announcer(const RoundState& rs, const Tuning& tuning, const Ui& ui, const Scheduler& scheduler)
      : rs_(rs), tuning_(tuning), ui_(ui), sched_(scheduler) {}

  // The game's events.
  void phaseChanged(RoundPhase from, RoundPhase to);
  void feedbackSaid(const std::string& text);
  void wheelStopped();
  void lifeLost(LifeLoss loss);
  void advertShown(const std::string& app);
  void advertClosed();

  // The waiting announcements, oldest first; none wait afterwards.
  std::vector<Announcement> take() { return queue_.take(); }
  std::string takeJson() { return announcementsJson(take()); }

  // Builds the sentences (public for the tests of their wording).
  static std::string phraseShape(const std::string& phrase);
  static std::string money(std::int64_t amount);

 private:
  void say(const std::string& text, bool assertive = false);
  void roundStarted(RoundPhase to);
  void results();
  void letterResult();
  void clock(const std::string& text);

  const RoundState& rs_;
  const Tuning& tuning_;
  const Ui& ui_;
  const Scheduler& sched_;
  AnnouncementQueue queue_;
  bool roundAnnounced_ = false;
  bool cashDue_ = false;  // a letter paid: the cash is told when the call is done
  std::size_t lettersAtChoice_ = 0;  // the letters called when the picker came up
};

}  // namespace glintmoss
