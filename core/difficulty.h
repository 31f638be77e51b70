#pragma once
// The difficulty table: each difficulty's name (as links, the console, the lab
// and the past games write it), starting cash and age limit. The title's
// controls start these, in this order.
#include <cstdint>
#include <optional>
#include <string_view>

namespace ne {

enum class Difficulty : int32_t { easy = 0, normal = 1, hard = 2 };

struct DifficultyRow {
    Difficulty d;
    const char* name;
    int32_t start_money;
    int32_t age_limit;
};

inline constexpr DifficultyRow kDifficulties[] = {
    {Difficulty::easy, "easy", 30000, 65},
    {Difficulty::normal, "normal", 10000, 50},
    {Difficulty::hard, "hard", 0, 40},
};

// A difficulty's row; an unknown value gives normal's.
constexpr const DifficultyRow& difficulty_row(Difficulty d) {
    for (const DifficultyRow& r : kDifficulties)
        if (r.d == d) return r;
    return kDifficulties[1];
}
constexpr const char* difficulty_name(Difficulty d) { return difficulty_row(d).name; }
constexpr int32_t difficulty_start_money(Difficulty d) { return difficulty_row(d).start_money; }
constexpr int32_t difficulty_age_limit(Difficulty d) { return difficulty_row(d).age_limit; }

constexpr std::optional<Difficulty> difficulty_from_name(std::string_view name) {
    for (const DifficultyRow& r : kDifficulties)
        if (name == r.name) return r.d;
    return std::nullopt;
}
// The difficulty whose starting cash and age limit these are.
constexpr std::optional<Difficulty> difficulty_of(int32_t start_money, int32_t age_limit) {
    for (const DifficultyRow& r : kDifficulties)
        if (r.start_money == start_money && r.age_limit == age_limit) return r.d;
    return std::nullopt;
}
// The difficulty that ends the game at this age.
constexpr std::optional<Difficulty> difficulty_of_age_limit(int32_t age_limit) {
    for (const DifficultyRow& r : kDifficulties)
        if (r.age_limit == age_limit) return r.d;
    return std::nullopt;
}

}  // namespace ne
