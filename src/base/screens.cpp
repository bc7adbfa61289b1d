#include "base/screens.hpp"

namespace glintmoss {

const Screens::Entry* Screens::entry(ScreenId id) const {
  for (const Entry& e : table_)
    if (e.id == id) return &e;
  return nullptr;
}

void Screens::go(ScreenId id) {
  const Entry* next = entry(id);
  if (!next) return;
  if (const Entry* current = entry(showing_); current && showing_ != id) current->screen->exit();
  stage_.show(next->name);  // the screen left behind loses its handlers here
  showing_ = id;
  next->screen->enter();
}

}  // namespace glintmoss
