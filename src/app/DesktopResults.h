#pragma once

#include "platform/core/Value.h"
#include "platform/device/PluginProxy.h"

// How the desktop substitutes of the plugin proxy answer: the result record goes straight to the
// application controller after a delay, with no global callback in between (so the lobby
// server address stays the one the entry script set).
namespace app {

enum class DesktopResult { Session, Pay, Share, HeadImage };

// Hands `result` to the controller of this moment (gBaseLogic) `delay` seconds later, on a
// one-shot timer; nothing happens when that controller has gone by then.
void handToControllerLater(DesktopResult kind, qor::Value result, double delay);

// The substitutes' phone-account login, 2 s later: flag "login" a successful session with
// `sessionInfo`, "reset" the reset-done result (code 10). The items are not checked.
void answerItemsLoginLater(const platform::PluginProxy::Dictionary& items, qor::Value sessionInfo);

}  // namespace app
