// Placeholder until the positions table is built.
#include "core/closing_pos.h"
Closing_pos::Closing_pos() = default;
Closing_pos::~Closing_pos() = default;
void Closing_pos::OnShow() {}
void Closing_pos::OnHide() {}
std::vector<std::string> Closing_pos::RowTexts() const { return {}; }
