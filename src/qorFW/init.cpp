#include "qorFW/init.h"

#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"

std::shared_ptr<qorFW::BaseLogic> gBaseLogic;

qor::Value audio_sounds_table;

qor::Value pic_table_animation;

namespace qor {

std::shared_ptr<qorFW::AudioManager> baseAudio;

}  // namespace qor
