/*
 * Checks name lookup through search folders and file operations that are confined to one writable
 * folder. The lookup tests build their own Files objects on temporary folders, while the FilesTest
 * fixture works on the shared object, whose writable folder is a temporary one during the test. A
 * second temporary folder stands for everything outside, and tests reach for it by direct path, by
 * symbolic link and by "..". Contents are prepared with writeRaw and std::filesystem, then read
 * back to show what changed and what was left alone.
 */
#include "platform/storage/Files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/LogCapture.h"
#include "support/TempDir.h"
#include "support/WritableFolder.h"

using platform::Files;
namespace fs = std::filesystem;

namespace {

// Writes without going through Files, so it can also place files outside the writable folder. The
// temporary stream closes at the end of the statement, so the bytes can be read by the next line.
// The parent folder must exist already; a failed open is not reported.
void writeRaw(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// folder_ is the place where writing is allowed, outside_ the place that must stay untouched, and
// log_ catches the lines written for refusals.
class FilesTest : public ::testing::Test {
  protected:
    Files& files() { return Files::shared(); }

    testing_support::WritableFolder folder_;
    testing_support::TempDir outside_;
    testing_support::LogCapture log_;
};

}  // namespace

TEST(FilesSearchPaths, AreKeptInOrderAndResolveNamesInOrder) {
    testing_support::TempDir base;
    testing_support::TempDir plugin;
    fs::create_directories(base.file("interfaces"));
    fs::create_directories(plugin.file("interfaces"));
    writeRaw(base.file("interfaces/Lobby.json"), "base");
    writeRaw(base.file("only-base.png"), "b");
    writeRaw(plugin.file("interfaces/Lobby.json"), "plugin");

    Files files(base.path());
    // The trailing slash is dropped when the folder is stored, so this entry and base.path() count
    // as the same folder.
    files.addSearchPath(base.path() + "/");
    files.addSearchPath(plugin.path());
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{base.path(), plugin.path()}));
    // Both folders hold this file; the first one in the list wins.
    EXPECT_EQ(files.fullPathFor("interfaces/Lobby.json"), base.file("interfaces/Lobby.json"));

    files.addSearchPath(plugin.path(), true);  // moves to the front, not listed twice
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{plugin.path(), base.path()}));
    EXPECT_EQ(files.fullPathFor("interfaces/Lobby.json"), plugin.file("interfaces/Lobby.json"));
    // The plugin folder is searched first but lacks this file, so the lookup falls through to
    // base. The leading "./" does not show up in the result.
    EXPECT_EQ(files.fullPathFor("./only-base.png"), base.file("only-base.png"));
    // Folders resolve just as files do.
    EXPECT_EQ(files.fullPathFor("interfaces"), plugin.file("interfaces"));

    files.removeSearchPath(plugin.path() + "/");
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{base.path()}));
    EXPECT_EQ(files.fullPathFor("interfaces/Lobby.json"), base.file("interfaces/Lobby.json"));
}

TEST(FilesSearchPaths, NamesThatAreMissingOrClimbOutResolveToNothing) {
    testing_support::TempDir root;
    fs::create_directories(root.file("res"));
    writeRaw(root.file("secret.txt"), "s");
    Files files(root.path());
    files.addSearchPath(root.file("res"));
    // The climbing names point at a file that does exist, so they fail because they leave the
    // search folder. In "a/../../secret.txt" the first ".." cancels a and the second climbs out of
    // res. The empty name and "." would mean the search folder itself.
    for (const char* name : {"missing.png", "../secret.txt", "a/../../secret.txt", "", "."}) {
        EXPECT_EQ(files.fullPathFor(name), std::nullopt) << name;
    }
    // An absolute path skips the search folders: it comes back as given if something is there, and
    // as nothing otherwise.
    EXPECT_EQ(files.fullPathFor(root.file("secret.txt")), root.file("secret.txt"));
    EXPECT_EQ(files.fullPathFor(root.file("nothing.txt")), std::nullopt);
}

TEST(FilesSearchPaths, ARelativeFolderGivesAnAbsolutePath) {
    // Tests run in the tests folder; the resources are its sibling.
    Files files(std::filesystem::temp_directory_path().string());
    // No resource root is set here, so the relative folder is taken from the working folder. The
    // test needs settings.json to be present there.
    files.addSearchPath("../res/baseRes/");
    const auto path = files.fullPathFor("settings.json");
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, (fs::current_path().parent_path() / "res/baseRes/settings.json").string());
}

