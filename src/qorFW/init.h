#pragma once

#include <memory>

#include "platform/core/Value.h"

namespace qorFW {
class AudioManager;
class BaseLogic;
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

namespace qor {

// The sound player of the run; made when the framework is loaded.
extern std::shared_ptr<qorFW::AudioManager> baseAudio;

}  // namespace qor
