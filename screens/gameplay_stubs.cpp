// Empty layouts for groups of panels that a build leaves out; each group's own
// file overrides its function.
#include "screens/gameplay.h"
#define NE_DEFAULT_LAYOUT __attribute__((weak))
NE_DEFAULT_LAYOUT void build_news_panels(GameplayScreen&) {}
NE_DEFAULT_LAYOUT void build_bank_panels(GameplayScreen&) {}
NE_DEFAULT_LAYOUT void build_business_panels(GameplayScreen&) {}
NE_DEFAULT_LAYOUT void build_person_panels(GameplayScreen&) {}
