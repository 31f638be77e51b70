#pragma once
// The current game as a picture: each month's cash, net worth, debt and
// deposit, with what happened in it. Kept beside the save.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "save/side_store.h"

enum LifeMark : uint32_t {
    kMarkBankruptcy = 1,
    kMarkLoanTaken = 2,
    kMarkLoanRepaid = 4,
    kMarkBusinessOpened = 8,
    kMarkBusinessSold = 16,
    kMarkAll = 31,
};

struct LifeMonth {
    int32_t month = 0;  // months since January 2018
    int64_t cash = 0;
    int64_t net_worth = 0;
    int64_t debt = 0;
    int64_t deposit = 0;
    uint32_t marks = 0;
    bool business = false;  // a business was open at the month's end
};

// The newest months kept: far more than a life of the easiest difficulty.
constexpr size_t kLifeMonthsCap = 2400;
extern const SideFile kLifeHistoryFile;

struct LifeHistory {
    std::string id;              // the game's own mark, given when it starts
    std::string day;             // a daily game's day, else empty
    std::string seed;            // a seeded game's number or word, else empty
    std::string ended;           // the end already recorded among the past games
    std::vector<LifeMonth> months;  // oldest first, one per month

    // A month's figures, its marks from the change since the month before
    // added to `extra` (a bankruptcy, which leaves no other trace); the same
    // month again replaces it. Only the newest months are kept.
    void record(LifeMonth m, uint32_t extra = 0);
    const LifeMonth* last() const { return months.empty() ? nullptr : &months.back(); }
};

// A fresh mark for a new game (not drawn from the game's own random source,
// whose draws the game's figures depend on).
std::string new_game_id();

std::string life_history_json(const LifeHistory& h);
// The picture kept beside the save when it is the saved game's own: once the
// months after `month` are dropped, its last one is `month` with `cash`
// (another game's picture, from a new game never saved or an imported save,
// is not). None also when there is no readable picture.
std::optional<LifeHistory> own_life_history(const ne::Services& sv, int32_t month, int64_t cash);
std::optional<LifeHistory> life_history_from_json(const std::string& text, ne::Wording& why);
