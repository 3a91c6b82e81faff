#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace moduleMarvessaLobby {

// The words of the payment assistant box by kind, and its small rules: who may dial the
// customer service, which number, and the exchange request's ticket.
class AssistantBoxText {
  public:
    // What the box's text depends on beside its parameter.
    struct Context {
        bool ios = false;
        // Distribution flag `helpForApplestore`.
        bool helpForAppStore = false;
        // `KDPluginManager.IAPType`.
        std::string iapType;
        // The customer-service public account of the store help text.
        std::string publicAccount;
    };

    // The three cheering lines of the waiting box.
    static constexpr std::size_t kPayingLines = 3;

    // The message of a kind; empty for a kind the box does not word.
    static std::string contentOf(const qor::Value& param, const Context& context);
    // The waiting box's line, picked by the generator.
    static std::string payingLine(std::mt19937& generator);
    // The kinds shown in the result form: question hidden, result button shown.
    static bool usesResultForm(std::int64_t kind);
    // A dial is possible outside iOS, without `checkapple`, on a carrier SIM (1 to 3).
    static bool canDial(bool ios, bool checkApple, std::int64_t simType);
    // The number to dial: the announced one, else the build's default.
    static std::string dialNumber(std::string_view servicePhone, std::string_view fallback);
    // The exchange request's ticket over the raw values.
    static std::string exchangeTicket(std::string_view uid, std::string_view packageName,
                                      std::string_view key);
};

}  // namespace moduleMarvessaLobby
