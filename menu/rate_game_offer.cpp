// Placeholder bodies until this object is built.
#include "menu/rate_game_offer.h"

void Rate_game_offer::Update() {}
void Rate_game_offer::Rate_check() {}
void Rate_game_offer::Later() {}
void Rate_game_offer::Never() {}
void Rate_game_offer::Rate() {}
