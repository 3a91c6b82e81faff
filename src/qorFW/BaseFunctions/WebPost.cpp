#include "qorFW/BaseFunctions/WebPost.h"

#include <utility>

#include "buildGlobals/config.h"
#include "platform/core/Json.h"
#include "platform/net/Http.h"
#include "qorFW/BaseFunctions/Logging.h"

namespace qorFW {
namespace {

constexpr double kTimeoutSeconds = 20.0;
constexpr long kStatusOk = 200;

platform::HttpFields formOf(const qor::Value& params) {
    platform::HttpFields fields;
    for (const auto& [key, value] : params.entries()) {
        fields.emplace_back(textForm(key), textForm(value));
    }
    return fields;
}

// The reply a completed request hands its callback: nil unless 200 with a JSON body.
qor::Value replyOf(const std::string& url, const qor::Value& params,
                   const platform::HttpResult& result) {
    echoVerb("request %s returns %d", url, result.status);
    if (result.status != kStatusOk) {
        return {};
    }
    if (app::DEBUG >= 3) {
        printx("----HTTP getResponseString---- data for:" + url);
        var_dump(params);
        printx("----HTTP getResponseString response----");
        var_dump(qor::Value(result.body));
        printx("----HTTP getResponseString---end");
    }
    const qor::JsonRead json = qor::fromJson(result.body);
    return json.ok ? json.value : qor::Value();
}

}  // namespace

void HTTPPostRequest(const std::string& url, const qor::Value& params, HTTPPostCallback callback,
                     std::optional<std::weak_ptr<const void>> owner) {
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url = url;
    request.form = formOf(params);
    request.timeout = kTimeoutSeconds;
    request.owner = std::move(owner);
    request.onComplete = [url, params,
                          callback = std::move(callback)](const platform::HttpResult& result) {
        qor::Value reply;
        if (result.outcome == platform::HttpOutcome::Completed) {
            reply = replyOf(url, params, result);
        } else {
            // The log sink masks the address's secret parameters.
            echoInfo("HTTP ERROR %s %s %s %s", url,
                     std::string(platform::outcomeName(result.outcome)), result.errorCode,
                     result.message);
        }
        if (callback) {
            callback(reply);
        }
    };
    platform::Http::shared().send(std::move(request));
}

}  // namespace qorFW
