#include "menu/start_scene_contoler.h"

#include "core/logic.h"
#include "platform/app.h"
#include "save/load_game.h"

int32_t Start_scene_contoler::mon = 0;
int32_t Start_scene_contoler::_start_money = 0;
int32_t Start_scene_contoler::_age_limit = 0;

void Start_scene_contoler::Awake() {
    auto& sv = app->services();
    path = sv.data_dir + "/Save.txt";
    if (!sv.prefs->HasKey("Language") && Select_lang) Select_lang->Show();
    start_money = _start_money;
    age_limit = _age_limit;
    music_volume = sv.prefs->GetFloat("MusicVolume", 1.0f);
    sound_volume = sv.prefs->GetFloat("SoundVolume", 1.0f);
    if (on_logic_node) {
        if (mon == 1 && load) load->Load();
        if (mon == 0 && logic) logic->Start_Game();
    }
}

void Start_scene_contoler::FirstFrame() {}
void Start_scene_contoler::Music_Change(float music) {
    music_volume = music;
    app->services().prefs->SetFloat("MusicVolume", music);
}
void Start_scene_contoler::Sound_Change(float sound) {
    sound_volume = sound;
    app->services().prefs->SetFloat("SoundVolume", sound);
}
void Start_scene_contoler::NewGame(int32_t money, int32_t age) {
    mon = 0;
    _start_money = money;
    _age_limit = age;
    app->request_switch("gameplay");
}
void Start_scene_contoler::Easy_Start() { NewGame(30000, 65); }
void Start_scene_contoler::Normal() { NewGame(10000, 50); }
void Start_scene_contoler::Hard() { NewGame(0, 40); }
void Start_scene_contoler::Continue() {
    mon = 1;
    app->request_switch("gameplay");
}
void Start_scene_contoler::Quit() { app->Quit(); }
void Start_scene_contoler::Goto_Menu() { app->request_switch("title"); }
void Start_scene_contoler::RateUs() {}
void Start_scene_contoler::Dev_page() {}
void Start_scene_contoler::Other_game() {}
void Start_scene_contoler::More_games() {}
void Start_scene_contoler::Set_planshet(bool setter) {
    if (setter) app->services().prefs->SetString("planshet", "OK");
    else app->services().prefs->DeleteKey("planshet");
}
