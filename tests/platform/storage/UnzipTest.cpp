/*
 * Checks that Files::unzip unpacks an archive into the writable folder and writes nowhere else.
 * Each test builds an archive in a folder outside, unpacks it into a deep target path and compares
 * directory listings of both places. The refusals cover entries that climb out, absolute paths,
 * links and devices, links already on disk, and targets outside the writable folder. An archive
 * with one bad entry must be refused before even its good entries are written.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WritableFolder.h"
#include "support/ZipBuilder.h"

using platform::Files;
using testing_support::ZipBuilder;
namespace fs = std::filesystem;

namespace {

// Every path below `root`, relative to it.
std::vector<std::string> listing(const std::string& root) {
    // The iterator gives entries in no fixed order, so the names are sorted before they are
    // compared. It throws if root does not exist.
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        names.push_back(fs::relative(entry.path(), root).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The archive lies outside the writable folder, the target inside it. The target's parent folders
// do not exist when a test starts.
class UnzipTest : public ::testing::Test {
  protected:
    Files& files() { return Files::shared(); }
    std::string zip() const { return outside_.file("package.zip"); }
    std::string target() const { return folder_.file("game/mainGameDownload41/res"); }

    testing_support::WritableFolder folder_;
    testing_support::TempDir outside_;
    testing_support::LogCapture log_;
};

}  // namespace

TEST_F(UnzipTest, ANormalArchiveUnpacksWithItsFolders) {
    // The length is given because the text contains NULs: eight bytes up to the last newline plus
    // two NULs make 10.
    const std::string png = std::string("\x89PNG\r\n\x1a\n\0\0", 10);
    // The images and schema files come without folder entries, so their parents have to be made on
    // the way, while sounds/empty exists only as a folder entry. The leading ./ must not show in
    // the result.
    ASSERT_TRUE(ZipBuilder()
                    .folder("interfaces/")
                    .file("interfaces/Lobby.json", R"({"type":"Layer"})")
                    .file("images/lobby/bg.png", png, S_IFREG | 0755)
                    .file("schema/lobby.json", "{}")
                    .folder("sounds/empty/")
                    .file("./top.txt", "top")
                    .write(zip()));
    ASSERT_TRUE(files().unzip(zip(), target()));
    EXPECT_EQ(listing(target()),
              (std::vector<std::string>{"images", "images/lobby", "images/lobby/bg.png",
                                        "interfaces", "interfaces/Lobby.json", "schema",
                                        "schema/lobby.json", "sounds", "sounds/empty", "top.txt"}));
    EXPECT_EQ(files().readFile(target() + "/images/lobby/bg.png"), png);
    EXPECT_EQ(files().readFile(target() + "/interfaces/Lobby.json"), R"({"type":"Layer"})");
    // Nothing unpacked is executable, whatever the archive says.
    struct stat info {};
    ASSERT_EQ(::stat((target() + "/images/lobby/bg.png").c_str(), &info), 0);
    // 0111 picks the execute bits of owner, group and others; the archive asked for 0755.
    EXPECT_EQ(info.st_mode & 0111, 0u);
}

TEST_F(UnzipTest, UnpackingAgainReplacesTheFiles) {
    ASSERT_TRUE(ZipBuilder().file("v.txt", "one and long").write(zip()));
    ASSERT_TRUE(files().unzip(zip(), target()));
    // The second text is shorter, so a file overwritten without being cut first would keep the
    // tail of the old one.
    ASSERT_TRUE(ZipBuilder().file("v.txt", "two").write(zip()));
    ASSERT_TRUE(files().unzip(zip(), target()));
    EXPECT_EQ(files().readFile(target() + "/v.txt"), "two");
}

TEST_F(UnzipTest, AnArchiveWithAnEscapingOrLinkEntryIsRefusedWhole) {
    const std::string outsideName = fs::path(outside_.path()).filename().string();
    struct Case {
        const char* what;
        ZipBuilder archive;
    };
    const std::string absolute = outside_.file("abs.txt");
    // A good entry comes first in all cases but one, so unpacking that judged entries one at a
    // time would leave ok.txt behind. In the deeper climb the first .. only cancels images, and
    // the other three leave res, mainGameDownload41 and game.
    Case cases[] = {
        {"climbs out", ZipBuilder().file("ok.txt", "a").file("../x", "bad")},
        {"climbs out deeper",
         ZipBuilder().file("ok.txt", "a").file("images/../../../../" + outsideName + "/x", "bad")},
        {"absolute", ZipBuilder().file("ok.txt", "a").file(absolute, "bad")},
        {"link",
         ZipBuilder().file("ok.txt", "a").file("images/link", outside_.path(), S_IFLNK | 0777)},
        {"link then file through it",
         ZipBuilder().file("esc", outside_.path(), S_IFLNK | 0777).file("esc/x", "bad")},
        {"device", ZipBuilder().file("ok.txt", "a").file("dev", "", S_IFCHR | 0644)},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.archive.write(zip())) << c.what;
        // Cleared for each case, or an earlier refusal would satisfy the check below.
        log_.clear();
        EXPECT_FALSE(files().unzip(zip(), target())) << c.what;
        EXPECT_TRUE(log_.contains("refused")) << c.what;
        // Nothing at all was written: not outside, and not even the good entry inside.
        EXPECT_EQ(listing(target()), std::vector<std::string>{}) << c.what;
        EXPECT_EQ(listing(outside_.path()), std::vector<std::string>{"package.zip"}) << c.what;
        // A refusal may leave the empty target folders behind, but nothing else beside them.
        EXPECT_EQ(listing(folder_.path() + "/game"),
                  (std::vector<std::string>{"mainGameDownload41", "mainGameDownload41/res"}))
            << c.what;
    }
}

TEST_F(UnzipTest, ALinkAlreadyInTheFolderIsNotFollowed) {
    fs::create_directories(target());
    // The archive itself is harmless here; the link on disk would carry images/a.png into the
    // outside folder.
    fs::create_directory_symlink(outside_.path(), target() + "/images");
    ASSERT_TRUE(ZipBuilder().file("images/a.png", "png").write(zip()));
    EXPECT_FALSE(files().unzip(zip(), target()));
    EXPECT_EQ(listing(outside_.path()), std::vector<std::string>{"package.zip"});

    fs::remove(target() + "/images");
    // Now the link stands in the place of the file itself and points at the archive, which must
    // keep its content.
    fs::create_symlink(outside_.file("package.zip"), target() + "/a.png");
    ASSERT_TRUE(ZipBuilder().file("a.png", "png").write(zip()));
    EXPECT_FALSE(files().unzip(zip(), target()));
    EXPECT_EQ(listing(outside_.path()), std::vector<std::string>{"package.zip"});
    EXPECT_NE(files().readFile(outside_.file("package.zip")), "png");
}

TEST_F(UnzipTest, ATargetOutsideTheWritableFolderIsRefused) {
    ASSERT_TRUE(ZipBuilder().file("a.txt", "a").write(zip()));
    EXPECT_FALSE(files().unzip(zip(), outside_.file("unpacked")));
    EXPECT_FALSE(fs::exists(outside_.file("unpacked")));
    // This path lies inside the writable folder by name but leads outside once the link is
    // resolved, so comparing names alone would let it through.
    fs::create_directory_symlink(outside_.path(), folder_.file("link"));
    EXPECT_FALSE(files().unzip(zip(), folder_.file("link")));
    EXPECT_FALSE(fs::exists(outside_.file("a.txt")));
}

TEST_F(UnzipTest, ADamagedOrMissingArchiveFails) {
    // The text begins with the zip signature, so looking only at the first bytes would accept it.
    std::ofstream(zip(), std::ios::binary) << "PK\x03\x04 not really a zip";
    EXPECT_FALSE(files().unzip(zip(), target()));
    EXPECT_FALSE(files().unzip(outside_.file("none.zip"), target()));
    EXPECT_TRUE(log_.contains("cannot open"));
}
