#pragma once
// Refreshes the person panel whenever it is shown.
class Person;
class Text_manager;
class Start_scene_contoler;

class Person_table_control {
public:
    Person* pers = nullptr;
    Text_manager* text = nullptr;
    Start_scene_contoler* start = nullptr;
    void OnShow();
};
