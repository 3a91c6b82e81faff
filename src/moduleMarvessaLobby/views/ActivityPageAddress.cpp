#include "moduleMarvessaLobby/views/ActivityPageAddress.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include "buildGlobals/config.h"
#include "platform/core/Log.h"
#include "qorFW/BaseFunctions/TextHelpers.h"

namespace moduleMarvessaLobby::activityPage {
namespace {

constexpr std::string_view kVersion = "20150129";
constexpr int kMaxPort = 65535;

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

int defaultPort(std::string_view scheme) {
    if (scheme == "https") {
        return 443;
    }
    return scheme == "http" ? 80 : 0;
}

bool validScheme(std::string_view scheme) {
    return !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme.front())) &&
           std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '+' || c == '-' || c == '.';
           });
}

std::optional<int> portOf(std::string_view text) {
    int port = 0;
    const auto [at, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (text.empty() || error != std::errc() || at != text.data() + text.size() || port < 1 ||
        port > kMaxPort) {
        return std::nullopt;
    }
    return port;
}

std::string textOf(const qor::Value& value) {
    return value.isNil() ? std::string() : value.toText();
}

}  // namespace

std::optional<Origin> originOf(std::string_view address) {
    if (address.find('\\') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t mark = address.find("://");
    if (mark == std::string_view::npos || !validScheme(address.substr(0, mark))) {
        return std::nullopt;
    }
    Origin origin;
    origin.scheme = lower(address.substr(0, mark));
    const std::string_view rest = address.substr(mark + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t colon = authority.find(':');
    origin.host = lower(authority.substr(0, colon));
    if (origin.host.empty()) {
        return std::nullopt;
    }
    if (colon == std::string_view::npos) {
        origin.port = defaultPort(origin.scheme);
        return origin;
    }
    const std::optional<int> port = portOf(authority.substr(colon + 1));
    if (!port) {
        return std::nullopt;
    }
    origin.port = *port;
    return origin;
}

bool ticketAllowed(std::string_view page, std::string_view activityBase,
                   const std::vector<std::string>& hosts) {
    const std::optional<Origin> target = originOf(page);
    if (!target) {
        return false;
    }
    const std::optional<Origin> base = originOf(activityBase);
    if (base && *base == *target) {
        return true;
    }
    if (target->scheme != "https") {
        return false;
    }
    if (hosts.empty()) {
        return base && base->host == target->host;
    }
    return std::any_of(hosts.begin(), hosts.end(),
                       [&target](const std::string& host) { return lower(host) == target->host; });
}

std::string address(const qor::Value& entry, const Player& player, std::string_view activityBase,
                    const std::vector<std::string>& hosts) {
    const std::string page = textOf(entry["gtUrt"]);
    const bool allowed = ticketAllowed(page, activityBase, hosts);
    if (!allowed && !player.ticket.empty()) {
        const std::optional<Origin> origin = originOf(page);
        platform::Log::info("activity page outside activityPageHosts, sent without the session: " +
                            (origin ? origin->host : std::string("(none)")));
    }
    const std::pair<std::string_view, std::string> fields[] = {
        {"huodongVersion", std::string(kVersion)},
        {"uid", player.accountId},
        {"gameid", std::to_string(app::MAIN_GAME_ID)},
        {"sign", textOf(entry["sign"])},
        {"pn", player.packageName},
        {"platformType", player.platformName},
        {"ticket", allowed ? player.ticket : std::string()},
        {"canCommit", player.loggedIn ? "true" : "false"},
    };
    std::string out = page + "?";
    for (const auto& [name, value] : fields) {
        if (out.back() != '?') {
            out += '&';
        }
        out += std::string(name) + "=" + qorFW::percentEncode(value);
    }
    return out;
}

}  // namespace moduleMarvessaLobby::activityPage
