/*
 * Turns events of a round into spoken sentences: each event method reads the round state or the
 * card controls, builds its text and passes it to say, which stamps it with the scheduler's time
 * and queues it until take empties the queue. Three members carry knowledge between events:
 * whether the round was introduced, whether cash is still to be told, and how many letters were
 * used when a picker phase began. The order of calls therefore matters: phaseChanged has to report
 * the picker phase before feedbackSaid can tell a called letter's feedback from an ordinary
 * message.
 */
#include "access/announcer.hpp"

#include <cctype>

#include "model/rules.hpp"
#include "wheel/wheel_rules.hpp"

namespace glintmoss {

namespace {

// Accepts exactly "0:" and two digits, such as "0:30". The clock method indexes characters 2 and 3
// without checking, so it relies on this test having passed.
bool countdownShape(const std::string& t) {
  return t.size() == 4 && t[0] == '0' && t[1] == ':' && std::isdigit(static_cast<unsigned char>(t[2])) != 0 &&
         std::isdigit(static_cast<unsigned char>(t[3])) != 0;
}

std::string plural(std::int64_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

void escapeInto(std::string& out, const std::string& s) {
  static const char* const kHex = "0123456789abcdef";
  for (const char ch : s) {
    const auto u = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (ch == '\n') {
      out += "\\n";
    } else if (u < 0x20) {
      out += "\\u00";
      out += kHex[u >> 4];
      out += kHex[u & 15];
    } else {
      out += ch;
    }
  }
}

// A field's text as one line: the cards break some texts over lines.
std::string flattened(std::string s) {
  for (char& ch : s)
    if (ch == '\n') ch = ' ';
  return s;
}

}  // namespace

void AnnouncementQueue::push(const std::string& said, bool assertive, std::int64_t at) {
  const std::size_t first = said.find_first_not_of(' ');
  // Blank text is dropped here, so a queued text is never empty and the back() call below is
  // valid.
  if (first == std::string::npos) return;
  const std::string text = said.substr(first, said.find_last_not_of(' ') - first + 1);
  if (!waiting_.empty() && waiting_.back().at == at) {
    Announcement& last = waiting_.back().a;
    const char end = last.text.back();
    // Adds a full stop only where the earlier part lacks end punctuation: "Bankrupt" and "2 lives
    // left" become "Bankrupt. 2 lives left".
    last.text += end == '.' || end == '!' || end == '?' ? " " : ". ";
    last.text += text;
    last.assertive = last.assertive || assertive;
    return;
  }
  waiting_.push_back(Waiting{Announcement{text, assertive}, at});
  while (waiting_.size() > kKept) waiting_.pop_front();
}

std::vector<Announcement> AnnouncementQueue::take() {
  std::vector<Announcement> out;
  out.reserve(waiting_.size());
  for (Waiting& w : waiting_) out.push_back(std::move(w.a));
  waiting_.clear();
  return out;
}

std::string announcementsJson(const std::vector<Announcement>& list) {
  std::string out = "[";
  for (const Announcement& a : list) {
    // More than the opening bracket in the output means an entry came before, so a comma is due.
    if (out.size() > 1) out += ',';
    out += "{\"text\":\"";
    escapeInto(out, a.text);
    out += "\",\"assertive\":";
    out += a.assertive ? "true" : "false";
    out += '}';
  }
  out += ']';
  return out;
}

std::string Announcer::money(std::int64_t amount) {
  const bool negative = amount < 0;
  std::string digits = std::to_string(amount);
  // The sign is cut from the text rather than the number negated, since negating the smallest
  // int64 would overflow.
  if (negative) digits.erase(0, 1);
  std::string out;
  const std::size_t n = digits.size();
  for (std::size_t i = 0; i < n; ++i) {
    // A comma goes in wherever the digits left are a multiple of three: 1234567 has n = 7, so
    // commas precede i = 1 and i = 4, giving 1,234,567.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return (negative ? "-$" : "$") + out;
}

// "3 words: 5, 3, 6 letters"; letters only are counted, as the tiles to fill.
std::string Announcer::phraseShape(const std::string& phrase) {
  std::vector<int> lengths;
  int current = 0;
  for (const char ch : phrase) {
    if (ch == ' ') {
      if (current > 0) lengths.push_back(current);
      current = 0;
    } else if (std::isalpha(static_cast<unsigned char>(ch)) != 0) {
      // Other characters neither count nor end a word: "IT'S OK" gives "2 words: 3, 2 letters".
      ++current;
    }
  }
  // The last word has no space after it to close it; runs of spaces add no empty words.
  if (current > 0) lengths.push_back(current);
  if (lengths.empty()) return "";
  std::string out = plural(static_cast<std::int64_t>(lengths.size()), "word", "words") + ": ";
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(lengths[i]);
  }
  out += lengths.size() == 1 && lengths[0] == 1 ? " letter" : " letters";
  return out;
}

void Announcer::say(const std::string& text, bool assertive) {
  queue_.push(text, assertive, sched_.now());
}

void Announcer::phaseChanged(RoundPhase from, RoundPhase to) {
  // The cash a called letter paid, once the call is done (the round goes on).
  if (cashDue_ && to != RoundPhase::LetterChoice && to != RoundPhase::VowelChoice) {
    // Cleared even when the round ends, where nothing is said, so the debt can't leak into the
    // next round. While the phase stays in a letter or vowel choice, it is kept.
    cashDue_ = false;
    if (to != RoundPhase::Results) say("Cash " + money(rs_.cash));
  }
  // The baseline feedbackSaid compares with: a longer list later means a letter was called during
  // this choice.
  if (to == RoundPhase::LetterChoice || to == RoundPhase::VowelChoice)
    lettersAtChoice_ = rs_.usedLetters.size();
  switch (to) {
    case RoundPhase::Notice:
    case RoundPhase::Ready:
    case RoundPhase::BonusEnvelopes:
      // Several of these phases can occur in one round; the flag lets only the first introduce it,
      // until Results or None clears it.
      if (!roundAnnounced_) roundStarted(to);
      return;
    case RoundPhase::BonusConsonants:
      if (from == RoundPhase::BonusEnvelopes) say("R, S, T, L, N and E are shown");
      return;
    case RoundPhase::Results:
      results();
      roundAnnounced_ = false;
      return;
    case RoundPhase::None:
      roundAnnounced_ = false;
      return;
    default:
      return;
  }
}

void Announcer::roundStarted(RoundPhase to) {
  roundAnnounced_ = true;
  // The round number must index an existing puzzle before roundPuzzle is read; otherwise the round
  // goes unannounced.
  if (rs_.gamePuzzles.size() <= static_cast<std::size_t>(rs_.round)) return;
  const PuzzlePair& puzzle = roundPuzzle(rs_);
  std::string text;
  if (freePlay(rs_)) {
    text = "Free play, ";
    text += rs_.gameType == RoundType::Normal       ? "normal round"
            : rs_.gameType == RoundType::Respin     ? "respin round"
            : rs_.gameType == RoundType::CrazyWheel ? "crazy wheel round"
                                                    : "bonus round";
  } else if (rs_.gameType == RoundType::Bonus) {
    text = "Bonus round";
  } else {
    text = "Round " + std::to_string(rs_.round + 1) + " of " + std::to_string(tuning_.totalRounds);
    text += rs_.gameType == RoundType::Respin       ? ", respin round"
            : rs_.gameType == RoundType::CrazyWheel ? ", crazy wheel round"
                                                    : ", normal round";
  }
  text += ". Category: " + puzzle.first + ". " + phraseShape(puzzle.second);
  if (!freePlay(rs_) && rs_.gameType != RoundType::Bonus)
    text += ". " + plural(rs_.lifeCounter, "life", "lives");
  // The hint that follows is a separate say, which the queue joins to this one when the clock has
  // not moved between them.
  say(text);
  if (to == RoundPhase::Notice)
    say(rs_.gameType == RoundType::CrazyWheel
            ? "Increase and decrease slots push the next values up or down. Swipe up to begin"
            : "Land on respin and the wheel spins again by itself, multiplying the value. Swipe "
              "up to begin");
  else if (to == RoundPhase::BonusEnvelopes)
    say("Pick an envelope for your prize: B, O, N, U or S");
}

void Announcer::wheelStopped() {
  const SlotShown shown = slotAt(rs_.slivers, rs_.wheelPos, tuning_);
  switch (shown.look) {
    case SlotLook::Cash:
      // The slot's amount times the multiplier, with a missing amount counted as 0: 500 at
      // multiplier 2 is read as "$1,000. Pick a consonant".
      say(money(satMul(shown.amount.value_or(0), rs_.multiplier)) + ". Pick a consonant");
      return;
    case SlotLook::Bankrupt:
      say("Bankrupt");
      return;
    case SlotLook::Respin:
      say("Respin, times " + std::to_string(rs_.multiplier + 1));
      return;
    case SlotLook::Increase:
      say("Increase: the next values go up");
      return;
    case SlotLook::Decrease:
      say("Decrease: the next values go down");
      return;
  }
}

// Takes the newest used letter and counts its cells in the puzzle grid. Only a hit sets cashDue_;
// phaseChanged then speaks the cash once the choice phase is left.
void Announcer::letterResult() {
  if (rs_.usedLetters.empty()) return;
  const std::string& letter = rs_.usedLetters.back();
  int count = 0;
  for (const auto& row : rs_.holder.letters)
    for (const std::string& cell : row)
      if (cell == letter) ++count;
  if (count == 0) {
    say("No " + letter);
    return;
  }
  say(std::to_string(count) + " " + letter + (count == 1 ? "" : "'s"));
  cashDue_ = true;
}

void Announcer::clock(const std::string& text) {
  const int seconds = (text[2] - '0') * 10 + (text[3] - '0');
  // Tested before the fixed marks, so a clock starting at 30 gives the instructions instead of a
  // bare "30 seconds".
  if (seconds == rs_.bonusTimerHolder && seconds > 0) {
    say(std::to_string(seconds) + " seconds to solve. Type the missing letters, then ENTER");
    return;
  }
  if (seconds == 30 || seconds == 20)
    say(std::to_string(seconds) + " seconds");
  else if (seconds == 10)
    say("10 seconds", true);
  else if (seconds >= 1 && seconds <= 5)
    say(std::to_string(seconds), true);
}

void Announcer::feedbackSaid(const std::string& text) {
  // Countdown texts are handled first, so most ticks stay silent instead of being read out every
  // second.
  if (countdownShape(text)) {
    clock(text);
    return;
  }
  // A letter called: what it found, as the tiles show it.
  if ((rs_.phase == RoundPhase::LetterChoice || rs_.phase == RoundPhase::VowelChoice) &&
      rs_.usedLetters.size() > lettersAtChoice_) {
    letterResult();
    return;
  }
  say(text);
}

void Announcer::lifeLost(LifeLoss loss) {
  switch (loss) {
    case LifeLoss::None:
      return;
    case LifeLoss::Spared:
      say("Last life spared");
      return;
    case LifeLoss::Lost:
      // Reads the counter as it stands, so it must already be lowered when this is called.
      say(plural(rs_.lifeCounter, "life", "lives") + " left");
      return;
    case LifeLoss::OutOfLives:
      say("No lives left");
      return;
  }
}

void Announcer::results() {
  const GameScreenUi& g = ui_.game;
  // Without a game over box the look is 0, which falls to the default case and says nothing.
  const int look = g.gameOverBox ? g.gameOverBox->look() : 0;
  const bool bonus = rs_.gameType == RoundType::Bonus;
  // A missing control yields an empty string, so the sentences can be built without null checks.
  const auto field = [](const Control* c) { return c ? flattened(c->text) : std::string(); };
  std::string text;
  switch (look) {
    case 1:
      text = "Round solved! " + field(g.currentRoundBox) + ". Round total " +
             field(g.roundTotalBox) + ". Round cash " + field(g.overRoundBox) + ", life bonus " +
             field(g.lifeBonusBox);
      break;
    case 2:
      text = bonus ? "Well done! Bonus prize " + money(rs_.bonusValue)
                   : "Well done! " + field(g.currentRoundBox) + ". Round total " +
                         field(g.roundTotalBox);
      break;
    case 3:
      // The phrase is looked up only if the round has a puzzle; otherwise it is left blank.
      text = "Out of time. The prize was " + money(rs_.bonusValue) + ". The phrase was " +
             (rs_.gamePuzzles.size() > static_cast<std::size_t>(rs_.round) ? roundPuzzle(rs_).second
                                                                          : std::string());
      break;
    case 4:
      text = "Out of lives. " + field(g.phraseBox);
      break;
    default:
      return;
  }
  // Free play banks nothing: its card's totals are the round's alone.
  if (!freePlay(rs_)) text += ". Game total " + field(g.gameTotalBox) + ". Bank " + field(g.totalBox);
  const std::string earned = field(g.earnedBox);
  if (!earned.empty()) text += ". " + earned;
  text += look == 1 ? ". Swipe down for the next round"
                    : ". Swipe up to play again, swipe down for the menu";
  say(text);
}

void Announcer::advertShown(const std::string& app) {
  say((app.empty() ? std::string("Advert") : "Advert: " + app) +
      ". Close it with its X button, a tap beside it, or Escape");
}

void Announcer::advertClosed() { say("Advert closed"); }

}  // namespace glintmoss
