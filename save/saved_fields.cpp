#include "save/saved_fields.h"

void* saved_field_address(const SavedField& f, const SaveRefs& r) {
    if (f.at != nullptr) return f.at(r);
    const AssetSpec& a = *asset_spec(f.asset);
    switch (f.column) {
        case AssetColumn::Holding: return &(r.log->*a.holding);
        case AssetColumn::Price: return &(r.log->*a.price);
        case AssetColumn::News: return &(r.log->*a.news);
        case AssetColumn::Average: return &(r.log->*a.average);
        case AssetColumn::Dividends: return &(r.log->*a.dividends);
        case AssetColumn::NewsCount: return &(r.news->*a.news_count);
        case AssetColumn::None: break;
    }
    return nullptr;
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
