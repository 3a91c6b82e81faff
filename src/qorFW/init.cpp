#include "qorFW/init.h"

#include "qorFW/AudioManager.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/MiniGameManager.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/PrivateRoomManager.h"
#include "qorFW/ResourceManager.h"

std::shared_ptr<qorFW::BaseLogic> gBaseLogic;

qor::Value audio_sounds_table;

qor::Value pic_table_animation;

namespace qor {

std::shared_ptr<qorFW::AudioManager> baseAudio;
std::shared_ptr<qorFW::MiniGameManager> miniGameManager;
std::shared_ptr<qorFW::PrivateRoomManager> privateRoomManager;

}  // namespace qor

namespace qorFW {

void init() {
    PacketDefine::shared().reload();
    loadLogEventDefine();
    qor::baseAudio = std::make_shared<AudioManager>();
    if (!qor::resourceManager) {
        qor::resourceManager = std::make_shared<ResourceManager>();
    }
    qor::miniGameManager = std::make_shared<MiniGameManager>();
    qor::privateRoomManager = std::make_shared<PrivateRoomManager>();
}

}  // namespace qorFW
