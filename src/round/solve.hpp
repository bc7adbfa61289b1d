#pragma once
// Solve entry, and the check that decides every end of a round but a loss of lives.
#include <array>
#include <string>

#include "base/context.hpp"

namespace glintmoss {

class Audio;
class Motion;
class Results;
class Bonus;
class GlobalFunctions_Particles;

class Solve {
 public:
  Solve(Context& ctx, Audio& audio, Motion& motion, Results& results, Bonus& bonus,
        GlobalFunctions_Particles& particles);

  // fromEnter: the call came from the "ENTER" button.
  void checkIfSolved(bool fromEnter = false);
  // Solve entry opens: every hidden tile shows as an empty space to type into.
  void blankHiddenTiles();

  const Tap solveItTap;
  const Tap solveLetterTap;
  const Tap deleteLetterTap;
  const Tap clearSolveEntryTap;
  const Tap cancelSolveTap;
  const Tap checkIfSolvedTap;

 private:
  void solveIt();
  void solveLetter(Control& button);
  void deleteLetter();
  void clearSolveEntry();
  void cancelSolve();
  // What the board reads: revealed letters and typed ones, in board order.
  std::string boardText() const;
  void endSolveEntry();
  const std::string& pickMessage(int list);
  void solved();
  void timedOut();
  void setTyped(int r, int c, const std::string& letter);
  // Marks the tiles for the skin while an entry is open: "entered" on the tiles typed, "next"
  // on the first one still to fill; with `open` false every mark goes.
  void markEntry(bool open);

  Context& c_;
  Audio& audio_;
  Motion& motion_;
  Results& results_;
  Bonus& bonus_;
  GlobalFunctions_Particles& particles_;
  // The letters typed into the board's entered tiles.
  std::array<std::array<std::string, 12>, 3> typed_;
};

}  // namespace glintmoss
