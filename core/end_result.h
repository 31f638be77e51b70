#pragma once
// What a finished game leaves behind, for the player to look back on: read from
// the game's objects at the moment the game ends, changing nothing in them.
#include <cstdint>
#include <string>

class Logic;
class Date;
class Banking;
class Business;
class Person;

struct EndResult {
    int32_t age = 0;
    int32_t months_played = 0;  // since January 2018
    int64_t cash = 0;
    // Cash, the holdings at today's prices, the business's sale price and the
    // deposit, less the loan.
    int64_t net_worth = 0;
    // The held assets with the largest and the smallest gain against their
    // average purchase price (asset numbers 1..kAssetCount; 0 when nothing is held).
    int32_t best_asset = 0;
    int64_t best_earned = 0;
    int32_t worst_asset = 0;
    int64_t worst_earned = 0;
    int32_t assets_held = 0;
};

EndResult end_result(Logic& log, const Date& date, const Banking& bank, const Business& bus, const Person& pers);

// Where a net worth stands among the day's bots: "ahead of the saver, behind
// the trader", in the player's language; empty without bots.
namespace ne {
class Prefs;
struct DayPar;
}
std::string standing_text(const ne::DayPar& par, int64_t net_worth, const ne::Prefs* prefs);
// The place of a net worth among the day's bots, 1 for the best; a bot level
// with it shares its place. 0 without bots.
int32_t par_place(const ne::DayPar& par, int64_t net_worth);
