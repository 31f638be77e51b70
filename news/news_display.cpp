// Placeholder bodies until this object is built.
#include "news/news_display.h"

void news_display::Start() {}
void news_display::Next_Move() {}
void news_display::IndexChange() {}
void news_display::GenerateNews() {}
