/*
 * Each helper places a new control by the numbers given and returns a reference to it, so the
 * result can be the parent of the next call, while the stage owns the screen and root only points
 * at it.
 */
#pragma once
// A stage with one showing screen, for building small trees of controls by hand.
#include <memory>
#include <string>

#include "platform/display.hpp"

namespace glintmoss::testing {

struct StageTree {
  Stage stage{480, 800};
  Control* root;
  StageTree() {
    auto r = std::make_unique<Control>("screen");
    r->width = 480;
    r->height = 800;
    // Ownership goes to the stage here, so r must not be used any more and root is taken from the
    // reference handed back.
    root = &stage.addScreen(std::move(r));
    stage.show("screen");
  }
  Control& add(Control& parent, const std::string& name, Kind kind, double x, double y, double w,
               double h) {
    Control& c = parent.add(name, kind);
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    return c;
  }
  // Straight on the screen.
  Control& add(const std::string& name, Kind kind, double x, double y, double w, double h) {
    return add(*root, name, kind, x, y, w, h);
  }
  Control& button(Control& parent, const std::string& name, double x, double y,
                  const std::string& caption, const std::string& style = "blue") {
    // The caption is a child named textBox over the whole button, the name by which tests look
    // captions up.
    Control& b = add(parent, name, Kind::Button, x, y, 120, 56);
    b.style = style;
    b.takesTaps = true;
    Control& t = add(b, "textBox", Kind::Text, 0, 0, 120, 56);
    t.text = caption;
    return b;
  }
};

}  // namespace glintmoss::testing
