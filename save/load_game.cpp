// Placeholder bodies until this object is built.
#include "save/load_game.h"

void Load_Game::Load() {}
void Load_Game::Load_android() {}
void Load_Game::Load_web() {}
