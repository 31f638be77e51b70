// Placeholder bodies until this object is built.
#include "save/save_game.h"

void Save_game::Save() {}
void Save_game::Save_andr() {}
void Save_game::Save_web() {}
void Save_game::Delete_Save() {}
