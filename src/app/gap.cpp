/*
 * Plays the native plugin proxy on the desktop by scheduling canned results. The request methods
 * build a result record and pass it on with a delay, so the caller gets its answer after its own
 * call has returned. A payment also schedules a web request to the mall, and the clipboard call
 * opens a popup whose owner object closes it from a timer. The timers set here hold weak pointers,
 * so they do nothing once the controller or view they aim at is gone.
 */
#include "app/gap.h"

#include <memory>
#include <string>

#include "app/DesktopResults.h"
#include "app/DesktopSamples.h"
#include "buildGlobals/config.h"
#include "platform/core/Log.h"
#include "platform/time/Scheduler.h"
#include "qorFW/BaseFunctions/TextHelpers.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/LayoutOwner.h"
#include "qorFW/SceneManager.h"
#include "qorFW/init.h"

namespace app {
namespace {

constexpr std::string_view kClipboardLayout = "interfaces/LobbyCommonPopupSmall.ccbi";
constexpr double kClipboardSeconds = 3.0;
constexpr double kPayDelay = 6.0;

// The owner of the small clipboard popup: once the layout's label is bound, the pop box closes
// itself 3 s later, unless another pop box has taken its place by then.
class ClipboardPopBox final : public qorFW::LayoutOwner {
  public:
    explicit ClipboardPopBox(std::weak_ptr<qorFW::BaseView> view) : view_(std::move(view)) {}

    void onAssignVars() override {
        // Without the label no timer starts, so the closing time counts from the call in which the
        // label is present.
        if (!hasMember("lbl_desc")) {
            return;
        }
        platform::Scheduler::shared().scheduleOnce(
            [self = weakSelf<ClipboardPopBox>(), view = view_](double) {
                const auto owner = self.lock();
                const auto target = view.lock();
                if (owner && target && target->currentPopBox() == owner) {
                    target->closePopBox();
                }
            },
            kClipboardSeconds);
    }

  private:
    // Weak, because the view can hold this object as its current pop box; a shared pointer back
    // would keep both alive.
    std::weak_ptr<qorFW::BaseView> view_;
};

// Null when the controller, its scene manager or the current page is absent, so the caller has to
// check the result.
std::shared_ptr<qorFW::BaseView> currentView() {
    if (!gBaseLogic || !gBaseLogic->sceneManager) {
        return nullptr;
    }
    const auto page = gBaseLogic->sceneManager->currentPage;
    return page ? page->view : nullptr;
}

// On a phone the payment provider tells the mall of a paid order, and the lobby server pushes the
// player's new coins; the desktop has no provider, so the substitute tells the mall itself, at
// the moment it hands on the payment's result. Nothing goes out when no address is set.
void reportPaidOrderLater(const qor::Value& order) {
    // The address is read when the payment is ordered, but the player's id only when the timer
    // fires, from the controller that made the order.
    const std::string address = DESKTOP_PAID_ORDER_URL();
    if (address.empty()) {
        return;
    }
    std::weak_ptr<qorFW::BaseLogic> target = gBaseLogic;
    platform::Scheduler::shared().scheduleOnce(
        [target = std::move(target), address, order](double) {
            const auto controller = target.lock();
            if (!controller) {
                return;
            }
            const qor::Value boxId = order["boxId"];
            // The query is appended with its own question mark, so the configured address must not
            // carry one. An order for box 8319 yields "?pid=...&boxid=8319&serialno=..." after the
            // address.
            const std::string url =
                qorFW::supplant(address + "?pid={pid}&boxid={boxid}&serialno={serialno}",
                                {"pid", "boxid", "serialno"},
                                qor::Value::record({{"pid", controller->ply_guid_},
                                                    {"boxid", boxId.toText()},
                                                    {"serialno", order["serialno"].toText()}}));
            controller->HTTPGetdata(url, 0, [boxId](const qor::Value& reply) {
                // Any "ret" other than 0 counts as a refusal. It is only logged: the success that
                // pay() scheduled is separate and is not taken back.
                if (reply["ret"].toNumber() != qor::Value(0)) {
                    platform::Log::error(
                        "desktop pay substitute: the mall did not take the paid "
                        "order of box " +
                        boxId.toText());
                }
            });
        },
        kPayDelay);
}

}  // namespace

std::int64_t C_VERSION = 0;

// Making the object changes two globals as a side effect; a later
// resetStage(StageReset::Everything) puts C_VERSION back to 0.
gap::gap() {
    C_VERSION = 1393516800;
    CONFIG_USE_SOUND = true;
}

void gap::setPluginConfig(const qor::Value&) {
    platform::Log::info("Load KD Plugin config");
}

bool gap::loadPlugin(std::string_view name, int) {
    platform::Log::info("Load KD Plugin:" + std::string(name));
    return true;
}

void gap::login(std::string_view) {
    handToControllerLater(DesktopResult::Session,
                          qor::Value::record({{"SessionResultCode", 0},
                                              {"msg", "登录成功"},
                                              {"sessionInfo", sampleSessionInfo(0, false)}}),
                          2.0);
}

void gap::userItemsLogin(const Dictionary& items) {
    answerItemsLoginLater(items, sampleSessionInfo(0, false));
}

void gap::pay(const Order& order) {
    const qor::Value record = orderRecord(order);
    // Both timers are set within this call and with the same delay, the mall report first, and
    // both work from the same order record.
    reportPaidOrderLater(record);
    handToControllerLater(
        DesktopResult::Pay,
        qor::Value::record({{"PayResultCode", 0}, {"msg", "支付成功"}, {"payInfo", record}}),
        kPayDelay);
}

void gap::paySMS(const Order&) {
    handToControllerLater(
        DesktopResult::Pay,
        qor::Value::record(
            {{"PayResultCode", 7}, {"msg", "支付成功"}, {"payInfo", sampleOrderFields(-1, 8319)}}),
        kPayDelay);
}

void gap::shareWithItems(const Dictionary&) {
    handToControllerLater(DesktopResult::Share,
                          qor::Value::record({{"ShareResultCode", 0},
                                              {"msg", "登录成功"},
                                              {"shareResultInfo", qor::Value::table()}}),
                          2.0);
}

void gap::initHeadFace() {
    // The folder belongs to the controller, so before one exists the address is empty; the result
    // still goes out with code 0.
    const std::string url = gBaseLogic ? samplePickedPicture(gBaseLogic->DownloadPath) : "";
    handToControllerLater(
        DesktopResult::HeadImage,
        qor::Value::record({{"PlatformResultCode", 0}, {"msg", "成功"}, {"url", url}}), 1.0);
}

void gap::copyToClipboard(std::string_view) {
    const auto view = currentView();
    if (!view) {
        platform::Log::error("copyToClipboard: no page to show the notice on");
        return;
    }
    view->showPopBoxCCB(kClipboardLayout, std::make_shared<ClipboardPopBox>(view), false);
}

}  // namespace app
