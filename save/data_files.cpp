#include "save/data_files.h"

#include "platform/data_lock.h"
#include "save/day_par_store.h"
#include "save/life_history.h"
#include "save/origin_record.h"
#include "save/past_games.h"
#include "save/race_store.h"
#include "save/save_file.h"

std::vector<std::string> data_folder_files() {
    // The save, the preferences and store links, the records kept beside the
    // save (the day's bots' and the races' too) and the folder's lock.
    return {kSaveFileName,         "prefs.json",       "settings.json",
            kPastGamesFile.file,   kLifeHistoryFile.file, origin_record::file_path("").substr(1),
            kDayParFile.file,      kRaceFile.file,     ne::DataLock::kFileName};
}
