/*
 * Writes the lobby's music and sound keys into the global audio_sounds_table, one inner map for
 * each kind. Missing tables are made first and existing ones are filled in place, so load() can
 * run again, or after other modules, without dropping their keys; a key of the same name is
 * overwritten.
 */
#include "moduleMarvessaLobby/logics/AudioConfig.h"

#include <string_view>
#include <utility>

#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

using Entry = std::pair<std::string_view, std::string_view>;

constexpr Entry kMusic[] = {
    {"bg_music", "sounds/sound_cover_back.mp3"},
    {"monkey_bg_music1", "sounds/monkeyactivity/monkey_bg1.mp3"},
    {"monkey_bg_music2", "sounds/monkeyactivity/monkey_bg2.mp3"},
};

constexpr Entry kSound[] = {
    {"laba_drop", "sounds/laba_drop.mp3"},
    {"monkey_synthesis_success", "sounds/monkeyactivity/monkey_synthesis_success.mp3"},
    {"monkey_synthesis_process", "sounds/monkeyactivity/monkey_synthesis_process.mp3"},
    {"monkey_synthesis_failure", "sounds/monkeyactivity/monkey_synthesis_failure.mp3"},
    {"monkey_fly", "sounds/monkeyactivity/monkey_fly.mp3"},
    {"monkey_stove_voice1", "sounds/monkeyactivity/monkey_stove_voice1.mp3"},
    {"monkey_stove_voice2", "sounds/monkeyactivity/monkey_stove_voice2.mp3"},
    {"monkey_stove_voice3", "sounds/monkeyactivity/monkey_stove_voice3.mp3"},
};

// The map of that name in the table, made when absent.
qor::Value part(std::string_view name) {
    if (!audio_sounds_table[name].isTable()) {
        audio_sounds_table.set(name, qor::Value::table());
    }
    return audio_sounds_table[name];
}

template <std::size_t N>
void fill(std::string_view name, const Entry (&entries)[N]) {
    // The Value refers to the map stored in the global table, so the sets below change that table
    // and nothing has to be written back.
    qor::Value map = part(name);
    for (const auto& [key, file] : entries) {
        map.set(key, file);
    }
}

}  // namespace

void AudioConfig::load() {
    // part() indexes the global, so it has to be a table before the first fill().
    if (!audio_sounds_table.isTable()) {
        audio_sounds_table = qor::Value::table();
    }
    fill("music", kMusic);
    fill("sound", kSound);
}

}  // namespace moduleMarvessaLobby
