#pragma once
// The seven objects whose fields make up a saved game; the save object and the
// load object both hold these references.
class Logic;
class Date;
class Banking;
class Business;
class Person;
class news_display;
class GraphSet;

struct SaveRefs {
    Logic* log = nullptr;
    Date* date = nullptr;
    Banking* bank = nullptr;
    Business* bus = nullptr;
    Person* pers = nullptr;
    news_display* news = nullptr;
    GraphSet* graph = nullptr;
};
