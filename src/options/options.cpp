#include "options/options.hpp"

namespace glintmoss {

void Options::gotoOptions() { screens_.go(ScreenId::Options); }

}  // namespace glintmoss
