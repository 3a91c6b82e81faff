#include "qorFW/BaseFunctions/FileHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/storage/Files.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WritableFolder.h"

namespace {

using namespace qorFW;
namespace fs = std::filesystem;

void writeText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

TEST(FileHelpers, Extensions) {
    struct Case {
        std::string path;
        std::optional<std::string> file;
        std::optional<std::string> url;
    };
    const Case cases[] = {
        {"a.tar.gz", "gz", "gz"},
        {"noext", std::nullopt, std::nullopt},
        {"a.", std::nullopt, std::nullopt},
        {"dir.d/file", std::nullopt, "d"},
        {"http://x.com/pic.png?v=1", std::nullopt, "png"},
        {"http://img.example.cn/face/1", std::nullopt, "jpg"},
        {"http://x.com/a.png?v=1.2", "2", "2"},
        {"http://x.com/a.jpg", "jpg", "jpg"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getFileExtension(c.path), c.file) << c.path;
        EXPECT_EQ(getUrlExtension(c.path), c.url) << c.path;
    }
}

TEST(FileHelpers, Hex) {
    EXPECT_EQ(hex(""), "");
    EXPECT_EQ(hex("A\x01\xff"), "4101FF");
    EXPECT_EQ(hex("中"), "E4B8AD");
}

class FileHelpersInFolder : public ::testing::Test {
  protected:
    testing_support::LogCapture log_;
    testing_support::WritableFolder folder_;
};

TEST_F(FileHelpersInFolder, ReadRemoveAndRename) {
    const std::string a = folder_.file("a.txt");
    writeText(a, "bytes\0here");
    EXPECT_EQ(readFile(a), "bytes");
    EXPECT_FALSE(readFile(folder_.file("missing")).has_value());
    EXPECT_TRUE(renameFile(a, folder_.file("b.txt")));
    EXPECT_FALSE(fs::exists(a));
    writeText(a, "new");
    EXPECT_TRUE(renameFile(a, folder_.file("b.txt")));
    EXPECT_EQ(readFile(folder_.file("b.txt")), "new");
    EXPECT_TRUE(removeFile(folder_.file("b.txt")));
    EXPECT_FALSE(fs::exists(folder_.file("b.txt")));
    EXPECT_TRUE(removeFile(folder_.file("never.txt")));
    EXPECT_FALSE(fs::exists(folder_.file("never.txt")));
}

TEST_F(FileHelpersInFolder, RenameStaysInsideTheWritableFolder) {
    testing_support::TempDir outside;
    const std::string there = outside.file("x.txt");
    writeText(there, "keep");
    EXPECT_FALSE(renameFile(there, folder_.file("x.txt")));
    writeText(folder_.file("y.txt"), "mine");
    EXPECT_FALSE(renameFile(folder_.file("y.txt"), outside.file("y.txt")));
    EXPECT_EQ(readFile(there), "keep");
    EXPECT_FALSE(fs::exists(outside.file("y.txt")));
}

TEST_F(FileHelpersInFolder, CheckDirMakesOneLevel) {
    const std::string log = folder_.file("log");
    EXPECT_FALSE(checkDirExists(log));
    EXPECT_TRUE(checkDirOK(log));
    EXPECT_TRUE(log_.contains("path make OK------> " + log));
    EXPECT_TRUE(checkDirExists(log));
    EXPECT_TRUE(log_.contains("path check OK------> " + log));
    EXPECT_TRUE(log_.contains("old path------> "));
    EXPECT_FALSE(checkDirOK(folder_.file("no/parent")));
    EXPECT_FALSE(fs::exists(folder_.file("no")));
}

TEST_F(FileHelpersInFolder, RmDirRemovesATreeAndLogsEveryEntry) {
    const std::string game = folder_.file("game");
    fs::create_directories(game + "/pkg/sub");
    writeText(game + "/a.txt", "a");
    writeText(game + "/pkg/b.txt", "b");
    writeText(game + "/pkg/sub/c.txt", "c");
    EXPECT_TRUE(rmDir(game));
    EXPECT_FALSE(fs::exists(game));
    EXPECT_TRUE(log_.contains("do rm for a.txt"));
    EXPECT_TRUE(log_.contains("do rm for sub"));
    EXPECT_TRUE(log_.contains(game + " dir removed"));
    EXPECT_FALSE(rmDir(game));
}

TEST_F(FileHelpersInFolder, RmDirNeverFollowsALinkNorLeavesTheWritableFolder) {
    testing_support::TempDir outside;
    writeText(outside.file("precious.txt"), "keep");
    const std::string game = folder_.file("game");
    fs::create_directory(game);
    fs::create_directory_symlink(outside.path(), game + "/linked");
    fs::create_symlink(outside.file("precious.txt"), game + "/file-link");
    EXPECT_TRUE(rmDir(game));
    EXPECT_FALSE(fs::exists(fs::symlink_status(game)));
    EXPECT_EQ(readFile(outside.file("precious.txt")), "keep");

    // The folder itself a link: refused, the target untouched.
    fs::create_directory_symlink(outside.path(), folder_.file("alias"));
    EXPECT_FALSE(rmDir(folder_.file("alias")));
    EXPECT_TRUE(fs::exists(outside.file("precious.txt")));

    EXPECT_FALSE(rmDir(outside.path()));
    EXPECT_TRUE(fs::exists(outside.file("precious.txt")));

    writeText(folder_.file("top.txt"), "t");
    EXPECT_FALSE(rmDir(folder_.path()));
    EXPECT_FALSE(rmDir(folder_.path() + "/"));
    EXPECT_FALSE(rmDir(folder_.file("game/..")));
    EXPECT_TRUE(fs::exists(folder_.file("top.txt")));
}

TEST_F(FileHelpersInFolder, IsLocalFile) {
    fs::create_directory(folder_.file("res"));
    writeText(folder_.file("res/pic.png"), "png");
    platform::Files::shared().addSearchPath(folder_.file("res"));
    EXPECT_TRUE(isLocalFile("pic.png"));
    EXPECT_TRUE(isLocalFile(folder_.file("res/pic.png")));
    EXPECT_FALSE(isLocalFile("missing.png"));
    EXPECT_FALSE(isLocalFile(folder_.file("res")));
    EXPECT_FALSE(isLocalFile("http://x/pic.png"));
    EXPECT_FALSE(isLocalFile("httpfile"));
}

}  // namespace
