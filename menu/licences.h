#pragma once
// What the native programs carry, each part under its own licence, and the
// release they belong to: read from the list in frontends/credits/ that the
// build embeds beside the language files. The web page has its own Licences.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ne {
class Prefs;
}

struct Licence_part {
    std::string name;
    std::string how;        // in English, as the list words it
    std::string copyright;  // kept as written, as a copyright line is
    std::string license;    // its SPDX name
    std::string note;       // in English; may be empty
    std::string how_key;    // the same words in the language files (may be empty)
    std::string note_key;
    std::string package;    // the Debian package, where the words name it
};

struct Release_licences {
    std::string version;
    std::string homepage;
    std::string license;             // the game's own
    std::vector<Licence_part> parts;  // the desktop's and the console's
};

// The embedded release and list; nothing when the build carries neither or
// either cannot be read (a build without them shows no Licences).
std::optional<Release_licences> carried_licences();
// Reads the two texts; nothing when either is not what the build writes.
std::optional<Release_licences> licences_from_json(std::string_view release, std::string_view credits);

// One part's line in the language the preferences choose ("GLFW (linked by
// nestegg (libglfw3)): © 2002-2006 ... Zlib."), its note after it.
std::string licence_part_line(const ne::Prefs* prefs, const Licence_part& part);
