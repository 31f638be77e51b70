#pragma once
// Which store keeps the saved game: the save file or the web record.
class Platform_setter {
public:
    enum class Platforms { android = 0, web = 1 };
    static Platforms platform;
};
