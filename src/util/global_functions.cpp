/*
 * Formats numbers and text for display, supplies the random comparison used for shuffling, and
 * runs the counting display. Most helpers are static and keep nothing between calls. The value
 * form goes from valueText through valueFormat to joinMoney, and addCommas delivers the result to
 * fields or to commaString. A tally keeps its progress in tally_ and is moved on by a timer that
 * calls runTally, so one object runs one count at a time.
 */
#include "util/global_functions.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace glintmoss {

GlobalFunctions::GlobalFunctions(Scheduler& scheduler, Random& random)
    : sched_(scheduler), random_(random) {}

std::string GlobalFunctions::group(const std::string& text) {
  if (text.size() <= 3) return text;
  std::string out;
  std::size_t lead = text.size() % 3;
  // A length that divides by three needs a full first piece, or the text would begin with a comma.
  // "123456" starts with "123" and gives "123,456"; "1234567" starts with "1" and gives
  // "1,234,567".
  if (lead == 0) lead = 3;
  out.append(text, 0, lead);
  for (std::size_t i = lead; i < text.size(); i += 3) {
    out.push_back(',');
    out.append(text, i, 3);
  }
  return out;
}

namespace {

// Splits the cents part off a text that holds a point: one digit after it is padded with "0",
// otherwise the last three characters are taken, whatever they are ("12." gives "12." and an
// empty rest).
std::string splitCents(std::string& text) {
  std::size_t dot = text.find('.');
  if (dot == std::string::npos) return ".00";
  // "12.5" leaves "12" in the text and returns ".50".
  if (text.size() >= 2 && text[text.size() - 2] == '.') {
    std::string c = text.substr(text.size() - 2) + "0";
    text.erase(text.size() - 2);
    return c;
  }
  std::size_t n = std::min<std::size_t>(3, text.size());
  std::string c = text.substr(text.size() - n);
  text.erase(text.size() - n);
  return c;
}

// "$" when asked for, the whole part grouped in threes, then the cents part (empty without
// cents). Built by appending into one buffer.
std::string joinMoney(bool dollar, const std::string& whole, const std::string& centsPart) {
  const std::string grouped = GlobalFunctions::group(whole);
  std::string out;
  out.reserve(1 + grouped.size() + centsPart.size());
  if (dollar) out.push_back('$');
  out.append(grouped);
  out.append(centsPart);
  return out;
}

}  // namespace

// Takes the text as it stands, without the filtering and cutting valueFormat does: "1500.5" with
// both flags gives "$1,500.50".
std::string GlobalFunctions::fieldFormat(const std::string& in, bool dollar, bool cents) {
  std::string text = in;
  std::string centsPart;
  if (cents) centsPart = splitCents(text);
  return joinMoney(dollar, text, centsPart);
}

std::string GlobalFunctions::numberText(double v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  // Negative zero compares equal to 0 too, so it never shows a sign.
  if (v == 0) return "0";
  // Whole numbers are written out here because the shortest form can be an exponent: 100000 would
  // come out as "1e+05". Below 1e21 there are at most 21 digits and a sign, which fit the buffer.
  if (std::fabs(v) < 1e21 && v == std::trunc(v)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  char buf[64];
#if defined(__EMSCRIPTEN__)
  // The browser build's standard library has no floating-point to_chars: the shortest
  // printf form that reads back as the same double is the same text.
  for (int digits = 1; digits <= 17; ++digits) {
    // Seventeen significant digits are enough to read back any double, so the loop ends with a
    // matching text at the latest there.
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  // From 1e21 up that form is an exponent's; the whole number is written out where it is no
  // longer.
  if (std::fabs(v) >= 1e21) {
    // The largest double has 309 digits before the point, so 400 characters hold it with sign and
    // terminator.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", v);
    if (std::strlen(whole) <= std::strlen(buf)) return whole;
  }
  return buf;
#else
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  // to_chars writes no terminating zero, so the length has to come from res.ptr.
  return std::string(buf, res.ptr);
#endif
}

std::string GlobalFunctions::valueText(const FormatValue& v) {
  if (auto* i = std::get_if<std::int64_t>(&v)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&v)) return numberText(*d);
  return std::get<std::string>(v);
}

std::string GlobalFunctions::valueFormat(const FormatValue& v, bool dollar, bool cents) {
  std::string text = valueText(v);
  // Keeps digits and points only, so a text that already carries "$" or commas can be formatted
  // again without doubling them.
  if (dollar) std::erase_if(text, [](char c) { return !((c >= '0' && c <= '9') || c == '.'); });
  std::string centsPart;
  std::size_t dot = text.find('.');
  if (cents) {
    // Further decimals are cut, not rounded: "12.345" becomes "12.34". This also makes sure the
    // last three characters splitCents takes are the point and two digits.
    if (dot != std::string::npos && text.size() > dot + 3) text.erase(dot + 3);
    centsPart = splitCents(text);
  } else if (dot != std::string::npos) {
    text.erase(dot);
  }
  return joinMoney(dollar, text, centsPart);
}

// When several values have no field, each overwrites commaString and the last one remains.
void GlobalFunctions::addCommas(const std::vector<FormatValue>& values,
                                const std::vector<Control*>& fields, bool dollar, bool cents) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::string s = valueFormat(values[i], dollar, cents);
    Control* f = i < fields.size() ? fields[i] : nullptr;
    if (f)
      f->text = s;
    else
      commaString = s;
  }
}

