/*
 * Loads a route table with all its files into memory and registers the answers on an HTTP peer.
 * read() is all or nothing: one unusable file gives no table. Routes fall into four maps, by how
 * they answer: one JSON text, a picture, a text picked by a request field, or a text per uid.
 * serveOn() puts the peer's real port into the JSON texts and gives the handlers it makes their
 * own copies, so these do not reach back into the table. Afterwards logRequests() is called
 * repeatedly with a counter that the caller keeps.
 */
#include "WebRoutes.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "platform/core/Json.h"

namespace local_services {
namespace {

using qor::Value;
using testing_support::HttpPeer;
using testing_support::HttpPeerReply;
using testing_support::HttpPeerRequest;

constexpr const char* kNoUsers = R"({"list": []})";

// Binary mode keeps picture bytes and line ends unchanged. An empty file gives an empty text;
// nothing means that it could not be opened.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The parse is only a check: the file's text is returned as written. The reason is printed here,
// so callers just pass the failure on.
std::optional<std::string> readJsonFile(const std::filesystem::path& path) {
    const auto body = readFile(path);
    if (!body || !qor::fromJson(*body).ok) {
        std::cerr << "web-services: " << path << " is missing or not JSON\n";
        return std::nullopt;
    }
    return body;
}

// The answer of each uid of a user list file.
std::optional<std::map<std::string, std::string>> userAnswers(const std::string& body) {
    const auto parsed = qor::fromJson(body);
    if (!parsed.ok || !parsed.value["list"].isTable()) {
        return std::nullopt;
    }
    std::map<std::string, std::string> answers;
    const Value list = parsed.value["list"];
    // List positions start at 1, so the last one is length() itself.
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        const Value entry = list[i];
        // Each entry is wrapped as a complete answer, a "list" with that entry alone. When a uid
        // comes twice, the later entry wins.
        answers[entry["uid"].toText()] =
            qor::toJson(Value::record({{"list", Value::array({entry})}})).text;
    }
    return answers;
}

// `body` naming `port` wherever it names the loopback host on `tablePort`.
std::string retargeted(std::string body, int tablePort, int port) {
    if (port == tablePort) {
        return body;
    }
    const std::string from = "127.0.0.1:" + std::to_string(tablePort);
    const std::string to = "127.0.0.1:" + std::to_string(port);
    // The search goes on behind the inserted text. From port 80 to 8080 the new text begins with
    // the old one, and searching from `at` again would find it forever.
    for (auto at = body.find(from); at != std::string::npos; at = body.find(from, at + to.size())) {
        body.replace(at, from.size(), to);
    }
    return body;
}

HttpPeerReply jsonReply(std::string body) {
    HttpPeerReply reply;
    reply.body = std::move(body);
    reply.contentType = "application/json";
    return reply;
}

}  // namespace

