#pragma once
// Which store keeps the saved game: the save file or the web record.
class Platform_setter {
public:
    enum class Platforms { android = 0, web = 1 };
    // Per thread, so games running side by side never share a setting that
    // each of them writes when it is set up.
    static thread_local Platforms platform;
};
