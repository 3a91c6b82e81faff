// The avatar choice as the personal card's avatar button opens it, against the face service of
// the web peer and the desktop avatar picker.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "moduleMarvessaLobby/logics/LobbyLogic.h"
#include "moduleMarvessaLobby/logics/LobbyLogicSupport.h"
#include "moduleMarvessaLobby/views/TouXiangGengXinLayer.h"
#include "platform/core/Crypto.h"
#include "platform/input/TouchDispatcher.h"
#include "platform/render/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/scene/Director.h"
#include "platform/scene/RenderTexture.h"
#include "platform/scene/Sprite.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/BasePage.h"
#include "qorFW/BaseView.h"
#include "qorFW/init.h"
#include "scenario/ScenarioFixture.h"

namespace scenario_tests {
namespace {

using moduleMarvessaLobby::TuoXiangGengXinLayer;

constexpr const char* kListPath = "/official/web/get/face/all";
constexpr const char* kSetPath = "/official/web/get/face/url";
// This is the page name that popup() looks up; the view class behind it is spelled differently,
// TuoXiangGengXinLayer, so the two are not interchangeable.
constexpr const char* kPage = "TouXiangGengXinLayer";

// Reads one of the PNG files the web peer serves, from tools/web-services beside the resource
// root. The bytes are read in binary mode, so they arrive unchanged. A file that cannot be opened
// gives an empty string and no error here.
std::string facePicture(int face) {
    const auto path = std::filesystem::path(QOR_RESOURCE_ROOT).parent_path() / "tools" /
                      "web-services" / ("face_" + std::to_string(face) + ".png");
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AvatarChoice : public ScenarioTest {
  protected:
    // Leaves every test in the lobby with face 5 in the header. The replies are registered before
    // start(), so they are in place for whatever the client asks first.
    void SetUp() override {
        for (int face = 1; face <= 5; ++face) {
            web_.reply("/faces/" + std::to_string(face) + ".png", 200, facePicture(face),
                       "image/png");
        }
        serveFaces({"1", "2", "3", "4", "5"});
        // The reply names face 3 whichever face was sent, so a test that confirms another choice
        // has to register its own reply.
        web_.reply(kSetPath, 200, R"({"ret":0,"faceUrl":")" + face(3) + R"("})",
                   "application/json");
        start({});
        ASSERT_TRUE(waitFor([this] { return inLobby() && currentPageName() == "LobbyScene"; },
                            "the lobby"));
        // The player's face at opening, shown in the header.
        lobby().face = face(5);
        // The event goes out after the field is set, so a handler that reads the face finds the
        // new address. The wait below makes face 5 the known starting point that later checks
        // compare with.
        lobby().dispatchLogicEvent("MSG_Socket_pt_lc_send_user_data_change_not", Value());
        ASSERT_TRUE(waitFor([this] { return headerPicture() == downloaded(face(5)); }, "face"));
    }

    std::string face(int n) const { return web_.url("/faces/" + std::to_string(n) + ".png"); }
    // Gives the local path of a downloaded picture: the hex MD5 of the whole address plus ".png"
    // under the download folder. Views report this path as their picture name, while lobby().face
    // holds the web address, so the two are compared with different values.
    static std::string downloaded(const std::string& address) {
        return gBaseLogic->DownloadPath + platform::crypto::md5Hex(address) + ".png";
    }
    // Builds the list as a JSON record from key to address. The address follows the place in the
    // vector and not the key: {"1", "2", "4"} serves face 3 under the key "4".
    void serveFaces(const std::vector<std::string>& keys) {
        std::string body = "{";
        for (std::size_t i = 0; i < keys.size(); ++i) {
            body +=
                (i ? "," : "") + ("\"" + keys[i] + "\":\"" + face(static_cast<int>(i) + 1)) + "\"";
        }
        web_.reply(kListPath, 200, body + "}", "application/json");
    }
    // Opens the popup and waits until its faces can be chosen. Pass false when the list is failing
    // or held back, because enblieclick is then not waited for. The result is null if the popup
    // never appears, so callers assert it first.
    std::shared_ptr<TuoXiangGengXinLayer> open(bool waitForList = true) {
        lobby().showTouXiangGengXin();
        if (!waitFor([this] { return popup(kPage) != nullptr; }, kPage)) {
            return nullptr;
        }
        auto view = std::dynamic_pointer_cast<TuoXiangGengXinLayer>(popup(kPage)->view);
        if (waitForList) {
            // The check is an EXPECT because ASSERT cannot be used in a function that returns a
            // value; the view is handed back even when the faces did not come.
            EXPECT_TRUE(waitFor([view] { return view->enblieclick; }, "the faces"));
        }
        run(0.5);
        return view;
    }
    bool closed() {
        return waitFor([this] { return popup(kPage) == nullptr; }, "the closing");
    }
    // Gives an empty name when the header has no photo sprite, so a waiting condition simply stays
    // false until there is one.
    std::string headerPicture() const {
        const auto photo = lobby().lobbyScene->view->memberAs<platform::Sprite>("sptPhoto");
        return photo ? photo->pictureName() : std::string();
    }
    // Positions count from 1. A position without an item gives null, which tests assert before
    // they dereference the button.
    std::shared_ptr<platform::Node> photoButton(const TuoXiangGengXinLayer& view, int position) {
        const auto item = view.item(position);
        return item ? item->childByName("btnPhoto") : nullptr;
    }
    bool messageShown(const char* text) const {
        const auto shown = popup("LobbyCommonPopupLayer");
        return shown && treeHasText(*shown->view->rootNode, text);
    }
    // Also usable when no message is up: nothing is pressed and the wait is met at once. The
    // picker test relies on this for the code that shows no message.
    void dismissMessage() {
        if (const auto shown = popup("LobbyCommonPopupLayer")) {
            shown->view->call("onPressConfirm");
        }
        waitFor([this] { return popup("LobbyCommonPopupLayer") == nullptr; }, "the message");
    }
    // The peer's record grows through the whole test, so a loop that sends one request per round
    // must count from the number it had before.
    std::vector<testing_support::HttpPeerRequest> requestsTo(const std::string& path) const {
        std::vector<testing_support::HttpPeerRequest> found;
        for (const auto& request : web_.requests()) {
            if (request.path == path) {
                found.push_back(request);
            }
        }
        return found;
    }
    // Presses the node's centre, moves in two equal steps and releases, all in world coordinates.
    // With dx 11 the moves end 5.5 and then 11 to the right of the press.
    static void drag(const platform::Node& node, double dx) {
        const auto centre =
            node.convertToWorldSpace({node.contentSize().width / 2, node.contentSize().height / 2});
        auto& touches = platform::Director::shared().touchDispatcher();
        touches.touchBegan(centre);
        touches.touchMoved({centre.x + dx / 2, centre.y});
        touches.touchMoved({centre.x + dx, centre.y});
        touches.touchEnded({centre.x + dx, centre.y});
    }
};

TEST_F(AvatarChoice, TheListShowsThePositionsUpToTheFirstMissingOne) {
    struct Case {
        std::vector<std::string> keys;
        int shown;
    };
    // The gap after "2" ends the second list at two items although "4" is served. The lone key
    // "12" yields one item at position 1, while "face" and "0" yield none.
    const Case cases[] = {
        {{"1", "2", "3", "4", "5"}, 5}, {{"1", "2", "4"}, 2}, {{"12"}, 1}, {{"face", "0"}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        serveFaces(c.keys);
        const auto view = open();
        ASSERT_TRUE(view);
        for (int position = 1; position <= c.shown; ++position) {
            ASSERT_TRUE(photoButton(*view, position)) << position;
            EXPECT_EQ(photoButton(*view, position)->tag(), position);
        }
        // The item after the last expected one must be absent, which proves that the list ends
        // there and not merely that it is long enough.
        EXPECT_FALSE(view->item(c.shown + 1));
        view->call("onPressBack");
        ASSERT_TRUE(closed());
        EXPECT_FALSE(lobby().TouXiangGengXinLayer);
    }
    // Four openings make four requests, so the list is asked for anew each time and not kept from
    // the opening before.
    EXPECT_EQ(requestsTo(kListPath).size(), 4u);
}

TEST_F(AvatarChoice, BothRequestsCarryTheAccountAndItsToken) {
    const auto view = open();
    ASSERT_TRUE(view);
    tap(*photoButton(*view, 3));
    view->call("onPressConfirm");
    ASSERT_TRUE(waitFor([this] { return !requestsTo(kSetPath).empty(); }, "the set request"));
    const std::string uid = moduleMarvessaLobby::lobbySupport::accountId();
    ASSERT_FALSE(uid.empty());
    // The token is the hex MD5 of the account and a fixed key joined like a query string. It
    // depends on nothing else, so both requests carry the same value.
    const std::string token = platform::crypto::md5Hex("uid=" + uid + "&key=0f1e2d3c4b5a");
    const auto list = requestsTo(kListPath).front();
    const auto set = requestsTo(kSetPath).front();
    EXPECT_EQ(list.method, "POST");
    EXPECT_EQ(list.formValue("uid"), uid);
    EXPECT_EQ(list.formValue("token"), token);
    EXPECT_EQ(set.formValue("uid"), uid);
    EXPECT_EQ(set.formValue("token"), token);
    EXPECT_EQ(set.formValue("type"), "3");
}

TEST_F(AvatarChoice, TheSetReplyDecidesWhetherTheFaceChangesAndThePopupCloses) {
    struct Case {
        const char* name;
        int status;
        std::string body;
        bool applied;
        const char* message;
    };
    // A null message means that no popup may appear: only the refusal is told to the player. The
    // accepted case has to stay last, because it leaves the face at 3 while the others expect it
    // still at 5.
    const Case cases[] = {
        {"refused", 200, R"({"ret":1})", false, "更新头像失败！"},
        {"server error", 500, "", false, nullptr},
        {"not JSON", 200, "<html>", false, nullptr},
        {"set", 200, R"({"ret":0,"faceUrl":")" + face(3) + R"("})", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        web_.reply(kSetPath, c.status, c.body, "application/json");
        // Taken before the confirm, since earlier rounds have left their requests in the record:
        // the second round starts at 1 and waits for answer 2.
        const std::size_t sent = requestsTo(kSetPath).size();
        const auto view = open();
        ASSERT_TRUE(view);
        tap(*photoButton(*view, 3));
        view->call("onPressConfirm");
        ASSERT_TRUE(webAnswered(kSetPath, sent + 1));
        run(1);
        EXPECT_EQ(popup(kPage) == nullptr, c.applied);
        EXPECT_EQ(lobby().face, Value(c.applied ? face(3) : face(5)));
        const std::string header = downloaded(c.applied ? face(3) : face(5));
        EXPECT_TRUE(waitFor([&] { return headerPicture() == header; }, "the header"));
        EXPECT_EQ(popup("LobbyCommonPopupLayer") != nullptr, c.message != nullptr);
        if (c.message) {
            EXPECT_TRUE(messageShown(c.message));
            dismissMessage();
        }
        // A failed change leaves the popup open, so it is closed here before the next round opens
        // another.
        if (!c.applied) {
            view->call("onPressBack");
            ASSERT_TRUE(closed());
        }
    }
}

TEST_F(AvatarChoice, ATapChoosesButADragOrAPlaceholderDoesNot) {
    const auto view = open();
    ASSERT_TRUE(view);
    // A sideways move of 11 counts as a drag and chooses nothing, while the move of 8 below still
    // counts as a tap. The limit therefore lies between the two.
    drag(*photoButton(*view, 2), 11);
    run(1);
    EXPECT_EQ(view->selectAvatar, TuoXiangGengXinLayer::kNothingChosen);
    drag(*photoButton(*view, 1), 8);
    run(1);
    EXPECT_EQ(view->selectAvatar, 1);
    tap(*photoButton(*view, 2));
    EXPECT_EQ(view->selectAvatar, 2);
    EXPECT_TRUE(
        waitFor([&] { return view->previewPicture() == downloaded(face(2)); }, "the preview"));
    view->call("onPressBack");
    ASSERT_TRUE(closed());
    // Choosing only changes the preview. Leaving by Back keeps the lobby's face and sends no set
    // request.
    EXPECT_EQ(lobby().face, Value(face(5)));
    EXPECT_TRUE(requestsTo(kSetPath).empty());

    // With the list held back the popup shows placeholders: position 1 has a button, but a tap on
    // it must not become a choice.
    web_.silent(kListPath);
    const auto waiting = open(false);
    ASSERT_TRUE(waiting);
    ASSERT_TRUE(photoButton(*waiting, 1));
    tap(*photoButton(*waiting, 1));
    EXPECT_EQ(waiting->selectAvatar, TuoXiangGengXinLayer::kNothingChosen);
    web_.release();
}

TEST_F(AvatarChoice, APickedPictureShowsAtOnceBackRestoresItAndConfirmKeepsIt) {
    enum class Leave { Back, MaskTap, Confirm };
    for (const Leave leave : {Leave::Back, Leave::MaskTap, Leave::Confirm}) {
        const bool confirm = leave == Leave::Confirm;
        SCOPED_TRACE(static_cast<int>(leave));
        const auto view = open();
        ASSERT_TRUE(view);
        view->call("onPressUpload");
        // The picked picture is a local file, and its path is used directly as the face. No MD5
        // name is involved, unlike the faces from the web.
        const std::string picked = gBaseLogic->DownloadPath + "zhaocaimao.png";
        ASSERT_TRUE(waitFor([&] { return view->previewPicture() == picked; }, "the picture"));
        // Unlike a tapped face, a picked picture reaches the header and the lobby's face before
        // any confirm, so Back and the mask tap have to undo it.
        EXPECT_EQ(headerPicture(), picked);
        EXPECT_EQ(lobby().face, Value(picked));
        if (leave == Leave::MaskTap) {
            auto& touches = platform::Director::shared().touchDispatcher();
            touches.touchBegan({10, 10});
            touches.touchEnded({10, 10});
        } else {
            view->call(confirm ? "onPressConfirm" : "onPressBack");
        }
        ASSERT_TRUE(closed());
        EXPECT_EQ(lobby().face, Value(confirm ? picked : face(5)));
        ASSERT_TRUE(waitFor(
            [&] { return headerPicture() == (confirm ? picked : downloaded(face(5))); }, "header"));
        lobby().face = face(5);
    }
}

TEST_F(AvatarChoice, APickerFailureTellsThePlayerAndOtherCodesAreIgnored) {
    const auto view = open();
    ASSERT_TRUE(view);
    // Codes 1 and 3 bring the message and 7 brings none. The record carries an address each time,
    // and none of the codes may turn it into the player's face.
    for (const int code : {1, 3, 7}) {
        SCOPED_TRACE(code);
        gBaseLogic->onHeadImageResult(
            Value::record({{"PlatformResultCode", code}, {"url", face(1)}}));
        run(0.5);
        EXPECT_EQ(messageShown("更新头像失败"), code != 7);
        EXPECT_EQ(view->selectAvatar, TuoXiangGengXinLayer::kNothingChosen);
        EXPECT_EQ(lobby().face, Value(face(5)));
        dismissMessage();
    }
}

TEST_F(AvatarChoice, AFailedListIsToldAtOnceAndAgainAtTheCheck) {
    web_.reply(kListPath, 500, "", "application/json");
    const auto view = open(false);
    ASSERT_TRUE(view);
    ASSERT_TRUE(waitFor([this] { return messageShown("获取默认头像失败！"); }, "the message", 2));
    dismissMessage();
    // Two quiet seconds after the first message show that the second one comes from the later
    // check and not from the failed reply.
    run(2);
    EXPECT_FALSE(messageShown("获取默认头像失败！"));
    ASSERT_TRUE(waitFor([this] { return messageShown("获取默认头像失败！"); }, "the check", 4));
}

TEST_F(AvatarChoice, NoListByTheCheckIsToldEvenAfterTheClose) {
    web_.silent(kListPath);
    const auto view = open(false);
    ASSERT_TRUE(view);
    run(1.5);
    view->call("onPressBack");
    ASSERT_TRUE(closed());
    EXPECT_FALSE(messageShown("获取默认头像失败！"));
    // The check is not tied to the popup: it reports the missing list although the popup was
    // closed about 1.5 s after opening.
    ASSERT_TRUE(waitFor([this] { return messageShown("获取默认头像失败！"); }, "the check", 4));
    dismissMessage();
    ASSERT_TRUE(waitFor([this] { return web_.heldCount() == 1; }, "the held list"));
    web_.release();
    ASSERT_TRUE(webAnswered(kListPath));
    // The held reply arrives when the popup is long gone. It must neither open the popup again nor
    // bring a second message.
    run(2);
    EXPECT_FALSE(popup(kPage));
    EXPECT_FALSE(messageShown("获取默认头像失败！"));
}

TEST_F(AvatarChoice, WithAMaskPictureTheFacesAreCutByItAndDrawnAgainOnAChoice) {
    // The mask has to be on disk before the popup opens. It is fully opaque and 64 wide, the width
    // expected of the drawn texture below.
    const std::string folder = folder_.file("host") + "/images/TongYong";
    std::filesystem::create_directories(folder);
    platform::Image mask(64, 64);
    mask.fill({255, 255, 255, 255});
    ASSERT_TRUE(platform::writePng(mask, folder + "/pi_avatar_mask.png"));
    const auto view = open();
    ASSERT_TRUE(view);
    const auto preview = view->member("nodeAvatar");
    ASSERT_EQ(preview->children().size(), 1u);
    const auto texture = std::dynamic_pointer_cast<platform::RenderTexture>(preview->children()[0]);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->contentSize().width, 64);
    EXPECT_EQ(view->previewPicture(), downloaded(face(5)));
    for (const int position : {2, 3}) {
        tap(*photoButton(*view, position));
        EXPECT_EQ(view->selectAvatar, position);
        EXPECT_TRUE(waitFor([&] { return view->previewPicture() == downloaded(face(position)); },
                            "the preview"));
    }
    // Each choice replaces the drawn texture; a second child would mean that the old picture stays
    // under the new one.
    EXPECT_EQ(preview->children().size(), 1u);
}

}  // namespace
}  // namespace scenario_tests
