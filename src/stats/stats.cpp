#include "stats/stats.hpp"

namespace glintmoss {

void Stats::gotoStats() { screens_.go(ScreenId::Stats); }

}  // namespace glintmoss