// The answer does not depend on the elements compared and may contradict itself. std::sort
// requires a consistent order, so this belongs with stableSortWith, which tolerates it.
int GlobalFunctions::shuffle() { return random_.next() > 0.5 ? 1 : -1; }

std::string GlobalFunctions::gameTime(std::int64_t seconds) {
  // Rounding down keeps the rest between 0 and 59. 125 seconds give 2 minutes and 5, shown as
  // "2:05"; there are no hours, so 3725 reads "62:05".
  std::int64_t minutes = static_cast<std::int64_t>(std::floor(static_cast<double>(seconds) / 60.0));
  std::int64_t rest = seconds - 60 * minutes;
  return std::to_string(minutes) + ":" + (rest <= 9 ? "0" : "") + std::to_string(rest);
}

void GlobalFunctions::calculateGameTime(std::int64_t seconds, Control* field) {
  if (field) field->text = gameTime(seconds);
}

std::string GlobalFunctions::gameSeconds(std::int64_t value, bool pad, bool colon) {
  std::string v = std::to_string(value);
  if (value > 9) return colon ? ":" + v : v;
  if (pad && colon) return ":0" + v;
  if (pad) return "0" + v;
  if (colon) return ":" + v;
  return v;
}

void GlobalFunctions::calculateGameSeconds(std::int64_t value, Control* field, bool pad,
                                           bool colon) {
  if (field) field->text = gameSeconds(value, pad, colon);
}

