#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/SoftwareRenderer.h"
#include "support/LogCapture.h"
#include "support/RecordingPluginProxy.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace platform {
class Image;
class Node;
}  // namespace platform

namespace qorFW {
class BasePage;
}

namespace moduleMarvessaLobby {
class LobbyLogic;
}

namespace render_test {

// The lobby's real screens, opened through the lobby logic as the client opens them, over the
// base resources (layout documents, no pictures), measured and drawn with the CJK font, on a
// virtual clock and a fresh writable folder (a first start).
class ScreenTest : public ::testing::Test {
  protected:
    ScreenTest();
    ~ScreenTest() override;

    moduleMarvessaLobby::LobbyLogic& lobby();
    // A player record as the lobby server sends it: the guid, the nickname and the coins.
    static qor::Value playerRecord(std::int64_t coins = 1234567);
    // The lobby of a logged-in player, its header filled from the player record as the lobby
    // fills it.
    void openLobby(const qor::Value& player = playerRecord());
    // The open popup of that name; nullptr when none is open.
    static std::shared_ptr<qorFW::BasePage> popup(const std::string& pageName);
    // Frames of a tenth of a second until the popup is open, then a second for its entrance.
    bool waitForPopup(const std::string& pageName);
    // A touch down and up at the middle of the node.
    static void tap(const platform::Node& node);
    void frames(int count = 1);
    // The last frame, as the window shows it.
    const platform::Image& screen() const;
    // The stored picture of a screen.
    static std::string golden(const std::string& name);

    testing_support::TestClock clock_;
    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
    testing_support::RecordingPluginProxy::Installed proxy_;
    std::shared_ptr<platform::FreeTypeTextMetrics> glyphs_;
    std::shared_ptr<platform::SoftwareRenderer> renderer_;
};

}  // namespace render_test
