/*
 * Finds a row's value in the game's objects, by accessor or by asset column, and names an owner's
 * class.
 */
#include "save/saved_fields.h"

void* saved_field_address(const SavedField& f, const SaveRefs& r) {
    if (f.at != nullptr) return f.at(r);
    // A row with neither accessor nor column has no value: null.
    if (f.column == AssetColumn::None) return nullptr;
    return &saved_asset_value(r, *asset_row(f.asset), f.column);
}

const char* saved_owner_class(SavedOwner o) {
    switch (o) {
        case SavedOwner::log: return "Logic";
        case SavedOwner::date: return "Date";
        case SavedOwner::bank: return "Banking";
        case SavedOwner::bus: return "Business";
        case SavedOwner::pers: return "Person";
        case SavedOwner::news: return "news_display";
    }
    return "";
}
