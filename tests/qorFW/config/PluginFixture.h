/*
 * Gives the plugin tests a fresh client and the means to write its property lists. The free
 * functions build plist text from ordered key and text pairs, and the fixture writes it into a
 * temporary resource folder that the file search knows. A test writes its lists first, then makes
 * a manager, then loads, because the manager reads the files at load time. Device, distribution
 * flags and build values are shared by the whole process, so they are reset both before and after
 * each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "buildGlobals/config.h"
#include "buildGlobals/distribution.h"
#include "platform/device/Device.h"
#include "platform/storage/Files.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/LogEventDefine.h"
#include "support/LogCapture.h"
#include "support/RecordingPluginProxy.h"
#include "support/TestClock.h"
#include "support/WritableFolder.h"

namespace config_tests {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Goes through the text once, so the ampersand of an inserted entity is not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c". Quotes stay as they are, since the result is used as element content and
// never inside an attribute.
inline std::string escapeXml(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Keeps the order of the fields and writes each value as a string element, so a manager reads even
// numbers such as a mid as text.
inline std::string dictXml(const Fields& fields) {
    std::string xml = "<dict>";
    for (const auto& [key, text] : fields) {
        xml += "<key>" + escapeXml(key) + "</key><string>" + escapeXml(text) + "</string>";
    }
    return xml + "</dict>";
}

// Inserts the body unescaped; callers pass finished markup.
inline std::string plistXml(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>\n";
}

// config.plist with the given "config" dictionary.
inline std::string configPlist(const Fields& config) {
    return plistXml("<dict><key>config</key>" + dictXml(config) + "</dict>");
}

// A plugin list: the package name and one dictionary per plugin.
inline std::string pluginList(const std::string& packetName, const std::vector<Fields>& plugins) {
    std::string entries;
    for (const auto& plugin : plugins) {
        // The array keeps the order given. Tests depend on it, because the last pay or SMS plugin
        // listed can become the current one.
        entries += dictXml(plugin);
    }
    return plistXml("<dict><key>game</key><array>" + dictXml({{"PacketName", packetName}}) +
                    "</array><key>plugins</key><array>" + entries + "</array></dict>");
}

// A fresh client for each test: virtual clock, writable folder with a resource folder of its own
// on the search path, the recording proxy, the desktop platform, build values and flags.
class PluginFixture : public ::testing::Test {
  protected:
    // The resource path is derived from folder_, which therefore has to be declared before
    // resources_: members are initialised in declaration order.
    PluginFixture() : resources_(folder_.file("res")) {
        platform::Files::shared().makeFolder(resources_);
        platform::Files::shared().addSearchPath(resources_);
        platform::Device::shared().reset();
        app::resetDistribution();
        app::loadConfig();
        qorFW::loadLogEventDefine();
    }
    ~PluginFixture() override {
        platform::Device::shared().reset();
        app::resetDistribution();
        app::loadConfig();
    }

    void writeResource(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before a manager reads it. Writing a name again replaces the earlier file.
        std::ofstream(resources_ + "/" + name) << text;
    }

    // A manager made as its controller makes it.
    std::shared_ptr<qorFW::KDPluginManager> makeManager() {
        // The constructor already asks the proxy for its version and sets the environment; those
        // calls are cleared here. The controller is not given the manager, so a test that needs
        // that link sets it itself.
        auto manager = std::make_shared<qorFW::KDPluginManager>(controller_);
        proxy_->clear();
        return manager;
    }

    testing_support::TestClock clock_;
    testing_support::WritableFolder folder_;
    testing_support::LogCapture log_;
    testing_support::RecordingPluginProxy::Installed proxy_;
    std::string resources_;
    std::shared_ptr<qorFW::BaseLogic> controller_ = std::make_shared<qorFW::BaseLogic>();
};

}  // namespace config_tests
