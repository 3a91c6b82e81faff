#pragma once

#include <memory>

#include "platform/core/Value.h"

namespace qorFW {
class AudioManager;
class BaseLogic;
class MiniGameManager;
class PrivateRoomManager;
}  // namespace qorFW

// The system's globals that the framework reaches by name.

// The application controller of the run; made by the start-up.
extern std::shared_ptr<qorFW::BaseLogic> gBaseLogic;

// Sound keys to files: parts `music` and `sound`. Filled by the modules that load their sound
// tables; read by the sound player.
extern qor::Value audio_sounds_table;

// Sprite-sheet animations by name (`strFile`, `nDuration`, `sRect`, `nTotal`, `nWFrames`,
// `nHFrames`). Filled by the modules that load their picture tables; read by getAnimation.
extern qor::Value pic_table_animation;

// The framework's namespace table: its single service instances, filled by qorFW::init. (The
// page classes it also names are the C++ classes themselves.)
namespace qor {

// The sound player of the run; made anew when the framework is loaded.
extern std::shared_ptr<qorFW::AudioManager> baseAudio;
// (The package downloader, resourceManager, is declared with its class.)
// The game-module managers; made anew when the framework is loaded.
extern std::shared_ptr<qorFW::MiniGameManager> miniGameManager;
extern std::shared_ptr<qorFW::PrivateRoomManager> privateRoomManager;

}  // namespace qor

namespace qorFW {

// The framework bootstrap of both stages: reloads the message schema and the analytics
// catalogue, then fills the namespace table in order (a new sound player, the resource manager kept
// when one exists, new game-module managers).
void init();

}  // namespace qorFW
