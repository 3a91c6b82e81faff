// Runs a lobby peer on a loopback port from a JSON scenario, for the desktop client run by hand:
//
//   lobby-peer [scenario.json]
//
// The scenario (every member optional):
//   "answerPings": true            answer pt_ping with pt_pong
//   "requests": {name: {"delay": seconds, "answers": [record, ...]}}
//   "pushes": [{"at": seconds, "record": record}]   sent to the latest connection
//   "dropAt": seconds              close the connections then
//   "runFor": seconds              stop then (0: run until interrupted)
// Records are JSON objects whose "opcode" names a message of the lobby schema.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/time/Clock.h"
#include "qorFW/PacketCodec.h"
#include "qorFW/PacketDefine.h"
#include "support/LobbyPeer.h"

namespace {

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

void script(testing_support::LobbyPeer& peer, const qor::Value& scenario) {
    peer.answerPings(!scenario["answerPings"].isBoolean() || scenario["answerPings"].isTrue());
    for (const auto& [name, request] : scenario["requests"].entries()) {
        std::vector<qor::Value> answers;
        for (std::int64_t i = 1; i <= request["answers"].length(); ++i) {
            answers.push_back(request["answers"][i]);
        }
        peer.onRequest(name.toText(), answers, request["delay"].asNumber());
    }
}

std::vector<Push> pushesOf(const qor::Value& scenario) {
    std::vector<Push> pushes;
    for (std::int64_t i = 1; i <= scenario["pushes"].length(); ++i) {
        pushes.push_back({scenario["pushes"][i]["at"].asNumber(), scenario["pushes"][i]["record"]});
    }
    return pushes;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qorFW::PacketDefine::shared().reload()) {
        return 1;
    }
    const qor::Value scenario = readScenario(argc > 1 ? argv[1] : nullptr);
    if (!scenario.isTable()) {
        return 1;
    }
    testing_support::LobbyPeer peer;
    script(peer, scenario);
    std::vector<Push> pushes = pushesOf(scenario);
    const double dropAt = scenario["dropAt"].asNumber(-1);
    const double runFor = scenario["runFor"].asNumber(0);
    std::cout << "lobby peer listening on 127.0.0.1:" << peer.port() << std::endl;

    const double start = platform::Clock::current().monotonic();
    std::size_t shown = 0;
    bool dropped = false;
    while (runFor <= 0 || platform::Clock::current().monotonic() - start < runFor) {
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
        for (; shown < peer.received().size(); ++shown) {
            const auto& r = peer.received()[shown];
            std::cout << "received " << qorFW::PacketCodec::dump(r.record, 4) << std::endl;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
}
