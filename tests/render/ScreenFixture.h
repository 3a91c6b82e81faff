#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Value.h"
#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/SoftwareRenderer.h"
#include "support/LogCapture.h"
#include "support/RecordingPluginProxy.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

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
    // The open popup of that name; nullptr when none is open.
    static std::shared_ptr<qorFW::BasePage> popup(const std::string& pageName);
    void frames(int count = 1);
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
