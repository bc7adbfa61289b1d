#include "links/app_links.hpp"

namespace glintmoss {

void GooglePlay_AppLinks::gotoMoreApps() { screens_.go(ScreenId::MoreApps); }

// The follow-us link comes with the outside links.
void GooglePlay_AppLinks::gotoFB() {}

}  // namespace glintmoss
