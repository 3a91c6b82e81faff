// Runs a lobby peer on a loopback port from a JSON scenario, for the desktop client run by hand:
//
//   lobby-peer [--port N] [--run-for seconds] [scenario.json]
//
// Without --port it takes the scenario's "port", else a free port; the port is printed once the
// peer listens. The scenario (every member optional):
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
//   "pushes": [{"at": seconds, "record": record}]   sent to the latest connection
//   "rooms": [{"port": N, "schema": "<file>", "requests": {...}}]   room servers of game
//       modules on ports of their own: the schema file (relative to the scenario) joins the
//       message tables, the requests are scripted as above
//   "dropAt": seconds              close the connections then
//   "runFor": seconds              stop then (0: run until interrupted)
// Records are JSON objects whose "opcode" names a message of the lobby schema. SIGINT and
// SIGTERM stop the peer.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"
#include "support/LobbyPeer.h"

namespace {

std::atomic<bool> stopping{false};

void onSignal(int) {
    stopping = true;
}

struct Options {
    const char* scenario = nullptr;
    int port = -1;
    double runFor = -1;
};

Options readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--port" && i + 1 < argc) {
            options.port = std::atoi(argv[++i]);
        } else if (argument == "--run-for" && i + 1 < argc) {
            options.runFor = std::atof(argv[++i]);
        } else {
            options.scenario = argv[i];
        }
    }
    return options;
}

struct Push {
    double at = 0;
    qor::Value record;
    bool sent = false;
};

qor::Value readScenario(const char* path) {
    if (path == nullptr) {
        return qor::Value::table();
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const qor::JsonRead read = qor::fromJson(text.str(), qor::JsonMode::OwnFile);
    if (!in || !read.ok || !read.value.isTable()) {
        std::cerr << "lobby-peer: cannot read the scenario " << path << ": " << read.error << "\n";
        return {};
    }
    return read.value;
}

// Sets `path` ("a" or "a.b") of `answer` to `value`, making the inner record when missing.
void setPath(qor::Value answer, const std::string& path, const qor::Value& value) {
    const auto dot = path.find('.');
    if (dot == std::string::npos) {
        answer[path] = value;
        return;
    }
    const std::string outer = path.substr(0, dot);
    if (!answer[outer].isTable()) {
        answer[outer] = qor::Value::table();
    }
    setPath(answer[outer], path.substr(dot + 1), value);
}

bool lacksAny(const qor::Value& request, const qor::Value& fields) {
    for (std::int64_t i = 1; i <= fields.length(); ++i) {
        const qor::Value value = request[qor::Value(fields[i]).toText()];
        if (value.isNil() || (value.isText() && value.asText().empty())) {
            return true;
        }
    }
    return false;
}

// The answers of one request as the scenario describes them.
testing_support::LobbyPeer::Script scriptOf(const qor::Value& entry) {
    auto served = std::make_shared<std::int64_t>(0);
    return [entry, served](const qor::Value& request) {
        std::vector<qor::Value> answers;
        if (entry["refusal"].isTable() && lacksAny(request, entry["refuseWithout"])) {
            answers.push_back(entry["refusal"]);
            return answers;
        }
        const qor::Value series = entry["series"];
        const qor::Value scripted =
            series.length() > 0 ? series[std::min(++*served, series.length())] : entry["answers"];
        for (std::int64_t i = 1; i <= scripted.length(); ++i) {
            qor::Value answer = scripted[i].deepCopy();
            if (entry["copy"].isTable()) {
                for (const auto& [to, from] : entry["copy"].entries()) {
                    setPath(answer, to.toText(), request[from.toText()]);
                }
            }
            answers.push_back(answer);
        }
        return answers;
    };
}

// The entry's script, or its cases' scripts chosen by a field of the request.
testing_support::LobbyPeer::Script chooserOf(const qor::Value& entry) {
    auto plain = scriptOf(entry);
    const qor::Value byField = entry["byField"];
    if (!byField.isTable()) {
        return plain;
    }
    std::map<std::string, testing_support::LobbyPeer::Script> cases;
    for (const auto& [value, sub] : byField["cases"].entries()) {
        cases.emplace(value.toText(), scriptOf(sub));
    }
    const std::string field = byField["field"].toText();
    return [plain, cases, field](const qor::Value& request) {
        const auto found = cases.find(request[field].toText());
        return found == cases.end() ? plain(request) : found->second(request);
    };
}

void script(testing_support::LobbyPeer& peer, const qor::Value& scenario) {
    peer.answerPings(!scenario["answerPings"].isBoolean() || scenario["answerPings"].isTrue());
    for (const auto& [name, entry] : scenario["requests"].entries()) {
        peer.onRequest(name.toText(), chooserOf(entry), entry["delay"].asNumber());
    }
}

std::vector<Push> pushesOf(const qor::Value& scenario) {
    std::vector<Push> pushes;
    for (std::int64_t i = 1; i <= scenario["pushes"].length(); ++i) {
        pushes.push_back({scenario["pushes"][i]["at"].asNumber(), scenario["pushes"][i]["record"]});
    }
    return pushes;
}

// The room peers of the scenario, each scripted with its requests.
std::vector<std::unique_ptr<testing_support::LobbyPeer>> roomsOf(const qor::Value& scenario,
                                                                 const std::string& folder) {
    std::vector<std::unique_ptr<testing_support::LobbyPeer>> rooms;
    const qor::Value list = scenario["rooms"];
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const qor::Value room = list[i];
        std::ifstream file(folder + "/" + room["schema"].toText());
        std::stringstream text;
        text << file.rdbuf();
        if (!file || !qorFW::PacketDefine::shared().merge(text.str())) {
            throw std::runtime_error("the room schema " + room["schema"].toText() +
                                     " cannot be read");
        }
        auto peer = std::make_unique<testing_support::LobbyPeer>(
            testing_support::TcpPeer::Kind::Accepting, qorFW::PacketDefine::shared(),
            static_cast<int>(room["port"].asNumber(0)));
        script(*peer, room);
        std::cout << "lobby-peer: room server on 127.0.0.1:" << peer->port() << std::endl;
        rooms.push_back(std::move(peer));
    }
    return rooms;
}

