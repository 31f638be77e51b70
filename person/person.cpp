// Placeholder bodies until this object is built.
#include "person/person.h"

Person::Person() {}
void Person::Start() {}
void Person::Change_Bars() {}
void Person::Change_Spendings() {}
void Person::Food_spending_up() {}
void Person::Food_spending_down() {}
void Person::Healthcare_spending_Up() {}
void Person::Healthcare_spending_Down() {}
void Person::Housing_spending_Up() {}
void Person::Housing_spending_Down() {}
void Person::Leisure_spendings_Up() {}
void Person::Leisure_spendings_Down() {}
void Person::Next_Move() {}
void Person::Job() {}
void Person::Goto_job() {}
void Person::Quit_Job() {}
void Person::Set_Job_Name() {}
void Person::Grow_Up() {}
void Person::Suicide() {}
void Person::Death() {}
void Person::Depression_Check() {}
void Person::Disease_Check() {}