// Looks at the first character only. That is enough for compare, since a chunk is either all
// digits or has none.
bool GlobalFunctions::isDigit(const std::string& text) {
  return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

namespace {
bool digitAt(const std::string& s, std::size_t i) { return s[i] >= '0' && s[i] <= '9'; }
}  // namespace

// Returns the longest run from start that is all digits or all non-digits: "ab12" from 2 gives
// "12". length is an end position in the text, not the size of the run.
std::string GlobalFunctions::getChunk(const std::string& text, std::size_t length,
                                      std::size_t start) {
  length = std::min(length, text.size());
  if (start >= length) return "";
  bool digits = digitAt(text, start);
  std::size_t j = start;
  while (j < length && digitAt(text, j) == digits) ++j;
  return text.substr(start, j - start);
}

// Orders texts with numbers in them by the size of the numbers: "a2" comes before "a10", because
// after the equal "a" the run "2" is shorter than "10". Digit runs are never converted, so a long
// one cannot overflow. Each chunk holds at least one character, so the loop always moves on.
int GlobalFunctions::compare(const std::string& a, const std::string& b) {
  std::size_t ia = 0, ib = 0;
  while (ia < a.size() && ib < b.size()) {
    std::string ca = getChunk(a, a.size(), ia), cb = getChunk(b, b.size(), ib);
    ia += ca.size();
    ib += cb.size();
    int r = 0;
    if (isDigit(ca) && isDigit(cb)) {
      if (ca.size() != cb.size()) {
        r = static_cast<int>(ca.size()) - static_cast<int>(cb.size());
      } else {
        for (std::size_t k = 0; k < ca.size() && r == 0; ++k)
          r = static_cast<unsigned char>(ca[k]) - static_cast<unsigned char>(cb[k]);
      }
    } else {
      r = ca < cb ? -1 : (ca > cb ? 1 : 0);
    }
    if (r != 0) return r;
  }
  // Every chunk so far was equal, so one text begins with the other and the shorter goes first.
  return static_cast<int>(a.size()) - static_cast<int>(b.size());
}

Value::List& GlobalFunctions::swapIndexes(std::size_t i, std::size_t j, Value::List& list) {
  if (i < list.size() && j < list.size()) std::swap(list[i], list[j]);
  return list;
}

int GlobalFunctions::shortestFirst(const std::string& a, const std::string& b) {
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

int GlobalFunctions::longestFirst(const std::string& a, const std::string& b) {
  return -shortestFirst(a, b);
}

void GlobalFunctions::removeAllIndexesOf(Value::List& list, const Value::List& items) {
  auto strip = [&](Value::List& l) {
    std::erase_if(
        l, [&](const Value& v) { return std::find(items.begin(), items.end(), v) != items.end(); });
  };
  // The first element decides for the whole list. In a list of lists the inner lists are stripped
  // and stay in place even when emptied: [[1,2],[2]] without 2 becomes [[1],[]].
  if (!list.empty() && list.front().isList()) {
    for (Value& inner : list)
      if (inner.isList()) strip(inner.list());
  } else {
    strip(list);
  }
}

// Sorting brings equal values together, and the last of each run is kept. The original order is
// lost: {3, 1, 3} becomes {1, 3}.
void GlobalFunctions::removeDuplicates(std::vector<double>& list) {
  stableSortWith(list, [](double a, double b) { return a < b ? -1 : (a > b ? 1 : 0); });
  std::vector<double> out;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (i + 1 >= list.size() || list[i] != list[i + 1]) out.push_back(list[i]);
  list = std::move(out);
}

std::string GlobalFunctions::getLastChar(const std::string& text) {
  return text.empty() ? "" : text.substr(text.size() - 1);
}

void GlobalFunctions::removeStringIndex(std::size_t index, const std::string& text,
                                        Control* field) {
  if (!field) return;
  std::string s = text;
  if (index < s.size()) s.erase(index, 1);
  field->text = s;
}

void GlobalFunctions::tally(double from, double to, Control* field, bool dollar, bool cents,
                            std::function<void()> completion) {
  // From 0 to 1101 gives 5 steps of 220 once 220.2 is rounded down. A distance from 0 up to 200
  // gives no steps, and a count downwards gives a negative number; in both cases runTally goes
  // straight to the end value.
  std::int64_t steps = static_cast<std::int64_t>(std::floor((to - from) / 200.0));
  double step = 0;
  if (steps != 0) {
    step = (to - from) / static_cast<double>(steps);
    if (!cents) step = std::floor(step);
  }
  // Replaces the state of a count still running, whose completion is then not called.
  tally_ = TallyState{from, to, step, field, steps, dollar, cents, std::move(completion)};
  if (tallyTimer_) tallyTimer_->stop();
  tallyTimer_ = std::make_unique<Timer>(sched_, std::max<std::int64_t>(0, steps));
  tallyTimer_->onTick("runTally", [this] { runTally(); });
  tallyTimer_->start();
}

void GlobalFunctions::runTally() {
  if (tally_.stepsLeft > 0) {
    tally_.current += tally_.step;
    --tally_.stepsLeft;
    FormatValue v;
    if (tally_.cents) {
      char buf[64];
      // Rounded to two decimals here, because valueFormat would cut a sum such as 0.28999 to .28.
      std::snprintf(buf, sizeof buf, "%.2f", tally_.current);
      v = std::string(buf);
    } else {
      v = tally_.current;
    }
    addCommas({v}, {tally_.field}, tally_.dollar, tally_.cents);
    return;
  }
  // Writes the exact end value, since rounded-down steps can fall short: five steps of 220 reach
  // 1100, not 1101.
  addCommas({tally_.end}, {tally_.field}, tally_.dollar, tally_.cents);
  if (tallyTimer_) tallyTimer_->stop();
  // The completion may start a new tally, which overwrites tally_. The copy keeps the running
  // function alive, and stopping the timer beforehand leaves the new count's timer alone.
  auto done = tally_.completion;
  if (done) done();
}

}  // namespace glintmoss
