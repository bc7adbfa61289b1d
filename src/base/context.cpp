#include "base/context.hpp"

#include <cmath>

namespace glintmoss {

void addCommas(const std::vector<Control*>& fields, bool dollar, bool cents) {
  for (Control* f : fields)
    if (f) f->text = GlobalFunctions::fieldFormat(f->text, dollar, cents);
}

void showMoney(Control& field, std::int64_t amount) {
  field.text = std::to_string(amount);
  addCommas({&field}, true, false);
}

std::size_t pick(Random& r, std::size_t n) {
  auto k = static_cast<std::size_t>(std::floor(r.next() * static_cast<double>(n)));
  return k < n ? k : n - 1;
}

}  // namespace glintmoss
