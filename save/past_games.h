#pragma once
// The record of every game that ended: kept beside the save, newest last,
// at most the newest thousand.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/side_store.h"

namespace ne {
class Prefs;
}

struct PastGame {
    std::string id;          // the game's own mark, so it is recorded once
    int64_t played = 0;      // when it ended, seconds since 1970 (UTC)
    std::string difficulty;  // a difficulty's name (core/difficulty.h) or "other"
    std::string day;         // a daily game's day ("YYYY-MM-DD"), else empty
    std::string seed;        // a seeded game's number or word, else empty
    std::string result;      // "win", "age", "illness" or "depression"
    int32_t months = 0;
    int32_t age = 0;
    int64_t cash = 0;
    int64_t net_worth = 0;
    std::string best_asset;  // the asset's own name ("btc", "Gold", ...), empty when none was held
    int64_t best_gain = 0;
    // A daily or seeded game's place among the day's bots (1 the best) and
    // how many were placed, the player too; 0 when the bots had not played.
    int32_t par_place = 0;
    int32_t par_count = 0;
    // A game continued after its end was recorded: the month it was last
    // saved in (months played, cash, net worth), so that continued again
    // without its picture it is known as this game. months < 0: never.
    struct Later {
        int32_t months = -1;
        int64_t cash = 0, net_worth = 0;
    } later;
};

constexpr size_t kPastGamesCap = 1000;
extern const SideFile kPastGamesFile;

// The ways a game ends, in the record's words.
bool is_past_result(const std::string& r);
// The name of the difficulty of an age limit; kOtherDifficulty for one of none.
inline constexpr const char* kOtherDifficulty = "other";
std::string difficulty_of(int32_t age_limit);
// An asset number's name in the record, its holding's name (1..11), "" otherwise.
std::string asset_key(int32_t asset);
int32_t asset_of_key(const std::string& key);

struct PastGames {
    std::vector<PastGame> games;  // in the order they ended, newest last

    // False when a game of that id is already there; drops the oldest past the cap.
    bool add(PastGame g);
    // Adds the games `other` has that this one lacks. Every game already here
    // stays; of the new ones the newest that fit under the cap are added.
    struct Merged {
        size_t added = 0;     // games that were not here and now are
        size_t held = 0;      // games of `other` already here
        size_t left_out = 0;  // new games that found no room under the cap
    };
    Merged merge(const PastGames& other);
    bool has(const std::string& id) const;
};

// Best first: the higher net worth, then the shorter game, then the newer.
std::vector<const PastGame*> best_first(const PastGames& p);
// Of each day's daily games, the best; newest day first.
std::vector<const PastGame*> days_best(const PastGames& p);

// "2026-12-25T16:00:00Z": when a game was played, as the record writes it.
std::string time_text(int64_t t);

// Reads the past games for the player; an unreadable list gives an empty one
// and `problem` says so in the player's words. To list them (`list`) nothing
// is moved; before the list is written (`rewrite`) an unreadable one is kept
// aside under a name of its own, and `problem` says where.
enum class PastUse { list, rewrite };
PastGames read_past_games(ne::Services& sv, std::string& problem, PastUse use = PastUse::list);
// What a merge did, in the player's words.
std::string merged_text(const ne::Prefs* prefs, const PastGames::Merged& m);

std::string past_games_json(const PastGames& p);
std::string past_games_csv(const PastGames& p);
// Nothing is taken from a text that is not a whole, sound list; `why` says why.
std::optional<PastGames> past_games_from_json(const std::string& text, ne::Wording& why);
