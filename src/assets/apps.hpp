#pragma once
// The maker's other apps: the 45 of the more-apps page, the banner and the full-screen advert.
// Each has a name, a one-line pitch and a short name its download page is found under; the
// page's address is the base address (a build setting) followed by the short name. The app at
// place k (from 0) is drawn as icon k + 1 by the skin.
#include <cstddef>
#include <string>
#include <vector>

namespace glintmoss {

struct HouseApp {
  const char* slug;   // the last part of its download page's address
  const char* name;   // as it stands under its icon
  const char* pitch;  // one line, for the adverts
};

// The apps, in the fixed order of their icons.
const std::vector<HouseApp>& houseApps();
// The download page of the app at a place of the list.
std::string appAddress(std::size_t place);
// The addresses of every app, in the list's order.
std::vector<std::string> appAddresses();
// The maker's page on a social network (a build setting).
std::string socialPageAddress();
// The place of an address among the apps' addresses, or -1.
int appPlace(const std::string& address);
// Whether an address is one the game ever opens: an app's page or the social page.
bool listedAddress(const std::string& address);

}  // namespace glintmoss
