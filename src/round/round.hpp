#pragma once
// Starting a round: the deal, the draw, the header, the placements and the first message; the
// board laid out from the phrase; and the continue record kept when the player leaves an
// unfinished arcade round. The game screen is this facet's screen.
#include "content/catalogue.hpp"
#include "base/context.hpp"
#include "base/screens.hpp"

namespace glintmoss {

class Audio;
class Motion;
class Wheel;
class Letters;
class QuitDialog;
class Bonus;

class Round : public Screen {
 public:
  Round(Context& ctx, Screens& screens, Audio& audio, Motion& motion, Wheel& wheel,
        Letters& letters, QuitDialog& quitDialog, Bonus& bonus, const Catalogue& catalogue);

  void startLevel(bool newGame, bool firstEntry);
  void divvyPuzzle();
  // The quit-with-save step when the game screen is left for the main menu.
  void leaveGameScreen();
  // An arcade round the player could leave for CONTINUE (not free play, not the bonus round,
  // lives left), and its continue record written as leaving would write it, the game staying.
  bool keepable() const;
  void keepForContinue();
  void setLifeBox();

  // The game screen: the music stops on the way in; leaving it keeps an unfinished round.
  void enter() override;
  void exit() override { leaveGameScreen(); }

 private:
  void dealNewGame();
  void placeHomePositions();
  void startByType();
  void startBonusRound(const std::vector<Control*>& envelopes);
  void resetPlacements();
  void showHeader();
  void layTile(Board& board, int r, int c, char ch, bool fromRecord);

  Context& c_;
  Screens& screens_;
  Audio& audio_;
  Motion& motion_;
  Wheel& wheel_;
  Letters& letters_;
  QuitDialog& quitDialog_;
  Bonus& bonus_;
  const Catalogue& catalogue_;
};

}  // namespace glintmoss