// A relative folder (a pre-installed module's "res/moduleDdzRes") lies in the app's folder,
// whatever the working folder is; absolute folders stay as they are.
TEST(FilesSearchPaths, ARelativeFolderLiesInTheResourceRootWhenOneIsSet) {
    testing_support::TempDir app;
    fs::create_directories(app.file("res/moduleDdzRes/schema"));
    writeRaw(app.file("res/moduleDdzRes/schema/moduleDdz.json"), "{}");
    testing_support::TempDir other;
    Files files(other.path());
    // Set before the relative folder is added. The list then shows that folder as an absolute path
    // under the root, without the trailing slash.
    files.setResourceRoot(app.path() + "/");
    files.addSearchPath("res/moduleDdzRes/");
    files.addSearchPath(other.path());
    EXPECT_EQ(files.searchPaths(),
              (std::vector<std::string>{app.file("res/moduleDdzRes"), other.path()}));
    EXPECT_EQ(files.fullPathFor("schema/moduleDdz.json"),
              app.file("res/moduleDdzRes/schema/moduleDdz.json"));
    // Removal resolves the relative name in the same way as adding does, so the short form finds
    // the absolute entry.
    files.removeSearchPath("res/moduleDdzRes");
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{other.path()}));
}

TEST_F(FilesTest, TheWritableFolderIsSettableAndMadeWhenMissing) {
    EXPECT_EQ(files().writablePath(), folder_.path());
    // Neither "deeper" nor "still" exists yet; the constructor makes both levels, unlike
    // makeFolder, which makes one.
    Files other(folder_.file("deeper/still/"));
    EXPECT_EQ(other.writablePath(), folder_.file("deeper/still"));
    EXPECT_TRUE(other.folderExists(folder_.file("deeper/still")));
}

// The two questions exclude each other: a folder is not a file, a file is not a folder, and a
// missing path is neither.
TEST_F(FilesTest, ExistsTellsFilesFromFolders) {
    writeRaw(folder_.file("a.txt"), "x");
    EXPECT_TRUE(files().fileExists(folder_.file("a.txt")));
    EXPECT_FALSE(files().folderExists(folder_.file("a.txt")));
    EXPECT_TRUE(files().folderExists(folder_.path()));
    EXPECT_FALSE(files().fileExists(folder_.path()));
    EXPECT_FALSE(files().fileExists(folder_.file("none")));
    EXPECT_FALSE(files().folderExists(folder_.file("none")));
}

TEST_F(FilesTest, MakeFolderMakesOneLevel) {
    EXPECT_TRUE(files().makeFolder(folder_.file("log")));
    EXPECT_TRUE(files().folderExists(folder_.file("log")));
    EXPECT_TRUE(files().makeFolder(folder_.file("log")));  // already there
    // With the parent missing the call fails and leaves nothing half made, which the next line
    // confirms.
    EXPECT_FALSE(files().makeFolder(folder_.file("no/parent")));
    EXPECT_FALSE(files().folderExists(folder_.file("no")));
    writeRaw(folder_.file("plain"), "x");
    // A plain file under that name is a failure, while an existing folder counts as success.
    EXPECT_FALSE(files().makeFolder(folder_.file("plain")));
}

TEST_F(FilesTest, ReadWriteAppendAndCopyWholeFiles) {
    // The explicit length is needed because the text holds a zero byte, where a plain C string
    // would stop: 4 + 1 + 1 + 5 = 11 bytes. The zero and the 0xff byte show that contents pass
    // through unchanged.
    const std::string bytes = std::string("head\0\xff tail", 11);
    ASSERT_TRUE(files().writeFile(folder_.file("f.bin"), bytes));
    EXPECT_EQ(files().readFile(folder_.file("f.bin")), bytes);
    ASSERT_TRUE(files().appendFile(folder_.file("f.bin"), "+more"));
    // Appending to a file that does not exist creates it.
    ASSERT_TRUE(files().appendFile(folder_.file("new.log"), "1:"));
    EXPECT_EQ(files().readFile(folder_.file("f.bin")), bytes + "+more");
    EXPECT_EQ(files().readFile(folder_.file("new.log")), "1:");

    writeRaw(outside_.file("source.zip"), "package");
    // The old content is longer than the new one (14 bytes against 7), so leftovers would show if
    // the copy did not cut the file first.
    ASSERT_TRUE(files().writeFile(folder_.file("code.zip"), "old and longer"));
    ASSERT_TRUE(files().copyFile(outside_.file("source.zip"), folder_.file("code.zip")));
    EXPECT_EQ(files().readFile(folder_.file("code.zip")), "package");

    EXPECT_FALSE(files().copyFile(outside_.file("missing"), folder_.file("x")));
    // A failed copy must not leave an empty target behind.
    EXPECT_FALSE(files().fileExists(folder_.file("x")));
    EXPECT_EQ(files().readFile(folder_.file("missing")), std::nullopt);
    EXPECT_EQ(files().readFile(folder_.path()), std::nullopt);
}

TEST_F(FilesTest, RemoveFileRemovesFilesAndLinksButNotFolders) {
    writeRaw(folder_.file("a"), "x");
    writeRaw(outside_.file("target"), "keep");
    fs::create_symlink(outside_.file("target"), folder_.file("link"));
    fs::create_directories(folder_.file("sub"));

    EXPECT_TRUE(files().removeFile(folder_.file("a")));
    EXPECT_FALSE(fs::exists(folder_.file("a")));
    EXPECT_TRUE(files().removeFile(folder_.file("a")));  // nothing left is success
    // The link itself is removed and its target keeps its content.
    EXPECT_TRUE(files().removeFile(folder_.file("link")));
    EXPECT_FALSE(fs::is_symlink(folder_.file("link")));
    EXPECT_EQ(files().readFile(outside_.file("target")), "keep");
    // Even an empty folder is refused here; folders go through removeFolder.
    EXPECT_FALSE(files().removeFile(folder_.file("sub")));
    EXPECT_TRUE(fs::is_directory(folder_.file("sub")));
}