void showReceived(const testing_support::LobbyPeer& peer, std::size_t& shown, const char* who) {
    for (; shown < peer.received().size(); ++shown) {
        const auto& r = peer.received()[shown];
        if (r.record["opcode"].toText() != "pt_ping") {
            std::cout << who << ": received " << qorFW::PacketCodec::dump(r.record, 4) << std::endl;
        }
    }
}

int serve(testing_support::LobbyPeer& peer,
          const std::vector<std::unique_ptr<testing_support::LobbyPeer>>& rooms,
          const qor::Value& scenario, double runFor) {
    std::vector<std::size_t> roomShown(rooms.size(), 0);
    std::vector<Push> pushes = pushesOf(scenario);
    const double dropAt = scenario["dropAt"].asNumber(-1);
    const double start = platform::Clock::current().monotonic();
    std::size_t shown = 0;
    bool dropped = false;
    while (!stopping && (runFor <= 0 || platform::Clock::current().monotonic() - start < runFor)) {
        peer.poll();
        const double now = platform::Clock::current().monotonic() - start;
        for (auto& push : pushes) {
            if (!push.sent && now >= push.at && peer.connected()) {
                peer.push(push.record);
                push.sent = true;
            }
        }
        if (!dropped && dropAt >= 0 && now >= dropAt) {
            peer.dropConnections();
            dropped = true;
        }
        showReceived(peer, shown, "lobby-peer");
        for (std::size_t i = 0; i < rooms.size(); ++i) {
            rooms[i]->poll();
            showReceived(*rooms[i], roomShown[i], "room-peer");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qorFW::PacketDefine::shared().reload()) {
        return 1;
    }
    const Options options = readOptions(argc, argv);
    const qor::Value scenario = readScenario(options.scenario);
    if (!scenario.isTable()) {
        return 1;
    }
    const int port =
        options.port >= 0 ? options.port : static_cast<int>(scenario["port"].asNumber(0));
    const double runFor = options.runFor >= 0 ? options.runFor : scenario["runFor"].asNumber(0);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    try {
        testing_support::LobbyPeer peer(testing_support::TcpPeer::Kind::Accepting,
                                        qorFW::PacketDefine::shared(), port);
        script(peer, scenario);
        std::cout << "lobby-peer: listening on 127.0.0.1:" << peer.port() << std::endl;
        const auto rooms =
            roomsOf(scenario, std::filesystem::path(options.scenario).parent_path().string());
        return serve(peer, rooms, scenario, runFor);
    } catch (const std::runtime_error& error) {
        std::cerr << "lobby-peer: " << error.what() << "\n";
        return 1;
    }
}
