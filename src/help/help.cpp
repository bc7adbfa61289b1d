#include "help/help.hpp"

namespace glintmoss {

void Help::gotoHelp() { screens_.go(ScreenId::Help); }

}  // namespace glintmoss
