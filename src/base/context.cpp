/*
 * Rewrites the text of money fields in place, skipping null entries; showMoney writes plain digits
 * first and has addCommas format them.
 */
#include "base/context.hpp"

namespace glintmoss {

void addCommas(const std::vector<Control*>& fields, bool dollar, bool cents) {
  for (Control* f : fields)
    if (f) f->text = GlobalFunctions::fieldFormat(f->text, dollar, cents);
}

void showMoney(Control& field, std::int64_t amount) {
  field.text = std::to_string(amount);
  addCommas({&field}, true, false);
}

}  // namespace glintmoss
