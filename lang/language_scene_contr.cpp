// Placeholder bodies until this object is built.
#include "lang/language_scene_contr.h"

void Language_scene_contr::FirstFrame() {}
