// Placeholder bodies until this object is built.
#include "business/business.h"

void Business::Start() {}
void Business::Business_Type(int32_t ) {}
void Business::Business_Size_Select(int32_t ) {}
void Business::Call_Open_Business() {}
void Business::Open_Business(int32_t ) {}
void Business::NextMove() {}
void Business::Stability_Upgrade() {}
void Business::Max_Rev_Upgrade() {}
void Business::Max_Loses_Upgrade() {}
void Business::Sell_Business() {}
void Business::ChangeText() {}
