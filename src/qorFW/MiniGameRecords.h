#pragma once

#include <cstdint>
#include <functional>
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

    // Whether a pre-installed module of a game is to be recorded.
    using Choice = std::function<bool(std::int64_t gameId, const qor::Value& module)>;
    // Writes the version, code and resource folder of each pre-installed module of `modules`
    // (game id to {code, resDir, version}) that `chosen` takes (every one without it), and
    // stores them with one write.
    static void recordPreInstalled(const qor::Value& modules, const Choice& chosen = {});
    // Forgets what is installed of the game: version, code, resources and the tokens of its
    // usual packages.
    static void reset(std::int64_t gameId);
    // The game id of a record field (a number or a numeric text); nothing else is an id.
    static bool gameIdOf(const qor::Value& field, std::int64_t& gameId);
};

}  // namespace qorFW
