#include "qorFW/init.h"

#include "qorFW/BaseLogic.h"

std::shared_ptr<qorFW::BaseLogic> gBaseLogic;

qor::Value audio_sounds_table;

qor::Value pic_table_animation;
