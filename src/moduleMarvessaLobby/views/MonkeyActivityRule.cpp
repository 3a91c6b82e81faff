/*
 * Drives a popup whose story cards, blinking lights and touch areas are all found by name in its
 * layout. On opening, the cards are hidden first, then the endless light action is started and the
 * touch handlers are set. After that the card buttons and the touch areas all go through
 * showStory, which alone decides what is visible. The actions and touch handlers hold the view
 * weakly, so they do nothing once it is gone.
 */
#include "moduleMarvessaLobby/views/MonkeyActivityRule.h"

#include <utility>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "platform/actions/Actions.h"
#include "platform/ui/Control.h"
#include "qorFW/AudioManager.h"
#include "qorFW/init.h"

namespace moduleMarvessaLobby {
namespace {

namespace act = platform::actions;

constexpr const char* kStories[] = {"spt_huoxing", "spt_xianjie", "spt_yiguo"};
constexpr int kLights = 6;

}  // namespace

MonkeyActivityRule::MonkeyActivityRule(std::string pageName, std::string moduleName,
                                       qor::Value initParam)
    : BaseView(std::move(pageName), std::move(moduleName), std::move(initParam)) {
    // Makes one press handler per card. The captured pointer stays valid because it points to a
    // string literal, which lives as long as the program.
    const auto story = [this](const char* card) {
        return [this, card](platform::Node*, platform::ControlEvents) { showStory(card); };
    };
    setCallback("onPressHuoXing", story("spt_huoxing"));
    setCallback("onPressXianJie", story("spt_xianjie"));
    setCallback("onPressYiGuo", story("spt_yiguo"));
    const auto closing = [this](platform::Node*, platform::ControlEvents) { close(); };
    setCallback("onPressClose", closing);
    setCallback("onPressBack", closing);
}

void MonkeyActivityRule::onInitView() {
    showStory({});
    blinkLights();
    initTouchAreas();
}

void MonkeyActivityRule::onRemovePage() {
    if (const auto lobby = lobbyLogic()) {
        lobby->onLobbyPageRemoved(pageName);
    }
}

void MonkeyActivityRule::showStory(const std::string& card) {
    for (const char* name : kStories) {
        if (const auto node = member(name)) {
            // The comparison is by content, as card is a std::string. "spt_yiguo" shows the third
            // card and hides the first two, while an empty string matches no name and so hides
            // them all.
            node->setVisible(card == name);
        }
    }
}

// One action on the lights' node sets all six at once, so they never drift apart.
void MonkeyActivityRule::blinkLights() {
    const auto lights = member("nd_lights");
    if (!lights) {
        return;
    }
    std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
    const auto setAll = [weak](std::uint8_t opacity) {
        return act::call([weak, opacity] {
            // The lock is taken once per call, and the loop condition tests it, so a view that is
            // gone ends the loop before its first pass.
            const auto self = weak.lock();
            for (int i = 1; self && i <= kLights; ++i) {
                if (const auto light = self->member("spt_light" + std::to_string(i))) {
                    light->setOpacity(opacity);
                }
            }
        });
    };
    // One round takes two seconds: about half opacity (127 of 255) for one second, then full
    // opacity for one second.
    lights->runAction(act::repeatForever(
        act::sequence({setAll(127), act::delay(1), setAll(255), act::delay(1)})));
}

void MonkeyActivityRule::initTouchAreas() {
    std::weak_ptr<qorFW::LayoutOwner> weak = weak_from_this();
    for (const char* name : {"sptUpTouchArea", "sptDownTouchArea"}) {
        if (const auto area = member(name)) {
            area->setTouchHandler(
                [weak](platform::TouchPhase phase, const platform::Vec2&) {
                    // The cast back from the base type holds because the weak pointer was taken
                    // from this very object.
                    const auto self = std::static_pointer_cast<MonkeyActivityRule>(weak.lock());
                    if (self && phase == platform::TouchPhase::Ended) {
                        self->showStory({});
                    }
                    return true;
                },
                {platform::Control::kTouchPriority, true});
        }
    }
}

void MonkeyActivityRule::close() {
    if (qor::baseAudio) {
        qor::baseAudio->playSound("audio_menu");
    }
    closer_.close(rootNode);
}

}  // namespace moduleMarvessaLobby
