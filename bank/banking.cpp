// Placeholder bodies until this object is built.
#include "bank/banking.h"

Banking::Banking() {}
void Banking::Start() {}
void Banking::Update() {}
void Banking::Change_Values() {}
void Banking::Set_loan_sum(float ) {}
void Banking::Take_Loan() {}
void Banking::Set_lend_sum(float ) {}
void Banking::Lend_money() {}
void Banking::Open_Repay() {}
void Banking::Set_Repay(float ) {}
void Banking::Loan_Repay() {}
void Banking::Rating_Upgrade() {}
void Banking::Next_Move() {}
void Banking::Bankruptcy() {}