TEST_F(FilesTest, NothingIsWrittenOrRemovedOutsideTheWritableFolder) {
    writeRaw(outside_.file("victim"), "keep");
    fs::create_directory_symlink(outside_.path(), folder_.file("escape"));
    // Begins with the writable folder's path but leads outside through the link, so comparing the
    // text of the paths would not be enough to catch it.
    const std::string viaLink = folder_.file("escape/victim");
    // Climbs out and down again into the other temporary folder. This reaches the victim because
    // both folders share a parent.
    const std::string viaDots =
        folder_.path() + "/../" + fs::path(outside_.path()).filename().string() + "/victim";

    for (const auto& path : {outside_.file("victim"), viaLink, viaDots}) {
        EXPECT_FALSE(files().writeFile(path, "bad")) << path;
        EXPECT_FALSE(files().appendFile(path, "bad")) << path;
        EXPECT_FALSE(files().copyFile(folder_.file("none"), path)) << path;
        EXPECT_FALSE(files().removeFile(path)) << path;
        EXPECT_FALSE(files().isWritableLocation(path)) << path;
    }
    // The folder to be made does not exist yet, so the check has to look at where its parent
    // really lies.
    EXPECT_FALSE(files().makeFolder(folder_.file("escape/newdir")));
    EXPECT_FALSE(fs::exists(outside_.file("newdir")));
    EXPECT_EQ(files().readFile(outside_.file("victim")), "keep");
    EXPECT_TRUE(log_.contains("refused outside the writable folder"));
}

TEST_F(FilesTest, RemoveFolderRemovesATreeWithoutFollowingLinks) {
    fs::create_directories(folder_.file("game/mainGameDownload41/res/images"));
    writeRaw(folder_.file("game/mainGameDownload41/res/images/a.png"), "png");
    writeRaw(folder_.file("game/mainGameDownload41/code.zip"), "zip");
    fs::create_directories(outside_.file("kept"));
    writeRaw(outside_.file("kept/file"), "keep");
    writeRaw(outside_.file("single"), "keep");
    // One link to a folder and one to a file, at different depths. Removing the tree must delete
    // the links as entries and not go through them, otherwise the kept files would be lost.
    fs::create_directory_symlink(outside_.file("kept"),
                                 folder_.file("game/mainGameDownload41/dirLink"));
    fs::create_symlink(outside_.file("single"),
                       folder_.file("game/mainGameDownload41/res/fileLink"));

    EXPECT_TRUE(files().removeFolder(folder_.file("game/mainGameDownload41")));
    EXPECT_FALSE(fs::exists(folder_.file("game/mainGameDownload41")));
    // The parent of the removed tree stays.
    EXPECT_TRUE(fs::is_directory(folder_.file("game")));
    EXPECT_EQ(files().readFile(outside_.file("kept/file")), "keep");
    EXPECT_EQ(files().readFile(outside_.file("single")), "keep");
    // As with removeFile, a path that is already gone counts as success.
    EXPECT_TRUE(files().removeFolder(folder_.file("game/never-made")));
}

TEST_F(FilesTest, RemoveFolderRefusesTheWritableFolderAndEverythingOutsideIt) {
    writeRaw(folder_.file("preferences.json"), "{}");
    fs::create_directories(outside_.file("tree"));
    writeRaw(outside_.file("tree/file"), "keep");
    fs::create_directory_symlink(outside_.file("tree"), folder_.file("linkToTree"));
    const std::string outsideName = fs::path(outside_.path()).filename().string();

    // The first four are spellings of the writable folder itself; "sub/.." leads back to it even
    // though sub does not exist. The others lie outside, directly, through ".." or through the
    // link.
    const std::string refused[] = {
        folder_.path(),
        folder_.path() + "/",
        folder_.path() + "/.",
        folder_.file("sub/.."),
        outside_.file("tree"),
        folder_.path() + "/../" + outsideName + "/tree",
        folder_.file("linkToTree/"),  // the link is no folder of ours
        folder_.file("linkToTree/."),
        "/",
    };
    for (const auto& path : refused) {
        // Cleared for each path, so every refusal has to write a log line of its own.
        log_.clear();
        EXPECT_FALSE(files().removeFolder(path)) << path;
        EXPECT_FALSE(log_.lines().empty()) << path;
    }
    EXPECT_TRUE(files().fileExists(folder_.file("preferences.json")));
    EXPECT_EQ(files().readFile(outside_.file("tree/file")), "keep");
    // The link survives too: a refused path leaves both the link and the tree behind it as they
    // were.
    EXPECT_TRUE(fs::is_symlink(folder_.file("linkToTree")));
}
