/*
 * Holds the words the player reads in the gift shop and on the help screen, as two constant tables
 * with no logic of their own. The layout code reads both while it builds those screens: it finds
 * an entry by its position, so the order of a table is the order of its pages. The shop's layout
 * has a fixed seven pages of four rows, while the help screen takes its page count from the
 * table's size. The two tables also quote some of the same game figures, such as the 12 in 100
 * chance of a spared last life, so a changed figure has to be corrected in both.
 */
#include "assets/progress_texts.hpp"

namespace glintmoss {

const std::array<ShopItemText, 28> kShopItems = {{
    // Page 1: the wheel.
    {"WHEEL BONUS I", "Every cash value on the wheel pays $25 more."},
    {"WHEEL BONUS II", "Every cash value on the wheel pays $50 more."},
    {"WHEEL BONUS III", "Every cash value on the wheel pays $75 more."},
    {"WHEEL BONUS IV", "Every cash value pays $100 more. All four wheel bonuses: $250 more."},
    // Page 2: lives and luck.
    {"EXTRA LIFE I", "One more life in every arcade round. With EXTRA LIFE II too: two more."},
    {"EXTRA LIFE II", "One more life in every arcade round. With EXTRA LIFE I too: two more."},
    {"LUCKY CHARM I", "A lost last life is spared 14 times in 100, not 12. With both charms: 16."},
    {"LUCKY CHARM II", "A lost last life is spared 14 times in 100, not 12. With both charms: 16."},
    // Page 3: bonus time and the special rounds.
    {"BONUS TIME I", "2 more seconds on the bonus round's clock. With BONUS TIME II too: 5 more."},
    {"BONUS TIME II", "3 more seconds on the bonus round's clock. With BONUS TIME I too: 5 more."},
    {"CRAZY WHEEL", "Crazy-wheel rounds: a new wheel at every spin. Yours from the start."},
    {"RESPIN", "Respin rounds: RESPIN spins again and multiplies the value. Yours from the start."},
    // Page 4: the four power-ups.
    {"FREE VOWEL", "The free-vowel power-up: your next vowel costs nothing. Yours from the start."},
    {"LETTER FILL",
     "The letter-fill power-up: up to 2 hidden letters turn up. Yours from the start."},
    {"NO LOSS", "The no-loss power-up: no BUST on the wheel for 5 spins. Yours from the start."},
    {"AUTO-SOLVE", "The auto-solve power-up: the puzzle solves itself. Yours from the start."},
    // Page 5: earning power-ups sooner.
    {"QUICK VOWELS I",
     "Earn a free vowel every 19 arcade rounds, not 20. With QUICK VOWELS II too: 17."},
    {"QUICK VOWELS II",
     "Earn a free vowel every 18 arcade rounds, not 20. With QUICK VOWELS I too: 17."},
    {"QUICK FILLS I",
     "Earn a letter fill every 38 arcade rounds, not 40. With QUICK FILLS II too: 34."},
    {"QUICK FILLS II",
     "Earn a letter fill every 36 arcade rounds, not 40. With QUICK FILLS I too: 34."},
    // Page 6.
    {"QUICK SHIELDS I",
     "Earn a no-loss every 57 arcade rounds, not 60. With QUICK SHIELDS II too: 51."},
    {"QUICK SHIELDS II",
     "Earn a no-loss every 54 arcade rounds, not 60. With QUICK SHIELDS I too: 51."},
    {"QUICK SOLVES I",
     "Earn an auto-solve every 71 arcade rounds, not 75. With QUICK SOLVES II too: 63."},
    {"QUICK SOLVES II",
     "Earn an auto-solve every 67 arcade rounds, not 75. With QUICK SOLVES I too: 63."},
    // Page 7: life bonus and vowels.
    {"LIFE BONUS I",
     "Each life left at a solved round pays $75, not $50. With LIFE BONUS II too: $100."},
    {"LIFE BONUS II",
     "Each life left at a solved round pays $75, not $50. With LIFE BONUS I too: $100."},
    {"VOWEL SALE I", "Vowels cost $425 instead of $475. With VOWEL SALE II too: $325."},
    {"VOWEL SALE II", "Vowels cost $375 instead of $475. With VOWEL SALE I too: $325."},
}};

// Entry i becomes the contents' look i + 1, with i + 1 as its picture value and in its footer, so
// the first reads "1 / 9". HOW TO PLAY must stay first and end on its price line, because the fee
// label for that page is placed separately, at height 340. Bodies start at height 54 and the
// picture box at 408, which leaves 354 units before text reaches the picture. Neighbouring string
// pieces are joined with nothing between them, so the space between two words must stand inside
// one of the pieces; "\n\n" leaves a blank line between paragraphs.
const std::array<HelpPageText, 9> kHelpPages = {{
    {"HOW TO PLAY",
     "A phrase hides on the board of tiles; its category stands above it. Uncover it letter by"
     " letter and solve it to win the round's cash.\n\n"
     "SPIN the wheel (tap SPIN or swipe sideways). When it stops on a cash"
     " value, call a consonant: every tile with that letter turns face up, and each one pays "
     "the value. A letter that is not in the phrase costs a life.\n\n"
     "Vowels (A E I O U) are not called: BUY VOWEL takes the price from the round's cash, and "
     "a vowel that is not there costs a life too.\n\n"
     "The price of a vowel today:"},
    {"THE WHEEL",
     "Cash values ($85 to $525 in the first round) pay for each tile of your consonant. They "
     "rise by $20 every round, and the gift shop's wheel bonuses raise them further.\n\n"
     "BUST: the round's cash is gone and you lose a life.\n\n"
     "RESPIN: the wheel spins again by itself and the value it stops on is multiplied, twice "
     "for one respin, three times for two, and so on.\n\n"
     "In a normal round, tap STOP in the middle of the turning wheel to stop it sooner.\n\n"
     "The cash you gather in a round is yours only when you solve it: it goes into your bank, "
     "which you spend in the gift shop."},
    {"SOLVING AND LIVES",
     "Tap SOLVE whenever the wheel is still. The picker types the missing letters into the "
     "hidden tiles in reading order: DELETE takes back the last one, CLEAR empties them all, "
     "BACK returns to the wheel and ENTER checks your answer. A wrong answer costs nothing.\n\n"
     "You start every arcade round with 10 lives. A missed letter or a BUST costs one. When "
     "the last one goes, the game is over, unless it is spared: 12 times in 100 luck keeps "
     "your last life.\n\n"
     "Every life you still hold when you solve pays a life bonus of $50."},
    {"AN ARCADE GAME",
     "An arcade game is four rounds and a bonus round. Two rounds are normal, one is a respin "
     "round and one a crazy wheel, in a random order.\n\n"
     "RESPIN ROUND: the wheel carries two or three RESPIN slots.\n\n"
     "CRAZY WHEEL: the wheel is made anew at every spin. INCREASE and DECREASE slots push the "
     "next wheel's values up or down, and a big $1,000 value may turn up.\n\n"
     "A special round starts with a notice: swipe up to begin.\n\n"
     "After a solved round, swipe down for the next one, with your lives filled up again. QUIT"
     " "
     "keeps an unfinished game: CONTINUE on the arcade menu picks it up again."},
    {"THE BONUS ROUND",
     "Pick one of five envelopes: it holds the prize, $2,500 to $4,375.\n\n"
     "R S T L N E are shown for you. Choose five more consonants and one vowel, then type the "
     "solution before the clock runs out: 32 seconds, more with the gift shop's bonus time.\n\n"
     "Solve it and the prize is banked; the quickest win goes into your statistics. When the"
     " time is up the phrase is shown.\n\n"
     "At the end of the game swipe up to play again, or down for the main menu."},
    {"POWER-UPS",
     "In an arcade round, between spins, POWER UPS opens four helpers; the number on each is "
     "how many you hold.\n\n"
     "FREE VOWEL: your next vowel costs nothing.\nLETTER FILL: up to two hidden letters turn "
     "up.\nNO LOSS: no BUST on the wheel for your next 5 spins.\nAUTO-SOLVE: the puzzle solves"
     " itself.\n\n"
     "You start with one of each and earn more by playing: every arcade round that ends solved"
     " or at the end of the bonus clock counts. A free vowel comes every 20 such rounds, a "
     "letter fill every 40, a no-loss every 60 and an auto-solve every 75. Statistics shows "
     "how "
     "many rounds are left for each."},
    {"THE GIFT SHOP",
     "Your bank holds what you won in arcade games. Spend it in the gift shop on items that "
     "stay yours: higher wheel values, more lives, a luckier last life, more bonus seconds, a "
     "bigger life bonus, cheaper vowels and power-ups earned sooner. Page with NEXT and PREV; "
     "tap a price to buy. The bank line turns red when it cannot pay.\n\n"
     "STATISTICS keeps your records: rounds played, winnings, best round and game, bonus-round"
     " wins and the quickest one.\n\n"
     "OPTIONS switches sound effects and music on or off. RESET clears your bank, statistics "
     "and items; your power-ups and a saved game stay."},
    {"FREE PLAY",
     "FREE PLAY offers single rounds of the type you choose: a normal round, a bonus round, a "
     "crazy wheel or a respin round.\n\n"
     "Nothing is at stake: a missed letter or a BUST costs no life. Free play banks nothing "
     "and offers no power-ups; it counts only in your rounds played and your bonus-round "
     "records.\n\n"
     "After a free-play round, swipe up for another of the same type, or down for the main "
     "menu."},
    {"CONTROLS",
     "Touch or mouse: tap a button, the wheel or a key. Swipe (drag) left or right to spin, up"
     " to begin a special round, down for the next round.\n\n"
     "Keyboard: the arrow keys swipe. Space spins the wheel (or taps the focused control). "
     "Letters type on the letter picker. Enter taps ENTER when solving, Backspace deletes a "
     "typed letter. Escape closes a screen or the power-ups. Digits 1 to 9 tap the numbered "
     "menu buttons and the envelopes. Tab and Shift-Tab move a focus ring; Enter or Space taps"
     " it. F11 toggles full screen.\n\n"
     "Leaving the window pauses the game and saves it."},
}};

}  // namespace glintmoss
