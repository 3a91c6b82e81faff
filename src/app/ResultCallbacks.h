#pragma once

#include <string_view>

// The four global functions through which the native plugin proxy hands back its results, each
// with one JSON text; each returns 1.
namespace app {

int onSessionResult(std::string_view json);
int onPayResult(std::string_view json);
int onHeadImageResult(std::string_view json);
int onShareResult(std::string_view json);

}  // namespace app
