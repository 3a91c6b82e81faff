// Serves the web requests of the desktop client's main road from JSON files, on the loopback
// port of the desktop settings:
//
//   web-services [routes.json] [--run-for seconds]
//
// routes.json: {"port": 9090, "routes": {"/official/web/get/online/param": "online_param.json"}}
// A route may instead pick its file by a field of the query, or of the posted form when the
// query lacks it:
//   "/official/pay/shop/box/list": {"query": "boxtype", "files": {"0": "shop_coins.json"}}
// a value without a file answers 404. A route whose file ends in ".png" answers the picture, as
// image/png.
// "userLists": {"/official/login2/new/gateway/user/batch": "userbatch.json"} are answered with
// the entries of the file's "list" whose "uid" the query's "uids" names ({"list": []} for none).
// File names are read relative to the folder of routes.json. Every other file must hold JSON; the
// answers are the files' texts as they were at start. Runs until interrupted unless --run-for.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "platform/core/Json.h"
#include "support/HttpPeer.h"

namespace {

std::atomic<bool> stopping{false};

void onSignal(int) {
    stopping = true;
}

std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The answers of a route that picks its file by the value of one query or form field.
struct QueryRoute {
    std::string field;
    std::map<std::string, std::string> bodies;
};

struct Routes {
    int port = 9090;
    std::map<std::string, std::string> bodies;
    std::map<std::string, std::string> pictures;
    std::map<std::string, QueryRoute> byQuery;
    // Per route, the answer for each uid, made at start: the peer's threads touch no Value.
    std::map<std::string, std::map<std::string, std::string>> userLists;

    bool knows(const std::string& path) const {
        return bodies.count(path) > 0 || pictures.count(path) > 0 || byQuery.count(path) > 0 ||
               userLists.count(path) > 0;
    }
};

std::optional<std::string> readJsonFile(const std::filesystem::path& path) {
    const auto body = readFile(path);
    if (!body || !qor::fromJson(*body).ok) {
        std::cerr << "web-services: " << path << " is missing or not JSON\n";
        return std::nullopt;
    }
    return body;
}

std::optional<QueryRoute> readQueryRoute(const std::filesystem::path& folder,
                                         const qor::Value& entry) {
    QueryRoute route;
    route.field = entry["query"].toText();
    for (const auto& [value, file] : entry["files"].entries()) {
        const auto body = readJsonFile(folder / file.toText());
        if (!body) {
            return std::nullopt;
        }
        route.bodies[value.toText()] = *body;
    }
    return route;
}

constexpr const char* kNoUsers = R"({"list": []})";

// The answer of each uid of a user list file.
std::optional<std::map<std::string, std::string>> userAnswers(const std::string& body) {
    const auto parsed = qor::fromJson(body);
    if (!parsed.ok || !parsed.value["list"].isTable()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> answers;
    const qor::Value list = parsed.value["list"];
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const qor::Value entry = list[i];
        answers[entry["uid"].toText()] =
            qor::toJson(qor::Value::record({{"list", qor::Value::array({entry})}})).text;
    }
    return answers;
}

// The routes with their answers; nothing when the table or one of its files is not usable.
std::optional<Routes> readRoutes(const std::filesystem::path& tablePath) {
    const auto table = readFile(tablePath);
    if (!table) {
        std::cerr << "web-services: cannot read " << tablePath << "\n";
        return std::nullopt;
    }
    const auto parsed = qor::fromJson(*table);
    if (!parsed.ok || !parsed.value["routes"].isTable()) {
        std::cerr << "web-services: " << tablePath << " is not a route table\n";
        return std::nullopt;
    }
    Routes routes;
    if (parsed.value["port"].isNumber()) {
        routes.port = static_cast<int>(parsed.value["port"].asInteger());
    }
    for (const auto& [route, file] : parsed.value["routes"].entries()) {
        if (file.isTable()) {
            auto byQuery = readQueryRoute(tablePath.parent_path(), file);
            if (!byQuery) {
                return std::nullopt;
            }
            routes.byQuery[route.toText()] = std::move(*byQuery);
            continue;
        }
        const auto path = tablePath.parent_path() / file.toText();
        if (path.extension() == ".png") {
            const auto picture = readFile(path);
            if (!picture) {
                std::cerr << "web-services: cannot read " << path << "\n";
                return std::nullopt;
            }
            routes.pictures[route.toText()] = *picture;
            continue;
        }
        const auto body = readJsonFile(path);
        if (!body) {
            return std::nullopt;
        }
        routes.bodies[route.toText()] = *body;
    }
    for (const auto& [route, file] : parsed.value["userLists"].entries()) {
        const auto path = tablePath.parent_path() / file.toText();
        const auto body = readFile(path);
        const auto answers = body ? userAnswers(*body) : std::nullopt;
        if (!answers) {
            std::cerr << "web-services: " << path << " is missing or holds no user list\n";
            return std::nullopt;
        }
        routes.userLists[route.toText()] = *answers;
    }
    return routes;
}

// One line per request: the method and the path, never the query, which may carry a ticket.
void logRequests(const testing_support::HttpPeer& peer, const Routes& routes, std::size_t& shown) {
    const auto requests = peer.requests();
    for (; shown < requests.size(); ++shown) {
        const auto& request = requests[shown];
        const bool known = routes.knows(request.path);
        std::cout << "web-services: " << request.method << " " << request.path
                  << (known ? "" : " (no route: 404)") << std::endl;
    }
}

void serve(const Routes& routes, double runFor) {
    testing_support::HttpPeer peer(routes.port);
    for (const auto& [route, body] : routes.bodies) {
        peer.reply(route, 200, body, "application/json");
    }
    for (const auto& [route, picture] : routes.pictures) {
        peer.reply(route, 200, picture, "image/png");
    }
    for (const auto& [route, byQuery] : routes.byQuery) {
        peer.route(route, [&byQuery](const testing_support::HttpPeerRequest& request) {
            testing_support::HttpPeerReply reply;
            std::string value = request.queryValue(byQuery.field);
            if (value.empty()) {
                value = request.formValue(byQuery.field);
            }
            const auto found = byQuery.bodies.find(value);
            if (found == byQuery.bodies.end()) {
                reply.status = 404;
                return reply;
            }
            reply.body = found->second;
            reply.contentType = "application/json";
            return reply;
        });
    }
    for (const auto& [route, answers] : routes.userLists) {
        peer.route(route, [&answers](const testing_support::HttpPeerRequest& request) {
            const auto found = answers.find(request.queryValue("uids"));
            testing_support::HttpPeerReply reply;
            reply.body = found != answers.end() ? found->second : kNoUsers;
            reply.contentType = "application/json";
            return reply;
        });
    }
    std::cout << "web-services: listening on 127.0.0.1:" << peer.port() << " with "
              << routes.bodies.size() + routes.pictures.size() + routes.byQuery.size() +
                     routes.userLists.size()
              << " routes" << std::endl;
    const auto start = std::chrono::steady_clock::now();
    std::size_t shown = 0;
    while (!stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        logRequests(peer, routes, shown);
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (runFor > 0 && elapsed.count() >= runFor) {
            break;
        }
    }
    std::cout << "web-services: answered " << peer.requestCount() << " requests" << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path table = std::filesystem::path(__FILE__).parent_path() / "routes.json";
    double runFor = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--run-for" && i + 1 < argc) {
            runFor = std::atof(argv[++i]);
        } else {
            table = argument;
        }
    }
    const auto routes = readRoutes(table);
    if (!routes) {
        return 1;
    }
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    try {
        serve(*routes, runFor);
    } catch (const std::exception& error) {
        std::cerr << "web-services: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
