#include "qorFW/ModuleLaunch.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "buildGlobals/config.h"
#include "platform/storage/Files.h"
#include "qorFW/AudioManager.h"
#include "qorFW/BaseFunctions/Logging.h"
#include "qorFW/BaseFunctions/MessageBoxes.h"
#include "qorFW/BaseFunctions/Orientation.h"
#include "qorFW/BaseFunctions/WebPost.h"
#include "qorFW/BaseGameLogic.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/LobbyLogicInterface.h"
#include "qorFW/LogEventDefine.h"
#include "qorFW/ModuleRegistry.h"
#include "qorFW/PacketDefine.h"
#include "qorFW/SafePathNames.h"
#include "qorFW/SocketWrapper.h"
#include "qorFW/init.h"

namespace qorFW {
namespace {

constexpr int kGrades = 6;
constexpr double kDefaultNeed = 1000;

double priceOf(const qor::Value& box) {
    return box["price"].toNumber().asNumber();
}

double coinsOf(const qor::Value& box) {
    return box["hasMoneyInPackage"].toNumber().asNumber();
}

std::vector<qor::Value> sortedByPrice(const qor::Value& boxes) {
    std::vector<qor::Value> sorted;
    for (std::int64_t i = 1; i <= boxes.length(); ++i) {
        sorted.push_back(boxes[i]);
    }
    std::stable_sort(sorted.begin(), sorted.end(), [](const qor::Value& a, const qor::Value& b) {
        return priceOf(a) < priceOf(b);
    });
    return sorted;
}

qor::Value findBox(const std::vector<qor::Value>& boxes, const qor::Value& boxId) {
    const qor::Value wanted = boxId.toNumber();
    if (wanted.isNil() || wanted == qor::Value(0)) {
        return {};
    }
    for (const qor::Value& box : boxes) {
        if (box["boxid"].toNumber() == wanted) {
            return box;
        }
    }
    return {};
}

// The first box of a grade list that gives at least `need` coins.
qor::Value firstCovering(const qor::Value& list, double need) {
    for (std::int64_t i = 1; i <= list.length(); ++i) {
        if (coinsOf(list[i]) >= need) {
            return list[i];
        }
    }
    return {};
}

// The registered module of a name, checked as a safe name first.
bool isLaunchable(std::string_view moduleName) {
    if (!isSafePathComponent(moduleName)) {
        echoError("runModule: the module name \"%s\" is refused", std::string(moduleName));
        return false;
    }
    if (!ModuleRegistry::shared().has(moduleName)) {
        echoError("runModule: no game logic is registered for %s", std::string(moduleName));
        return false;
    }
    return true;
}

// Reads the module's schema file afresh and merges it into the message tables.
bool reloadModuleSchema(std::string_view moduleName) {
    const auto file = ModuleRegistry::shared().schemaFile(moduleName);
    const platform::Files& files = platform::Files::shared();
    const auto path = file ? files.fullPathFor(*file) : std::nullopt;
    const auto text = path ? files.readFile(*path) : std::nullopt;
    if (!text || !PacketDefine::shared().merge(*text)) {
        echoError("runModule: the message schema of %s cannot be read", std::string(moduleName));
        return false;
    }
    return true;
}

bool failLaunch(BaseLogic& controller) {
    qorMessageBox(kModuleLaunchFailedMsg, "提示",
                  std::exchange(controller.onLaunchFailureClosed, nullptr));
    return false;
}

// Ends the held game logic: its connection, its resource folder, its exit hook.
void dropGameLogic(BaseLogic& controller) {
    const std::shared_ptr<BaseGameLogic> held = controller.gameLogic;
    if (!held) {
        return;
    }
    if (held->gameSocket) {
        held->gameSocket->close();
        held->gameSocket = nullptr;
    }
    if (!held->resDir.empty()) {
        platform::Files::shared().removeSearchPath(held->resDir);
    }
    held->callOperation("onGameExit");
    controller.gameLogic = nullptr;
}

void logLaunch(BaseLogic& controller, const qor::Value& entry) {
    controller.addLogDdefine(logEventId("gamePlay"), "gameName", entry["gameName"]);
    if (const auto label = forestPartyEntryLabel(entry["game_id"].toNumber().asNumber())) {
        controller.addLogEvent(2, logEventId("forestParty"), qor::Value(*label));
    }
}

}  // namespace

int startGrade(double coins) {
    constexpr std::array<double, 5> kFloors = {7500000, 1500000, 750000, 450000, 150000};
    for (std::size_t i = 0; i < kFloors.size(); ++i) {
        if (coins > kFloors[i]) {
            return kGrades - static_cast<int>(i);
        }
    }
    return 1;
}

int priceGrade(double price) {
    constexpr std::array<double, kGrades> kCeilings = {10, 30, 50, 100, 500, 9999};
    for (std::size_t i = 0; i < kCeilings.size(); ++i) {
        if (price <= kCeilings[i]) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

BoxChoice recommendBox(const qor::Value& boxes, double coins, const qor::Value& lastBoxId,
                       const qor::Value& gameEntry) {
    BoxChoice choice;
    choice.gradeList = qor::Value::table();
    for (int grade = 1; grade <= kGrades; ++grade) {
        choice.gradeList[grade] = qor::Value::table();
    }
    const std::vector<qor::Value> sorted = sortedByPrice(boxes);
    if (sorted.empty()) {
        return choice;
    }
    const qor::Value lastBox = findBox(sorted, lastBoxId);
    for (const qor::Value& box : sorted) {
        const int grade = priceGrade(priceOf(box));
        if (grade > 0) {
            choice.gradeList[grade].value().push(box);
        }
    }
    const qor::Value initparam = gameEntry["initparam"];
    const double need =
        initparam.isTable() ? initparam["min_money_"].toNumber().asNumber() : kDefaultNeed;
    const qor::Value top = sorted.back();
    choice.box = top;
    if (coinsOf(top) > need) {
        for (int grade = startGrade(coins); grade <= kGrades; ++grade) {
            const qor::Value covering = firstCovering(choice.gradeList[grade], need);
            if (!covering.isNil()) {
                choice.box = covering;
                break;
            }
        }
    }
    if (lastBox.isTable() && priceOf(lastBox) >= priceOf(choice.box)) {
        choice.box = lastBox;
    }
    return choice;
}

void BaseLogic::selectBox(const qor::Value& gameEntry) {
    const auto lobby = lobbyLogic;
    if (!lobby || !lobby->paymentItemList.isTable() || lobby->paymentItemList.length() == 0) {
        return;
    }
    const qor::Value money = lobby->userData["ply_lobby_data_"]["money_"];
    const BoxChoice choice =
        recommendBox(lobby->paymentItemList, money.toNumber().asNumber(), lastBoxId, gameEntry);
    gradeList = choice.gradeList;
    finalBox = choice.box;
}

bool BaseLogic::runModule(std::string_view moduleName, const qor::Value& gameEntry,
                          const qor::Value& launchRecord) {
    if (!app::MINIGAME_IN_DEVELOP) {
        selectBox(gameEntry);
    }
    if (gameEntry["enterType"] == qor::Value("privateRoom")) {
        return startSiRenPaiJuGameLogic(launchRecord, gameEntry);
    }
    if (!isLaunchable(moduleName) || !reloadModuleSchema(moduleName)) {
        return failLaunch(*this);
    }
    if (!gameLogic || currentGame != moduleName) {
        const auto made = ModuleRegistry::shared().createGameLogic(moduleName);
        if (!made) {
            return failLaunch(*this);
        }
        gameLogic = made;
        currentGame = std::string(moduleName);
    }
    const std::shared_ptr<BaseGameLogic> logic = gameLogic;
    logic->setGameConfig(gameEntry);
    const qor::Value orientation = gameEntry["orientation"].toNumber();
    if (orientation == qor::Value(0)) {
        setDisplayOrientation(platform::Orientation::Landscape);
    }
    if (qor::baseAudio) {
        qor::baseAudio->stopMusic();
    }
    logic->run(static_cast<int>(orientation.asInteger(1)));
    logLaunch(*this, gameEntry);
    if (const auto lobby = lobbyLogic) {
        lobby->dispatchLogicEvent(qor::Value::record(
            {{"name", "MSG_hide_loadingscene_backbtn"},
             {"message", qor::Value::record({{"gameModule", gameEntry["gameModule"]}})}}));
    }
    return true;
}

bool BaseLogic::startSiRenPaiJuGameLogic(const qor::Value& launchRecord,
                                         const qor::Value& gameEntry) {
    dropGameLogic(*this);
    const std::string moduleName = launchRecord["gameModule"].toText();
    const auto logic =
        isLaunchable(moduleName) ? ModuleRegistry::shared().createGameLogic(moduleName) : nullptr;
    if (!logic) {
        return failLaunch(*this);
    }
    gameLogic = logic;
    const std::string resDir = gameEntry["resDir"].toText();
    if (!resDir.empty()) {
        platform::Files::shared().addSearchPath(resDir);
    }
    currentGame = moduleName;
    if (lobbyLogic && lobbyLogic->closeGameErr == 1) {
        logic->reconnect = 1;
    }
    currentState = stateInMiniGame;
    logic->curSocketConfigList = launchRecord;
    if (const auto hook = std::exchange(onSiRenPaiJuLogicMade, nullptr)) {
        hook(logic);
    }
    logic->startSocket(launchRecord["SocketConfig"]);
    return true;
}

void BaseLogic::HTTPRequest(const std::string& url, const qor::Value& params,
                            std::function<void(const qor::Value& reply)> callback) {
    HTTPPostRequest(url, params, std::move(callback));
}

}  // namespace qorFW
