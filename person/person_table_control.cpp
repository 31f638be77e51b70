// Placeholder bodies until this object is built.
#include "person/person_table_control.h"

void Person_table_control::OnShow() {}
