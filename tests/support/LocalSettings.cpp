/*
 * Points a settings tree at local peers and saves it as JSON. Both public functions end in
 * writeMoved(), one starting from the built-in defaults, the other from a file that it reads and
 * checks first.
 */
#include "support/LocalSettings.h"

#include <fstream>
#include <sstream>
#include <string_view>

#include "buildGlobals/config.h"
#include "platform/core/Json.h"
#include "platform/core/Value.h"

namespace testing_support {
namespace {

using qor::Value;

constexpr std::string_view kBuildWebServices = "http://127.0.0.1:9090/";

// Rebuilds the tree recursively; texts that do not start with the prefix, and other plain values,
// come back as they are. The prefix includes its closing slash, so `base` must end in one too:
// with a base of B/, the prefix followed by a/b becomes B/a/b.
Value movedOnto(const Value& node, const std::string& base) {
    if (node.isText()) {
        const std::string& text = node.asText();
        return text.rfind(kBuildWebServices, 0) == 0
                   ? Value(base + text.substr(kBuildWebServices.size()))
                   : node;
    }
    if (!node.isTable()) {
        return node;
    }
    Value moved = Value::table();
    for (const auto& [key, value] : node.entries()) {
        moved.set(key, movedOnto(value, base));
    }
    return moved;
}

void writeMoved(const Value& source, const std::string& path, const std::string& webBase,
                const std::string& lobbyPort) {
    const Value settings = movedOnto(source, webBase);
    for (const auto& [environment, server] : settings["lobbyServers"].entries()) {
        Value moved = server;
        moved["socketPort"] = lobbyPort;
    }
    std::ofstream(path) << qor::toJson(settings).text;
}

}  // namespace

void writeLocalSettings(const std::string& path, const std::string& webBase,
                        const std::string& lobbyPort) {
    writeMoved(app::configSettingDefaults(), path, webBase, lobbyPort);
}

bool writeMovedSettings(const std::string& source, const std::string& path,
                        const std::string& webBase, const std::string& lobbyPort) {
    std::ifstream in(source, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const qor::JsonRead read = qor::fromJson(text.str(), qor::JsonMode::OwnFile);
    // A file that could not be opened leaves `in` failed. Returning here, before `path` is opened
    // for writing, leaves any file already there as it was.
    if (!in || !read.ok || !read.value.isTable()) {
        return false;
    }
    writeMoved(read.value, path, webBase, lobbyPort);
    return true;
}

}  // namespace testing_support
