// Runs a lobby peer on a loopback port from a JSON scenario, for the desktop client run by hand:
//
//   lobby-peer [--port N] [--web routes.json [--web-port N]] [--run-for seconds] [scenario.json]
//
// Without --port it takes the scenario's "port", else a free port (--port 0 too); the port is
// printed once the peer listens, each room server's and the web services' after it, and
// "lobby-peer: ready" once everything listens. With --web the same process serves the web services
// of that route table (see the web-services program), on its port or on --web-port, and both answer
// from one player. The scenario (every member optional):
//   "port": 7200                   the port to listen on
//   "answerPings": true            answer pt_ping with pt_pong
//   "requests": {name: {"delay": seconds, "answers": [record, ...],
//                       "copy": {"<answer field>[.<field>]": "<request field>"},
//                       "refuseWithout": ["<request field>"], "refusal": record}}
//       a request that lacks one of the refuseWithout fields (or holds an empty text there) is
//       answered with the refusal alone; otherwise every answer gets the copied fields of the
//       request, then goes out after the delay
//       "series": [[record, ...], ...] in place of "answers": the n-th request gets the n-th
//       list, every later one the last list
//       "byField": {"field": "<request field>", "cases": {"<value>": {request entry}}}: a
//       request whose field holds one of the values is answered by that case, as above
//   "player": {"safePassword": "123456", "safeMobile": "..."}   what no answer tells of the
//       player; the rest of his start is in the answers (the ticket login and the VIP push that
//       follows it, the safe data and records). The answers about the player are filled from
//       him as the run changes him, and a change is pushed as pt_lc_send_user_data_change_not
//       (see LobbyPlayerAnswers).
//   "pushes": [{"at": seconds, "record": record}]   sent to the latest connection
//   "rooms": [{"portOffset": N, "servers": [server id, ...], "schema": "<file>",
//              "requests": {...}}]   room servers of game modules, each on the lobby's port + N,
//       or on a free port when the lobby took a free one: the schema file (relative to the
//       scenario) joins the message tables, the requests are scripted as above, and every
//       answer and push gives the port taken as the server_port_ of those server ids
//   "dropAt": seconds              close the connections then
//   "runFor": seconds              stop then (0: run until interrupted)
// Records are JSON objects whose "opcode" names a message of the lobby schema. SIGTERM stops
// the peer, and SIGINT unless it was started with SIGINT ignored.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "LobbyPlayerAnswers.h"
#include "LobbyScenario.h"
#include "PlayerState.h"
#include "StopSignals.h"
#include "WebRoutes.h"
#include "WebServices.h"
#include "platform/time/Clock.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"
#include "support/LobbyPeer.h"

namespace {

using local_services::LobbyScenario;
using testing_support::LobbyPeer;

struct Options {
    const char* scenario = nullptr;
    const char* web = nullptr;
    int port = -1;
    int webPort = -1;
    double runFor = -1;
};

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool valued = i + 1 < argc;
        if (argument == "--port" && valued) {
            options.port = std::atoi(argv[++i]);
        } else if (argument == "--web" && valued) {
            options.web = argv[++i];
        } else if (argument == "--web-port" && valued) {
            options.webPort = std::atoi(argv[++i]);
        } else if (argument == "--run-for" && valued) {
            options.runFor = std::atof(argv[++i]);
        } else {
            options.scenario = argv[i];
        }
    }
    return options;
}

void showReceived(const LobbyPeer& peer, std::size_t& shown, const char* who) {
    for (; shown < peer.received().size(); ++shown) {
        const auto& r = peer.received()[shown];
        if (r.record["opcode"].toText() != "pt_ping") {
            std::cout << who << ": received " << qorFW::PacketCodec::dump(r.record, 4) << std::endl;
        }
    }
}

// Everything the process serves, moved on by one loop.
struct Services {
    LobbyScenario scenario;
    local_services::PlayerState player;
    LobbyPeer lobby;
    local_services::LobbyPlayerAnswers answers;
    std::optional<local_services::WebRoutes> routes;
    std::unique_ptr<local_services::WebServices> web;

    Services(LobbyScenario given, int port)
        : scenario(std::move(given)),
          lobby(testing_support::TcpPeer::Kind::Accepting, qorFW::PacketDefine::shared(), port),
          answers(player, scenario.value(), lobby) {
        scenario.scriptLobby(lobby, [this](const std::string& opcode, LobbyScenario::Script s) {
            return answers.decorate(opcode, std::move(s));
        });
        std::cout << "lobby-peer: listening on 127.0.0.1:" << lobby.port() << std::endl;
        scenario.openRooms(port == 0 ? 0 : lobby.port());
    }

    void serve(double runFor) {
        std::cout << "lobby-peer: ready" << std::endl;
        std::size_t shown = 0;
        std::vector<std::size_t> roomShown(scenario.rooms().size(), 0);
        const double start = platform::Clock::current().monotonic();
        double elapsed = 0;
        while (!local_services::stopRequested() && (runFor <= 0 || elapsed < runFor)) {
            lobby.poll();
            elapsed = platform::Clock::current().monotonic() - start;
            scenario.poll(lobby, elapsed);
            answers.poll();
            showReceived(lobby, shown, "lobby-peer");
            for (std::size_t i = 0; i < roomShown.size(); ++i) {
                showReceived(*scenario.rooms()[i], roomShown[i], "room-peer");
            }
            if (web) {
                web->poll();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (!qorFW::PacketDefine::shared().reload()) {
        return 1;
    }
    const Options options = readOptions(argc, argv);
    auto scenario = options.scenario != nullptr ? LobbyScenario::read(options.scenario)
                                                : std::optional(LobbyScenario::blank());
    if (!scenario) {
        return 1;
    }
    std::optional<local_services::WebRoutes> routes;
    if (options.web != nullptr && !(routes = local_services::WebRoutes::read(options.web))) {
        return 1;
    }
    const int port = options.port >= 0 ? options.port : scenario->port();
    const double runFor = options.runFor >= 0 ? options.runFor : scenario->runFor();
    local_services::stopOnSignals();
    try {
        Services services(std::move(*scenario), port);
        if (routes) {
            services.routes = std::move(routes);
            services.web = std::make_unique<local_services::WebServices>(
                *services.routes, services.player,
                options.webPort >= 0 ? options.webPort : services.routes->port());
        }
        services.serve(runFor);
        return 0;
    } catch (const std::runtime_error& error) {
        std::cerr << "lobby-peer: " << error.what() << "\n";
        return 1;
    }
}
