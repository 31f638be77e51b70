// Placeholder bodies until this object is built.
#include "business/business_table_open.h"

void business_table_open::Start() {}
void business_table_open::Open_Table() {}
