// Placeholder bodies until this object is built.
#include "news/closing_news.h"

void Closing_news::OnShow() {}
void Closing_news::OnHide() {}
