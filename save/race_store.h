#pragma once
// The shared links being raced, kept beside the save with the sharer's net
// worth once replayed: a raced game continued later finds its line at once.
// The newest few races are kept, each with the game that races it.
#include <optional>
#include <string>
#include <vector>

#include "play/game_origin.h"
#include "save/side_store.h"

extern const SideFile kRaceFile;
constexpr size_t kRacesKept = 4;

// The kept race of the game `game_id`, if there is a sound one.
std::optional<ne::LinkRace> read_kept_race(const ne::Services& sv, const std::string& game_id);
// Keeps `race` as the newest; a failure is only warned about (the link is
// replayed again next time, or the line is missing for a game continued later).
void keep_race(ne::Services& sv, const ne::LinkRace& race);

std::string races_json(const std::vector<ne::LinkRace>& races);
std::optional<std::vector<ne::LinkRace>> races_from_json(const std::string& text, ne::Wording& why);
