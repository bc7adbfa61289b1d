/*
 * Keeps the wording of the nine help pages as one constant table, a title and a body for each
 * page, with nothing to run. A reader of the table takes a page by its index, so the order of the
 * entries is the order of the pages. Prices, lives, odds and times are typed into the sentences as
 * plain words, so a change to a game rule reaches the player only when the matching sentence is
 * edited too. The header must stay included: its extern declaration gives the const table external
 * linkage, and without it the table would be private to its own translation unit.
 */
#include "assets/progress_texts.hpp"

namespace glintmoss {

// The compiler joins neighbouring string literals with nothing between them, so a space at a join
// has to sit inside one of the pieces; that is why a lone " " stands between QUIT and "keeps". A
// blank line between paragraphs is written \n\n. The first body must keep its closing line about
// the vowel's cost last, because the fee is shown under it. The size is part of the type here and
// in the header: a tenth page needs both changed, while one page too few would still compile and
// leave null pointers in the last entry.
const std::array<HelpPageText, 9> kHelpPages = {{
    {"HOW TO PLAY",
     "A phrase hides on the board of tiles; its category stands above it. Uncover it letter by"
     " letter and solve it to win the round's cash.\n\n"
     "Tap the wheel, or swipe left or right, to spin it. When it stops on a cash"
     " value, call a consonant: every tile with that letter turns face up, and each one pays "
     "the value. A letter that is not in the phrase costs a life.\n\n"
     "Vowels (A E I O U) are not called: BUY VOWEL takes the price from the round's cash, and "
     "a vowel that is not there costs a life too.\n\n"
     "What a vowel costs you now:"},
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
     "the last one goes, the game is over, unless luck spares your last life, which happens "
     "12 times in 100.\n\n"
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
     "keeps an unfinished game: CONTINUE on the ARCADE menu picks it up again."},
    {"THE BONUS ROUND",
     "Pick one of five envelopes: it holds the prize, $2,500 to $4,375.\n\n"
     "R S T L N E are shown for you. Choose five more consonants and one vowel, then type the "
     "solution before the clock runs out: 32 seconds, more with the gift shop's bonus time.\n\n"
     "Solve it and the prize is banked; the quickest win goes into your statistics. When the"
     " time is up the phrase is shown.\n\n"
     "At the end of the game swipe up to play again, or down for the main menu."},
    {"POWER UPS",
     "In an arcade round, between spins, POWER UPS opens four helpers; the number on each is "
     "how many you hold.\n\n"
     "FREE VOWEL: your next vowel costs nothing.\nLETTER FILL: up to 2 hidden letters turn "
     "up.\nNO LOSS: no BUST on the wheel for your next 5 spins.\nAUTO-SOLVE: the puzzle solves"
     " itself.\n\n"
     "You start with one of each and earn more by playing: every arcade round you solve counts,"
     " and so does the bonus round, won or lost; a round lost on lives does not. You earn a "
     "FREE VOWEL every 20 such rounds, a LETTER FILL every 40, a NO LOSS every 60 and an "
     "AUTO-SOLVE every 75. STATISTICS shows how many rounds are left for each."},
    {"SHOP, STATISTICS, OPTIONS",
     "Your bank holds what you won in arcade games. Spend it in the GIFT SHOP on items that "
     "stay yours: higher wheel values, more lives, a luckier last life, more bonus seconds, a "
     "bigger life bonus, cheaper vowels and power ups earned sooner. Page with NEXT and PREV; "
     "tap a price to buy. The bank line turns red when it cannot pay.\n\n"
     "STATISTICS keeps your records: rounds played, winnings, best round and game, bonus-round"
     " wins and the quickest one.\n\n"
     "OPTIONS turns sound effects and music on or off. RESET clears your bank and statistics "
     "and puts the items back on sale; your power ups, sound settings and a saved game stay."},
    {"FREE PLAY",
     "FREE PLAY offers single rounds of the type you choose: a normal round, a bonus round, a "
     "crazy wheel or a respin round.\n\n"
     "Nothing is at stake: a missed letter or a BUST costs no life. Free play banks nothing "
     "and offers no power ups; it counts only in your rounds played and your bonus-round "
     "records.\n\n"
     "After a free-play round, swipe up for another of the same type, or down for the main "
     "menu."},
    {"CONTROLS",
     "Touch or mouse: tap a button, the wheel or a key. Swipe (drag) left or right to spin, up"
     " to begin a special round, down for the next round.\n\n"
     "Keyboard: the arrow keys swipe. Space spins the wheel (or taps the focused control). "
     "Letters type on the letter picker. Enter taps ENTER when solving, Backspace deletes a "
     "typed letter. Escape closes a screen or the POWER UPS panel. Digits 1 to 9 tap the numbered "
     "menu buttons and the envelopes. Tab and Shift-Tab move a focus ring; Enter or Space taps"
     " it. F11 toggles full screen.\n\n"
     "Leaving the window pauses the game and saves it."},
}};

}  // namespace glintmoss
