#pragma once
// The seven saved objects on their own, without a screen: converting a save
// between its two forms, the save tests, the fuzz targets and the benchmarks.
#include "bank/banking.h"
#include "business/business.h"
#include "charts/graph_set.h"
#include "core/date.h"
#include "core/logic.h"
#include "news/news_display.h"
#include "person/person.h"
#include "save/save_file.h"

struct Saved_objects {
    Logic log;
    Date date;
    Banking bank;
    Business bus;
    Person pers;
    news_display news;
    GraphSet graph;
    SaveRefs refs() { return {&log, &date, &bank, &bus, &pers, &news, &graph}; }
};
