#pragma once

#include <string_view>

// The four global functions through which the native plugin proxy hands back its results, each
// with one JSON text. Once defined by the lobby stage's start (ios_main), each returns 1; a text
// that is not a JSON record is dropped. Their log lines name the callback, never the text, which
// may hold a session ticket.
namespace app {

// From now on the callbacks hand their results to the application controller.
void defineResultCallbacks();
// Before the lobby stage the native side has no callback to call: each refuses (returns 0).
void undefineResultCallbacks();
bool resultCallbacksDefined();

// Sets the controller's lobby address from the result's sessionInfo at once (when it has a
// usable ip and port), and hands the result to BaseLogic::onSessionResult 0.5 s later.
int onSessionResult(std::string_view json);
// Hands the result to BaseLogic::onPayResult 0.5 s later.
int onPayResult(std::string_view json);
// Hand the result to the controller at once.
int onHeadImageResult(std::string_view json);
int onShareResult(std::string_view json);

}  // namespace app
