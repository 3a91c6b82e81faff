#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace qorFW {

// The stored version records of the game modules, shared by the mini-game and private-room
// managers (texts; a missing key reads as empty): the installed package set's version, the
// installed code package ("preinstalled" for a module inside the app), the resource folder, and
// the token of each installed package.
class MiniGameRecords {
  public:
    static std::string version(std::int64_t gameId);
    static void setVersion(std::int64_t gameId, std::string_view version);
    static std::string code(std::int64_t gameId);
    static void setCode(std::int64_t gameId, std::string_view code);
    static std::string resDir(std::int64_t gameId);
    static void setResDir(std::int64_t gameId, std::string_view resDir);
    static std::string packageToken(std::int64_t gameId, std::string_view package);
    static void setPackageToken(std::int64_t gameId, std::string_view package,
                                std::string_view token);

    // Writes the version, code and resource folder of a pre-installed module
    // {code, resDir, version}.
    static void recordPreInstalled(std::int64_t gameId, const qor::Value& module);
    // Forgets what is installed of the game: version, code, resources and the tokens of its
    // usual packages.
    static void reset(std::int64_t gameId);
    // The game id of a record field (a number or a numeric text); nothing else is an id.
    static bool gameIdOf(const qor::Value& field, std::int64_t& gameId);
};

}  // namespace qorFW
