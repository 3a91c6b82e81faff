#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "support/LobbyPeer.h"

namespace local_services {

// A lobby server's part of a JSON scenario (the format is told in the lobby-peer program): the
// scripted answers of its requests, its timed pushes, its connection drop, and the room servers
// of the game modules with the ports they took. Lives on the loop's thread.
class LobbyScenario {
  public:
    using Script = testing_support::LobbyPeer::Script;
    // Gives the script that answers `opcode` in place of the scenario's own `scripted`.
    using Decorator = std::function<Script(const std::string& opcode, Script scripted)>;

    // The scenario of the file; nothing, with the reason on stderr, when it cannot be read.
    static std::optional<LobbyScenario> read(const std::filesystem::path& file);
    // A scenario without requests, pushes or rooms.
    static LobbyScenario blank();

    const qor::Value& value() const { return scenario_; }
    // The scenario's "port", else 0 (a free one).
    int port() const;
    double runFor() const;

    // Every scripted request of the lobby, passed through `decorate`; every answer names the
    // ports the room servers took.
    void scriptLobby(testing_support::LobbyPeer& lobby, const Decorator& decorate) const;
    // Opens the room servers, each on `lobbyPort` + its "portOffset", or on free ports when the
    // lobby took a free one (`lobbyPort` 0); throws when a schema cannot be read or a port bound.
    void openRooms(int lobbyPort);
    const std::vector<std::unique_ptr<testing_support::LobbyPeer>>& rooms() const { return rooms_; }
    // `record` with the taken port as `server_port_` of every server record of a room server.
    qor::Value withRoomPorts(const qor::Value& record) const;

    // Moves the timed pushes and the drop on to `elapsed` seconds since the start, and the rooms.
    void poll(testing_support::LobbyPeer& lobby, double elapsed);

  private:
    struct Push {
        double at = 0;
        qor::Value record;
        bool sent = false;
    };

    LobbyScenario(qor::Value scenario, std::filesystem::path folder);
    qor::Value fillPorts(const qor::Value& node) const;

    qor::Value scenario_;
    std::filesystem::path folder_;
    std::vector<Push> pushes_;
    bool dropped_ = false;
    std::vector<std::unique_ptr<testing_support::LobbyPeer>> rooms_;
    // The port each room server's game server ids are reached on.
    std::map<std::int64_t, int> serverPorts_;
};

}  // namespace local_services
