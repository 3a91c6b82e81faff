/*
 * Runs the mini-game catalogue from the HTTP list to installed packages. A fetched list becomes
 * rooms for the lobby and module records in the manager; a module is ready when its stored version
 * equals the listed one or when no package outside the lazy ones differs from its stored token.
 * Downloads go through the shared ResourceManager, which reports back to the manager, and
 * MiniGameRecords keeps version, code, resource folder and tokens. Tests serve the list, fetch it
 * and then download, since a download works on the records that the list made. The records
 * returned by getMiniGame are live tables.
 */
#include "qorFW/MiniGameManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/storage/Preferences.h"
#include "qorFW/BaseLogic.h"
#include "qorFW/KDPluginManager.h"
#include "qorFW/MiniGameRecords.h"
#include "qorFW/ResourceManager.h"
#include "qorFW/init.h"
#include "qorFW/modules/ModulesFixture.h"
#include "support/ZipBuilder.h"

namespace modules_test {
namespace {

namespace fs = std::filesystem;
using qorFW::MiniGameRecords;
using testing_support::TestPackage;
using testing_support::ZipBuilder;

class MiniGameManagerTest : public ModulesTest {
  protected:
    qorFW::MiniGameManager& manager() { return *qor::miniGameManager; }
    std::string gameFolder(std::int64_t id) const {
        return folder_.file("game/miniGameDownload" + std::to_string(id) + "/");
    }
    // A plain entry with no version_files. The id goes out as text although rooms hold it as a
    // number, so the list tests also cover that conversion.
    Value item(std::int64_t id, int kind) const {
        return Value::record({{"game_id", std::to_string(id)},
                              {"gameType", kind},
                              {"game_module", "m" + std::to_string(id)},
                              {"version", "1.0"},
                              {"order", 1}});
    }
};

TEST_F(MiniGameManagerTest, TheListBecomesRoomsAndModuleRecords) {
    serveList(listJson(
        {catalogueItem(120, "1.0.0.1"), item(13, 1), item(10, 1), item(30, 2), item(40, 1)}));
    fetchList();
    const Value rooms = lobby().roomsData;
    // Five entries give three rooms: 120, 10 and 30. Rooms and modules are chosen separately: 13
    // is a module without a room, 30 a room without a module, 10 is both and 40 neither, although
    // 10, 13 and 40 have the same gameType.
    ASSERT_EQ(rooms.length(), 3);
    EXPECT_EQ(rooms[1]["gameid"], Value(120));
    EXPECT_EQ(rooms[1]["gameKind"], Value(0));
    EXPECT_EQ(rooms[1]["gameModule"], Value("moduleTinyGame"));
    EXPECT_EQ(rooms[2]["gameid"], Value(10));
    EXPECT_EQ(rooms[3]["gameid"], Value(30));
    EXPECT_TRUE(manager().isInMiniGameList(120));
    EXPECT_TRUE(manager().isInMiniGameList("13"));
    EXPECT_TRUE(manager().isInMiniGameList(10));
    EXPECT_FALSE(manager().isInMiniGameList(30));
    EXPECT_FALSE(manager().isInMiniGameList(40));
    const Value info = manager().getMiniGame(120);
    EXPECT_FALSE(info["versionReady"].isTrue());
    EXPECT_FALSE(info["isDownloading"].isTrue());
    EXPECT_EQ(info["gameVersion"], Value("1.0.0.1"));
    EXPECT_TRUE(info["versionFiles"]["script"]["hasDiff"].isTrue());
    EXPECT_TRUE(lobby().isGetMiniGameConfig);
    const auto form = web_.requests()[0];
    EXPECT_EQ(form.formValue("flag"), "lobby");
    EXPECT_EQ(form.formValue("pid"), "10086");
    EXPECT_EQ(form.formValue("pn"), "com.qorvath.lobby");
    EXPECT_EQ(form.formValue("version"), "1.0.1.2");
}

TEST_F(MiniGameManagerTest, StoredVersionsAndTokensDecideReadiness) {
    // Three cases: 120 has the listed version and needs no tokens; 121 has another version and a
    // token for script alone, so images holds it back; 122 has no version, but its missing images
    // package is lazy.
    MiniGameRecords::setVersion(120, "1.0.0.1");
    MiniGameRecords::setVersion(121, "1.0.0.10");
    MiniGameRecords::setPackageToken(121, "script", script_.md5);
    MiniGameRecords::setPackageToken(122, "script", script_.md5);
    Value lazy = catalogueItem(122, "2");
    lazy["version_files"]["images"]["isLazy"] = 1;
    serveList(listJson({catalogueItem(120, "1.0.0.1"), catalogueItem(121, "1.0.0.1"), lazy}));
    fetchList();
    EXPECT_TRUE(manager().getMiniGame(120)["versionReady"].isTrue());
    // Versions are compared as texts: the packages decide, and images differs.
    EXPECT_FALSE(manager().getMiniGame(121)["versionReady"].isTrue());
    EXPECT_FALSE(manager().getMiniGame(121)["versionFiles"]["script"]["hasDiff"].isTrue());
    // The only different package is lazy.
    EXPECT_TRUE(manager().getMiniGame(122)["versionReady"].isTrue());
}

TEST_F(MiniGameManagerTest, TheReplacementTokenIsTakenOnceWhereTheEntryIsBuilt) {
    Value entry = catalogueItem(120, "2");
    entry["version_files"]["script"]["v"] = "an-older-token";
    // v_214 takes the place of v when the entry is built. The download then checks the bytes
    // against this token and records it; with the old one the check would fail and a later list
    // would show a difference.
    entry["version_files"]["script"]["v_214"] = script_.md5;
    serveList(listJson({entry}));
    fetchList();
    EXPECT_EQ(manager().getMiniGame(120)["versionFiles"]["script"]["v"], Value(script_.md5));
    const Value result = download(120);
    EXPECT_EQ(result["ret"], Value(0));
    EXPECT_EQ(MiniGameRecords::packageToken(120, "script"), script_.md5);
    // A later list with the same entry finds the package current.
    fetchList();
    EXPECT_TRUE(manager().getMiniGame(120)["versionReady"].isTrue());
}

TEST_F(MiniGameManagerTest, ADownloadedGameIsInstalledAndRecorded) {
    serveList(listJson({catalogueItem(120, "1.0.0.1")}));
    fetchList();
    const Value result = download(120);
    ASSERT_EQ(result["ret"], Value(0));
    const Value info = manager().getMiniGame(120);
    EXPECT_TRUE(info["versionReady"].isTrue());
    EXPECT_FALSE(info["isDownloading"].isTrue());
    // The result carries the manager's own record, not a copy, so a listener sees later changes
    // too.
    EXPECT_TRUE(result["versionFile"].sameTable(info));
    EXPECT_EQ(info["code"], Value(gameFolder(120) + "script/script.zip"));
    EXPECT_EQ(info["resDir"], Value(gameFolder(120) + "images/"));
    // The folder images appears twice: once as the package's folder, once as the path inside the
    // archive.
    EXPECT_TRUE(fs::exists(gameFolder(120) + "images/images/tiny/board.png"));
    EXPECT_EQ(MiniGameRecords::version(120), "1.0.0.1");
    EXPECT_EQ(MiniGameRecords::code(120), gameFolder(120) + "script/script.zip");
    EXPECT_EQ(MiniGameRecords::resDir(120), gameFolder(120) + "images/");
    EXPECT_EQ(MiniGameRecords::packageToken(120, "images"), images_.md5);
}

TEST_F(MiniGameManagerTest, FailedBatchesLeaveTheGameNotReadyAndNotDownloading) {
    struct Case {
        const char* name;
        std::function<void()> serve;
        std::string md5;
        int ret;
    };
    // This archive is served with its own matching MD5, so it passes the check and fails at
    // unpacking. From game/miniGameDownload120/images/ the entry ../../x would land at game/x.
    const TestPackage climbing =
        TestPackage::fromZip(ZipBuilder().file("images/a.png", "a").file("../../x", "escaped"));
    const Case cases[] = {
        {"MD5 differs", [&] { web_.reply("/pkg/images.zip", 200, "other bytes"); }, images_.md5,
         -8},
        {"cut short",
         [&] { web_.cutShort("/pkg/images.zip", images_.bytes, images_.bytes.size() / 2); },
         images_.md5, -11},
        {"entry climbs out", [&] { climbing.serve(web_, "/pkg/images.zip"); }, climbing.md5, -11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.serve();
        Value entry = catalogueItem(120, "1.0.0.1");
        entry["version_files"]["images"]["v"] = c.md5;
        serveList(listJson({entry}));
        fetchList();
        const Value result = download(120);
        EXPECT_EQ(result["ret"], Value(c.ret));
        EXPECT_EQ(result["gameId"], Value(120));
        const Value info = manager().getMiniGame(120);
        EXPECT_FALSE(info["versionReady"].isTrue());
        EXPECT_FALSE(info["isDownloading"].isTrue());
        EXPECT_EQ(MiniGameRecords::version(120), "");
        EXPECT_EQ(MiniGameRecords::packageToken(120, "images"), "");
        EXPECT_FALSE(fs::exists(folder_.file("game/x")));
        // A new manager per round keeps a failed batch from affecting the next case.
        qor::resourceManager = std::make_shared<qorFW::ResourceManager>();
    }
}

TEST_F(MiniGameManagerTest, AGameIsDownloadingWhileItsBatchRuns) {
    web_.silent("/pkg/images.zip");
    serveList(listJson({catalogueItem(120, "1")}));
    fetchList();
    const Value info = manager().getMiniGame(120);
    // Called directly instead of through download(), as the test has to look while the batch is
    // running. The peer keeps the images request open until release(), which gives a steady moment
    // for the second check.
    qor::resourceManager->startBatchDownload(
        info["versionFiles"], qorFW::ResourceManager::kMiniGameTag, 120, qor::miniGameManager);
    EXPECT_TRUE(info["isDownloading"].isTrue());
    waitFor([&] { return web_.heldCount() == 1; }, "the held package");
    EXPECT_TRUE(info["isDownloading"].isTrue());
    web_.release();
    waitFor([&] { return !heard(qorFW::MiniGameManager::kBatchEvent).empty(); }, "the batch");
    EXPECT_FALSE(info["isDownloading"].isTrue());
}

TEST_F(MiniGameManagerTest, ALazyPackageThatFailsIsReportedToTheLobby) {
    listen("MSG_RES_LAZY_DOWNLOAD");
    Value entry = catalogueItem(120, "1");
    entry["version_files"]["images"]["isLazy"] = 1;
    entry["version_files"]["images"]["v"] = "0123456789abcdef0123456789abcdef";
    serveList(listJson({entry}));
    fetchList();
    // The batch ends without images, which it merely puts on the lazy list; the fetch begins with
    // startLazyDownload.
    download(120);
    qor::resourceManager->startLazyDownload();
    waitFor([&] { return !heard("MSG_RES_LAZY_DOWNLOAD").empty(); }, "the lazy report");
    const Value report = heard("MSG_RES_LAZY_DOWNLOAD")[0]["message"];
    EXPECT_EQ(report["ret"], Value(qorFW::kMd5MismatchRet));
    EXPECT_EQ(report["msg"], Value("资源文件无法对应"));
    EXPECT_EQ(report["tag"], Value("120_images"));
    EXPECT_EQ(report["info"]["path"], Value(web_.url("/pkg/images.zip")));
}

TEST_F(MiniGameManagerTest, ALazyPackageIsRecordedOnlyOnceItHasArrivedAndPassedItsCheck) {
    web_.reply("/pkg/images.zip", 200, "not the listed bytes");
    Value entry = catalogueItem(120, "1");
    entry["version_files"]["images"]["isLazy"] = 1;
    serveList(listJson({entry}));
    fetchList();
    // The batch succeeds although the peer would send wrong bytes, because a lazy package is not
    // fetched here. Its token has to stay empty until the real arrival; recorded now, it would
    // make the package count as current.
    ASSERT_EQ(download(120)["ret"], Value(0));
    EXPECT_EQ(MiniGameRecords::packageToken(120, "script"), script_.md5);
    EXPECT_EQ(MiniGameRecords::packageToken(120, "images"), "");

    qor::resourceManager->startLazyDownload();
    waitFor([&] { return log_.contains("lazy package 120_images failed: -8"); }, "the MD5 check");
    EXPECT_EQ(MiniGameRecords::packageToken(120, "images"), "");

    // The next start fetches it again.
    qor::resourceManager = std::make_shared<qorFW::ResourceManager>();
    images_.serve(web_, "/pkg/images.zip");
    qor::resourceManager->startLazyDownload();
    waitFor([&] { return !MiniGameRecords::packageToken(120, "images").empty(); }, "the arrival");
    EXPECT_EQ(MiniGameRecords::packageToken(120, "images"), images_.md5);
    EXPECT_TRUE(fs::exists(gameFolder(120) + "images/images/tiny/board.png"));
}

TEST_F(MiniGameManagerTest, APackageNameThatLeavesItsFolderFailsTheBatch) {
    Value entry = catalogueItem(120, "1");
    // The same package under a name that climbs: joined to game/miniGameDownload120/ it would be
    // game/x. Clearing images leaves the bad name as the one to fail the batch.
    entry["version_files"]["../x"] = entry["version_files"]["images"];
    entry["version_files"]["images"] = Value();
    serveList(listJson({entry}));
    fetchList();
    const Value result = download(120);
    EXPECT_EQ(result["ret"], Value(qorFW::kNoFolderRet));
    EXPECT_FALSE(manager().getMiniGame(120)["isDownloading"].isTrue());
    EXPECT_FALSE(fs::exists(folder_.file("game/x")));
    EXPECT_TRUE(log_.contains("names an unsafe folder"));
}

TEST_F(MiniGameManagerTest, AReplyThatIsNotJsonKeepsTheCatalogue) {
    serveList(listJson({catalogueItem(120, "1")}));
    fetchList();
    // Status 200 with a body that is no JSON: the reply is dropped as a whole and the earlier list
    // stays.
    web_.reply(kListPath, 200, "<html>busy</html>", "text/html");
    fetchList();
    EXPECT_TRUE(manager().isInMiniGameList(120));
    EXPECT_EQ(lobby().roomsData.length(), 1);
    EXPECT_TRUE(log_.contains("the mini-game list did not come"));

    int called = 0;
    manager().getMiniGameListHTTPConfig([&] { ++called; });
    // The callback must come on failure too, or a caller waiting for the list would hang.
    waitFor([&] { return called > 0; }, "the callback");
    EXPECT_EQ(called, 1);
}

TEST_F(MiniGameManagerTest, AnEmptyListEmptiesTheRoomsButKeepsTheModules) {
    serveList(listJson({catalogueItem(120, "1")}));
    fetchList();
    serveList("[]");
    fetchList();
    // An empty array is a valid reply, unlike the broken one above, and clears the rooms. Module
    // records made by an earlier list are not removed by it.
    EXPECT_EQ(lobby().roomsData.length(), 0);
    EXPECT_TRUE(manager().isInMiniGameList(120));
}

TEST_F(MiniGameManagerTest, TheChessLobbySortsItsRoomsAndShowsOnlyThreeInReview) {
    gBaseLogic->KDPluginManager->distributions.set("ChessLobby", true);
    // Order decides first: 120 has 1 and leads. 13 and 16 share 2, and 13 comes first although it
    // was listed after 16. 50 also has order 1 but gets no room in this lobby.
    Value a = item(16, 1), b = item(120, 0), c = item(13, 2), d = item(50, 2);
    a["order"] = 2;
    b["order"] = 1;
    c["order"] = 2;
    serveList(listJson({a, b, c, d}));
    fetchList();
    Value rooms = lobby().roomsData;
    ASSERT_EQ(rooms.length(), 3);
    EXPECT_EQ(rooms[1]["gameid"], Value(120));
    EXPECT_EQ(rooms[2]["gameid"], Value(13));
    EXPECT_EQ(rooms[3]["gameid"], Value(16));
    EXPECT_EQ(rooms[1]["quickEnter"], Value(1));
    EXPECT_EQ(rooms[1]["roomPic"], Value("images/DaTing/FangJiang_Pic_JiaZaiZhong.png"));
    EXPECT_TRUE(manager().isInMiniGameList(120));
    EXPECT_FALSE(manager().isInMiniGameList(16));

    gBaseLogic->KDPluginManager->distributions.set("ios_review", true);
    // A fresh manager is needed because modules outlive later lists; the old one would still know
    // 120.
    qor::miniGameManager = std::make_shared<qorFW::MiniGameManager>();
    fetchList();
    rooms = lobby().roomsData;
    ASSERT_EQ(rooms.length(), 2);
    EXPECT_EQ(rooms[1]["gameid"], Value(13));
    EXPECT_FALSE(qor::miniGameManager->isInMiniGameList(120));
}

TEST_F(MiniGameManagerTest, ServersAttachToTheirGamesOnly) {
    serveList(listJson({catalogueItem(120, "1")}));
    fetchList();
    const auto server = [](int id, const char* address, int minMoney) {
        return Value::record({{"game_id_", id},
                              {"server_addr_", address},
                              {"server_port_", 9000},
                              {"min_money_", minMoney},
                              {"base_bet_", 10}});
    };
    // Two servers for 120 with one for 99 between them, so matching has to go by game id and not
    // by position.
    manager().onSockConfig(Value::record(
        {{"server_datas_", Value::array({server(120, "10.0.0.1", 100), server(99, "10.0.0.9", 1),
                                         server(120, "10.0.0.2", 200)})}}));
    const Value info = manager().getMiniGame(120);
    // The later server wins for the single settings, with its minimum of 200, while both remain in
    // the lists.
    EXPECT_EQ(info["SocketConfig"]["socketIp"], Value("10.0.0.2"));
    EXPECT_EQ(info["initparam"]["min_money_"], Value(200));
    EXPECT_EQ(info["SocketConfigList"].length(), 2);
    EXPECT_EQ(info["serverData"].length(), 2);
    EXPECT_FALSE(manager().isInMiniGameList(99));
}

TEST_F(MiniGameManagerTest, ResetForgetsWhatIsInstalled) {
    serveList(listJson({catalogueItem(120, "1")}));
    fetchList();
    download(120);
    manager().resetDownload("120");
    const Value info = manager().getMiniGame(120);
    EXPECT_FALSE(info["versionReady"].isTrue());
    EXPECT_EQ(info["code"], Value(""));
    EXPECT_EQ(MiniGameRecords::version(120), "");
    // The tokens have to go with the version: with them left, the next list would find the
    // packages current and call the game ready with no code path.
    EXPECT_EQ(MiniGameRecords::packageToken(120, "script"), "");
    EXPECT_EQ(MiniGameRecords::packageToken(120, "images"), "");
}

}  // namespace
}  // namespace modules_test
