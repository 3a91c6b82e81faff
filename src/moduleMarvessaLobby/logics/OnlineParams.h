#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace platform {
struct HttpResult;
}

namespace qorFW {
class KDPluginManager;
}

namespace moduleMarvessaLobby {

// What the lobby takes over from a handled record of online parameters.
struct OnlineParamOutcome {
    // The record was written for this app version and its keys were applied.
    bool applied = false;
    // The pay plugins were narrowed: the pay-method list and the shop lists must be built again.
    bool payNarrowed = false;
    // `mainPushGameID` as the record gave it; nil when the record had none.
    qor::Value mainPushGameID;
    // The flag ChessLobby holds a number: the room lists are dropped.
    bool emptyRooms = false;
    // Review mode: the centre room's game becomes 13.
    bool reviewCentre = false;
};

// The online parameters of the app's package: a record kept on the web service that switches
// distribution flags on or off and narrows the pay plugins, applied once per run and only when
// its `ver_code` is the running app's version code. Made with std::make_shared; every method
// runs on the main thread and may be called from inside a callback.
class OnlineParams : public std::enable_shared_from_this<OnlineParams> {
  public:
    using Done = std::function<void(const OnlineParamOutcome&)>;

    OnlineParams(std::shared_ptr<qorFW::KDPluginManager> plugins, std::string packageName);

    // True once a record was handled; false while the request is out.
    bool isGetOnlineParam = false;

    // Applies the record the update check left (`fromUpdateCheck`), or, when it left none,
    // fetches the package's record from GETFUNCTIONSTATUS and applies that; a failed request
    // counts as an empty record. `done` runs after the record was applied, at once or on the
    // reply's frame; not when this object went first.
    void getFunctionStatus(const qor::Value& fromUpdateCheck, Done done);
    // Applies a record to the flags and pay plugins.
    OnlineParamOutcome analyseOnlineParam(const qor::Value& params);
    // After a narrowing: a stored pay method that the new list no longer offers is replaced by
    // the list's first entry.
    static void keepUserPayMid(const qor::Value& payList);
    // The event {name, message} that a plugin-asset check report (a JSON text with `e`, `p`,
    // `data` and `type`) raises for the screens, with `plugin` named in it; nil for a report
    // that raises none.
    static qor::Value pluginAssetEvent(std::string_view report, const qor::Value& plugin);

  private:
    void takeReply(const platform::HttpResult& result, const Done& done);
    bool versionMatches(const qor::Value& params) const;
    void applyKeys(const qor::Value& params, OnlineParamOutcome& outcome);
    bool narrowPayPlugins(const qor::Value& params);
    void keepOnlyPayPlugin(const std::string& plugin);
    void removePayPlugins(const qor::Value& names);
    void applyAfterwards(OnlineParamOutcome& outcome) const;

    std::shared_ptr<qorFW::KDPluginManager> plugins_;
    std::string packageName_;
};

}  // namespace moduleMarvessaLobby
