#pragma once
// The day's bots' results kept beside the save, so that a game of the same
// day (or seed) and difficulty, continued or played again, finds them at once
// instead of playing the bots anew. The newest few markets are kept.
#include <optional>
#include <string>

#include "play/game_origin.h"
#include "save/side_store.h"

extern const SideFile kDayParFile;
constexpr size_t kDayParsKept = 4;

// The kept par of `origin`, if there is a sound one.
std::optional<ne::DayPar> read_kept_par(const ne::Services& sv, const ne::GameOrigin& origin);
// Keeps `par` as the newest; a failure is only warned about (the bots are
// played again next time).
void keep_par(ne::Services& sv, const ne::DayPar& par);

std::string day_pars_json(const std::vector<ne::DayPar>& pars);
std::optional<std::vector<ne::DayPar>> day_pars_from_json(const std::string& text, ne::Wording& why);
