/*
 * Turns a JSON scenario into the behaviour of a lobby peer and its room servers. Each entry under
 * "requests" becomes a closure that builds fresh answers per request; for the lobby it is wrapped
 * by the caller's decorator and then by a step that writes in the room ports. Opening the rooms
 * fills the map from server id to port, which is looked up when an answer or push goes out, so
 * rooms must be open before the lobby serves clients. The poll then drives the timed pushes, the
 * single connection drop and the rooms.
 */
#include "LobbyScenario.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/core/Json.h"
#include "qorFW/PacketDefine.h"

namespace local_services {
namespace {

using qor::Value;
using testing_support::LobbyPeer;

std::optional<std::string> readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sets `path` ("a" or "a.b") of `answer` to `value`, making the inner record when missing.
void setPath(Value answer, const std::string& path, const Value& value) {
    const auto dot = path.find('.');
    if (dot == std::string::npos) {
        answer[path] = value;
        return;
    }
    const std::string outer = path.substr(0, dot);
    // Anything at `outer` that is not a table is replaced by an empty one.
    if (!answer[outer].isTable()) {
        answer[outer] = Value::table();
    }
    // Only the first dot is split off, so "a.b.c" goes into "a" and then sets "b.c" there. The
    // handle passed by value still writes into the caller's record.
    setPath(answer[outer], path.substr(dot + 1), value);
}

bool lacksAny(const Value& request, const Value& fields) {
    for (std::int64_t i = 1; i <= fields.length(); ++i) {
        const Value value = request[Value(fields[i]).toText()];
        // An empty text counts as missing, the same as an absent field. With no fields listed
        // nothing is lacking.
        if (value.isNil() || (value.isText() && value.asText().empty())) {
            return true;
        }
    }
    return false;
}

// The answers of one request as the scenario describes them.
LobbyPeer::Script scriptOf(const Value& entry) {
    // The count is shared because a script is copied on its way to the peer; every copy must
    // advance the same series. Each byField case gets a count of its own.
    auto served = std::make_shared<std::int64_t>(0);
    return [entry, served](const Value& request) {
        std::vector<Value> answers;
        // Refusals return before the count moves, so a refused request does not use up a step of
        // the series.
        if (entry["refusal"].isTable() && lacksAny(request, entry["refuseWithout"])) {
            answers.push_back(entry["refusal"].deepCopy());
            return answers;
        }
        const Value series = entry["series"];
        const Value scripted =
            series.length() > 0 ? series[std::min(++*served, series.length())] : entry["answers"];
        for (std::int64_t i = 1; i <= scripted.length(); ++i) {
            // Copied fields, decorators and room ports all write into the answer, so each request
            // needs its own copy of the scripted one.
            Value answer = scripted[i].deepCopy();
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
LobbyPeer::Script chooserOf(const Value& entry) {
    auto plain = scriptOf(entry);
    const Value byField = entry["byField"];
    if (!byField.isTable()) {
        return plain;
    }
    std::map<std::string, LobbyPeer::Script> cases;
    for (const auto& [value, sub] : byField["cases"].entries()) {
        // Cases are built by `scriptOf`, so a "byField" nested in a case has no effect.
        cases.emplace(value.toText(), scriptOf(sub));
    }
    const std::string field = byField["field"].toText();
    return [plain, cases, field](const Value& request) {
        // Both sides are compared as text, since the keys of a JSON object are text. A value
        // without a case falls back to the entry's own script.
        const auto found = cases.find(request[field].toText());
        return found == cases.end() ? plain(request) : found->second(request);
    };
}

void scriptRequests(LobbyPeer& peer, const Value& owner, const LobbyScenario::Decorator& decorate) {
    // Pings are answered unless "answerPings" is the boolean false; a missing or non-boolean value
    // leaves them on.
    peer.answerPings(!owner["answerPings"].isBoolean() || owner["answerPings"].isTrue());
    for (const auto& [name, entry] : owner["requests"].entries()) {
        const std::string opcode = name.toText();
        peer.onRequest(opcode, decorate(opcode, chooserOf(entry)), entry["delay"].asNumber());
    }
}

void mergeSchema(const std::filesystem::path& file) {
    const auto text = readText(file);
    // The schema goes into the process-wide packet definitions, which all rooms share.
    if (!text || !qorFW::PacketDefine::shared().merge(*text)) {
        throw std::runtime_error("the room schema " + file.string() + " cannot be read");
    }
}

}  // namespace

LobbyScenario::LobbyScenario(Value scenario, std::filesystem::path folder)
    : scenario_(std::move(scenario)), folder_(std::move(folder)) {
    const Value pushes = scenario_["pushes"];
    for (std::int64_t i = 1; i <= pushes.length(); ++i) {
        pushes_.push_back({pushes[i]["at"].asNumber(), pushes[i]["record"]});
    }
}

std::optional<LobbyScenario> LobbyScenario::read(const std::filesystem::path& file) {
    const auto text = readText(file);
    const qor::JsonRead read =
        text ? qor::fromJson(*text, qor::JsonMode::OwnFile) : qor::JsonRead{};
    if (!text || !read.ok || !read.value.isTable()) {
        std::cerr << "lobby-peer: cannot read the scenario " << file << ": " << read.error << "\n";
        return std::nullopt;
    }
    return LobbyScenario(read.value, file.parent_path());
}

LobbyScenario LobbyScenario::blank() {
    return LobbyScenario(Value::table(), std::filesystem::path());
}

int LobbyScenario::port() const {
    return static_cast<int>(scenario_["port"].asNumber(0));
}

double LobbyScenario::runFor() const {
    return scenario_["runFor"].asNumber(0);
}

void LobbyScenario::scriptLobby(LobbyPeer& lobby, const Decorator& decorate) const {
    // `decorate` is held by reference because this wrapper runs only during the call. The script
    // it returns outlives the call, so it holds `chosen` by value, and `this`, which means the
    // scenario must stay in place while the lobby peer uses it.
    scriptRequests(lobby, scenario_, [this, &decorate](const std::string& opcode, Script scripted) {
        Script chosen = decorate(opcode, std::move(scripted));
        return [this, chosen](const Value& request) {
            std::vector<Value> answers = chosen(request);
            for (auto& answer : answers) {
                answer = withRoomPorts(answer);
            }
            return answers;
        };
    });
}

void LobbyScenario::openRooms(int lobbyPort) {
    const Value list = scenario_["rooms"];
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const Value room = list[i];
        // Merged before the peer is made, so the definitions handed to it already hold this room's
        // packets.
        mergeSchema(folder_ / room["schema"].toText());
        // With the lobby on 9000 and an offset of 2 the room takes 9002. Port 0 asks for a free
        // one, so the real port is read back from the peer below.
        const int port =
            lobbyPort > 0 ? lobbyPort + static_cast<int>(room["portOffset"].asNumber(0)) : 0;
        auto peer = std::make_unique<LobbyPeer>(testing_support::TcpPeer::Kind::Accepting,
                                                qorFW::PacketDefine::shared(), port);
        scriptRequests(*peer, room, [](const std::string&, Script scripted) { return scripted; });
        const Value servers = room["servers"];
        for (std::int64_t j = 1; j <= servers.length(); ++j) {
            // Several game server ids may lead to one room; if an id is listed twice, the later
            // room wins.
            serverPorts_[Value(servers[j]).toNumber().asInteger()] = peer->port();
        }
        std::cout << "lobby-peer: room server on 127.0.0.1:" << peer->port() << std::endl;
        rooms_.push_back(std::move(peer));
    }
}

Value LobbyScenario::withRoomPorts(const Value& record) const {
    return serverPorts_.empty() ? record : fillPorts(record);
}

Value LobbyScenario::fillPorts(const Value& node) const {
    if (!node.isTable()) {
        return node;
    }
    for (const auto& [key, value] : node.entries()) {
        // The result can be dropped: nested tables are handles, so the ports are written in place.
        fillPorts(value);
    }
    // A record without server_id_ looks up -1. A port is only replaced where server_port_ already
    // exists, never added.
    const auto found = serverPorts_.find(node["server_id_"].toNumber().asInteger(-1));
    if (Value server = node; found != serverPorts_.end() && server.has("server_port_")) {
        server["server_port_"] = found->second;
    }
    return node;
}

void LobbyScenario::poll(LobbyPeer& lobby, double elapsed) {
    for (auto& push : pushes_) {
        // A push that falls due while no client is connected stays pending and goes out on the
        // first poll that finds one.
        if (!push.sent && elapsed >= push.at && lobby.connected()) {
            lobby.push(withRoomPorts(push.record));
            push.sent = true;
        }
    }
    // Without "dropAt" the value is -1 and no drop happens. Pushes due in the same poll are sent
    // before it.
    const double dropAt = scenario_["dropAt"].asNumber(-1);
    if (!dropped_ && dropAt >= 0 && elapsed >= dropAt) {
        lobby.dropConnections();
        dropped_ = true;
    }
    for (const auto& room : rooms_) {
        room->poll();
    }
}

}  // namespace local_services
