#pragma once
// Money and text formatting, the random comparison, and a few small list and time helpers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/device.hpp"
#include "platform/display.hpp"
#include "platform/scheduler.hpp"
#include "platform/value.hpp"

namespace glintmoss {

// Sorts with a three-way comparison (negative: a first; positive: b first; 0: keep order).
// A merge sort: it ends, stays within the list and keeps every element exactly once whatever
// the comparison answers, even when the answers contradict each other.
template <class T, class Cmp>
void stableSortWith(std::vector<T>& v, Cmp cmp) {
  const std::size_t n = v.size();
  if (n < 2) return;
  std::vector<T> buf(v.size());
  for (std::size_t width = 1; width < n; width *= 2) {
    for (std::size_t lo = 0; lo < n; lo += 2 * width) {
      std::size_t mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      std::size_t i = lo, j = mid, k = lo;
      while (i < mid && j < hi)
        buf[k++] = (cmp(v[j], v[i]) < 0) ? std::move(v[j++]) : std::move(v[i++]);
      while (i < mid) buf[k++] = std::move(v[i++]);
      while (j < hi) buf[k++] = std::move(v[j++]);
    }
    std::swap(v, buf);
  }
}

class GlobalFunctions {
 public:
  using FormatValue = std::variant<std::int64_t, double, std::string>;

  GlobalFunctions(Scheduler& scheduler, Random& random);

  // The result of the value form for a place that has no field.
  std::string commaString;

  // Cuts a text from its right end into pieces of three joined by ",".
  static std::string group(const std::string& text);
  // The field form's rewrite of one text (the GameController applies it to fields).
  static std::string fieldFormat(const std::string& text, bool dollar, bool cents);
  // A number in its shortest decimal form (1500, 12.5).
  static std::string numberText(double v);
  static std::string valueText(const FormatValue& v);
  // The value form for one value.
  static std::string valueFormat(const FormatValue& v, bool dollar, bool cents);

  // Value form: each value goes into the field at its place, or into commaString where the
  // place has no field (nullptr or past the end of the list).
  void addCommas(const std::vector<FormatValue>& values, const std::vector<Control*>& fields,
                 bool dollar, bool cents);

  // The random comparison: 1 when a uniform draw is above 0.5, otherwise -1.
  int shuffle();
  template <class T>
  void shuffleList(std::vector<T>& v) {
    stableSortWith(v, [this](const T&, const T&) { return shuffle(); });
  }

  static void calculateGameTime(std::int64_t seconds, Control* field);
  static void calculateGameSeconds(std::int64_t value, Control* field, bool pad = false,
                                   bool colon = false);
  static std::string gameTime(std::int64_t seconds);
  static std::string gameSeconds(std::int64_t value, bool pad = false, bool colon = false);
  static bool isDigit(const std::string& text);
  static std::string getChunk(const std::string& text, std::size_t length, std::size_t start);
  static int compare(const std::string& a, const std::string& b);
  static Value::List& swapIndexes(std::size_t i, std::size_t j, Value::List& list);
  static int shortestFirst(const std::string& a, const std::string& b);
  static int longestFirst(const std::string& a, const std::string& b);
  static void removeAllIndexesOf(Value::List& list, const Value::List& items);
  static void removeDuplicates(std::vector<double>& list);
  static std::string getLastChar(const std::string& text);
  static void removeStringIndex(std::size_t index, const std::string& text,
                                Control* field = nullptr);

  // The counting display: counts a field from one value to another in steps of about 200.
  void tally(double from, double to, Control* field, bool dollar, bool cents,
             std::function<void()> completion = {});
  void runTally();
  struct TallyState {
    double current = 0, end = 0, step = 0;
    Control* field = nullptr;
    std::int64_t stepsLeft = 0;
    bool dollar = false, cents = false;
    std::function<void()> completion;
  };
  const TallyState& tallyArr() const { return tally_; }
  Timer* tallyTimer() { return tallyTimer_.get(); }

 private:
  Scheduler& sched_;
  Random& random_;
  TallyState tally_;
  std::unique_ptr<Timer> tallyTimer_;
};

}  // namespace glintmoss
