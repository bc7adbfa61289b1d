// glintmoss: the game in a desktop window.
#include <cstdio>
#include <string>

#include "desktop/app.hpp"

int main(int, char**) {
  std::string error;
  int code = 0;
  auto app = glintmoss::App::create(glintmoss::AppOptions{}, error, code);
  if (!app) {
    std::fprintf(stderr, "glintmoss: %s\n", error.c_str());
    return code ? code : 1;
  }
  glintmoss::App::endProcess(app->run());
}
