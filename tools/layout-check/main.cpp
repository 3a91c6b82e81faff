// layout-check <resource folder>: checks every layout document of the search folders inside
// the resource folder (res/baseRes, res/pluginRes...). Prints each problem and exits with 1
// when there is one.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/layout/LayoutChecker.h"
#include "platform/render/FreeTypeTextMetrics.h"
#include "platform/render/TextMetrics.h"
#include "platform/storage/Files.h"

namespace {

std::vector<std::string> searchFoldersIn(const std::filesystem::path& root) {
    std::vector<std::string> folders;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root, ec)) {
        if (entry.is_directory(ec)) {
            folders.push_back(entry.path().string());
        }
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: layout-check <resource folder>\n";
        return 2;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(argv[1], ec)) {
        std::cerr << "layout-check: " << argv[1] << " is not a folder\n";
        return 2;
    }
    platform::Log::setConsoleEnabled(false);
    // Texts are measured with the font the client draws them in.
    auto font =
        platform::FreeTypeTextMetrics::open(platform::FreeTypeTextMetrics::defaultFontPath());
    if (!font) {
        std::cerr << "layout-check: no CJK font to measure the texts with (tools/setup.sh)\n";
        return 2;
    }
    platform::TextMetrics::install(font);
    const auto folders = searchFoldersIn(argv[1]);
    // Nodes are built as the client builds them: their images come through its search folders.
    for (const auto& folder : folders) {
        platform::Files::shared().addSearchPath(folder);
    }
    const platform::LayoutChecker checker(folders);
    const platform::LayoutCheckReport report = checker.checkAll();
    for (const auto& problem : report.problems) {
        std::cout << problem << "\n";
    }
    std::cout << "layout-check: " << report.documents << " documents, " << report.problems.size()
              << " problems\n";
    return report.ok() ? 0 : 1;
}
