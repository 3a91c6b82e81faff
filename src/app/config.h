#pragma once

#include <string>
#include <string_view>

// The build-time settings of the client: global values that every part reads.
namespace app {

// Debug level: verbose log lines and dumps of web replies need 3 or more.
extern int DEBUG;
// The current server environment: 0 official, 1 test, 2 mirror, 3 review.
extern int PLUGIN_ENV;
// Salt of the key names of the hashed local records: the build's setting "PUBLIC_KEY", 17
// lower-case letters and digits, else this default. It must stay the same for the whole life of
// an installation, or the stored records are lost.
inline constexpr std::string_view kPublicKeyDefault = "placeholder0key17";
std::string PUBLIC_KEY();
// Path of this run's debug log file; empty while no log file is kept.
extern std::string superLogFile;
// Sound on; when false the sound player plays nothing.
extern bool CONFIG_USE_SOUND;

}  // namespace app
