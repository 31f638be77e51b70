// Placeholder bodies until the binders are built.
#include "lang/label_binders.h"
void help::Start() {}
void Sell_btn_translate::Start() {}
void Rate_offer_txt::OnShow() {}