// One file that cannot be used fails the whole route, and through readFiles() the whole table.
std::optional<WebRoutes::QueryRoute> WebRoutes::readQueryRoute(const std::filesystem::path& folder,
                                                               const Value& entry) {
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

std::optional<WebRoutes> WebRoutes::read(const std::filesystem::path& table) {
    const auto text = readFile(table);
    if (!text) {
        std::cerr << "web-services: cannot read " << table << "\n";
        return std::nullopt;
    }
    const auto parsed = qor::fromJson(*text);
    if (!parsed.ok || !parsed.value["routes"].isTable()) {
        std::cerr << "web-services: " << table << " is not a route table\n";
        return std::nullopt;
    }
    WebRoutes routes;
    // Without a numeric "port" the member's default stays.
    if (parsed.value["port"].isNumber()) {
        routes.port_ = static_cast<int>(parsed.value["port"].asInteger());
    }
    for (const auto& [name, value] : parsed.value["player"].entries()) {
        routes.player_[name.toText()] = value.toNumber().asInteger();
    }
    const auto folder = table.parent_path();
    // The user lists are read only when all the route files were usable.
    if (!routes.readFiles(folder, parsed.value["routes"]) ||
        !routes.readUserLists(folder, parsed.value["userLists"])) {
        return std::nullopt;
    }
    return routes;
}

bool WebRoutes::readFiles(const std::filesystem::path& folder, const Value& routes) {
    for (const auto& [route, file] : routes.entries()) {
        // A table instead of a file name marks a route that picks its file by a field.
        if (file.isTable()) {
            auto byQuery = readQueryRoute(folder, file);
            if (!byQuery) {
                return false;
            }
            byQuery_[route.toText()] = std::move(*byQuery);
            continue;
        }
        const auto path = folder / file.toText();
        // The comparison minds case: a name ending in ".PNG" would be read as JSON and fail there.
        // A picture's content is not checked, only that it can be read.
        if (path.extension() == ".png") {
            const auto picture = readFile(path);
            if (!picture) {
                std::cerr << "web-services: cannot read " << path << "\n";
                return false;
            }
            pictures_[route.toText()] = *picture;
            continue;
        }
        const auto body = readJsonFile(path);
        if (!body) {
            return false;
        }
        bodies_[route.toText()] = *body;
    }
    return true;
}

bool WebRoutes::readUserLists(const std::filesystem::path& folder, const Value& lists) {
    for (const auto& [route, file] : lists.entries()) {
        const auto path = folder / file.toText();
        // Uses readFile() and not readJsonFile(), because userAnswers() parses the text itself;
        // one message then covers a missing file and a wrong form.
        const auto body = readFile(path);
        const auto answers = body ? userAnswers(*body) : std::nullopt;
        if (!answers) {
            std::cerr << "web-services: " << path << " is missing or holds no user list\n";
            return false;
        }
        userLists_[route.toText()] = *answers;
    }
    return true;
}

std::int64_t WebRoutes::playerSetting(const std::string& name, std::int64_t fallback) const {
    const auto found = player_.find(name);
    return found == player_.end() ? fallback : found->second;
}

// Looks at the one-file JSON routes only. The map is sorted, so among several matches the path
// that sorts first wins. The text still names the table's port.
std::string WebRoutes::answerEndingIn(std::string_view pathEnd) const {
    for (const auto& [route, body] : bodies_) {
        if (route.ends_with(pathEnd)) {
            return body;
        }
    }
    return {};
}

// Bodies come sorted by route and then by field value, which settles which one a reader sees last.
std::vector<std::string> WebRoutes::choicesEndingIn(std::string_view pathEnd) const {
    std::vector<std::string> answers;
    for (const auto& [route, byQuery] : byQuery_) {
        if (route.ends_with(pathEnd)) {
            for (const auto& [value, body] : byQuery.bodies) {
                answers.push_back(body);
            }
        }
    }
    return answers;
}

void WebRoutes::serveOn(HttpPeer& peer, const Decorator& decorate) const {
    // Asked of the peer, since a requested port 0 becomes a real number only once it is bound.
    const int port = peer.port();
    for (const auto& [route, body] : bodies_) {
        // The port is replaced before `decorate` sees the text, so a handler built from it names
        // the right port too. Only these one-file routes are offered to `decorate`.
        const std::string answer = retargeted(body, port_, port);
        if (auto handler = decorate(route, answer)) {
            peer.route(route, std::move(*handler));
        } else {
            peer.reply(route, 200, answer, "application/json");
        }
    }
    for (const auto& [route, picture] : pictures_) {
        peer.reply(route, 200, picture, "image/png");
    }
    for (const auto& [route, byQuery] : byQuery_) {
        // A copy with the ports replaced, which the handler below captures by value.
        QueryRoute answers{byQuery.field, {}};
        for (const auto& [value, body] : byQuery.bodies) {
            answers.bodies[value] = retargeted(body, port_, port);
        }
        peer.route(route, [answers](const HttpPeerRequest& request) {
            std::string value = request.queryValue(answers.field);
            // The query goes first; the posted form is asked only when the query's value is
            // missing or empty.
            if (value.empty()) {
                value = request.formValue(answers.field);
            }
            const auto found = answers.bodies.find(value);
            // A value that has no file answers 404 although the route itself is known.
            if (found == answers.bodies.end()) {
                HttpPeerReply reply;
                reply.status = 404;
                return reply;
            }
            return jsonReply(found->second);
        });
    }
    for (const auto& [route, lists] : userLists_) {
        std::map<std::string, std::string> answers;
        for (const auto& [uid, body] : lists) {
            answers[uid] = retargeted(body, port_, port);
        }
        peer.route(route, [answers](const HttpPeerRequest& request) {
            // The whole "uids" text is the key. One that matches no uid gets an empty list, not a
            // 404.
            const auto found = answers.find(request.queryValue("uids"));
            return jsonReply(found != answers.end() ? found->second : kNoUsers);
        });
    }
}

std::size_t WebRoutes::routeCount() const {
    return bodies_.size() + pictures_.size() + byQuery_.size() + userLists_.size();
}

// Compares full paths, unlike the lookups by path end.
bool WebRoutes::knows(const std::string& path) const {
    return bodies_.count(path) > 0 || pictures_.count(path) > 0 || byQuery_.count(path) > 0 ||
           userLists_.count(path) > 0;
}

// `shown` moves past each printed request, so with 3 shown and 5 received, the next call prints
// the last two.
void WebRoutes::logRequests(const HttpPeer& peer, std::size_t& shown) const {
    const auto requests = peer.requests();
    for (; shown < requests.size(); ++shown) {
        const auto& request = requests[shown];
        // The 404 mark tells only that the path is in no map; a known route that found no file for
        // its field value is not marked.
        std::cout << "web-services: " << request.method << " " << request.path
                  << (knows(request.path) ? "" : " (no route: 404)") << std::endl;
    }
}

}  // namespace local_services
