#pragma once
// Whether a web record brought in from elsewhere holds a whole saved game.
// The game's own reader takes a missing key or a value of the wrong kind as
// the field's default, which is right for a record it wrote itself and later
// found damaged, but would turn "{}" into a game of zeros when importing.
#include <string>
#include <string_view>
#include <vector>

// The keys of a saved game that `record_text` lacks or holds as a value of
// another kind (a text for a number, a nested list for a list of integers),
// in the record's key order. Empty for a whole record, and also for a text
// that is no JSON object at all (the reader says what is wrong with that).
std::vector<std::string> record_missing_keys(std::string_view record_text);
