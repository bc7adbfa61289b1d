/*
 * Checks an address against the list before the launcher sees it.
 */
#include "links/outside_links.hpp"

#include "assets/apps.hpp"

namespace glintmoss {

bool openOutside(Launcher& launcher, const std::string& address) {
  if (!listedAddress(address)) return false;
  launcher.openAddress(address);
  return true;
}

}  // namespace glintmoss
