/*
 * Drives the shared HTTP client against local peers and checks what its callers see: outcome,
 * status, body, error, progress and files. Completions arrive while the pump steps the frame loop,
 * so a test sends, pumps until a condition holds, then compares. HttpPeer answers by path; TcpPeer
 * lets a test write raw bytes or drop connections and has to be polled from the pump. The
 * fixture's complete, get and download wrap the common round, while tests that watch the callbacks
 * call send themselves.
 */
#include "platform/net/Http.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "support/HttpPeer.h"
#include "support/LogCapture.h"
#include "support/Pump.h"
#include "support/TcpPeer.h"
#include "support/TempDir.h"
#include "support/TestClock.h"

using platform::Http;
using platform::HttpFields;
using platform::HttpMethod;
using platform::HttpOutcome;
using platform::HttpProgress;
using platform::HttpRequest;
using platform::HttpResult;
using testing_support::HttpPeer;
using testing_support::TcpPeer;
using testing_support::TcpPeerConnection;

namespace {

// A missing file reads as empty text, so a comparison with the expected content fails instead of
// throwing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Lists whatever is in the folder, partial files included. The order is up to the file system,
// which doesn't matter here because the tests expect one name at most.
std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

// Makes bytes that depend on their position, so that lost or swapped blocks show. The text starts
// a, h, o; the i / 251 term shifts it by one letter after each 251 bytes (byte 251 is q where it
// would be p), which keeps it from repeating every 26 bytes.
std::string patternOf(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<char>('a' + (i * 7 + i / 251) % 26);
    }
    return bytes;
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is in "aaa"
// twice.
std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

}  // namespace

// Gives each test a fresh peer, clock and folder around the one shared client.
class HttpTest : public ::testing::Test {
  protected:
    // The client outlives the test, and callbacks of requests still pending would write to locals
    // and members that are gone.
    void TearDown() override { http.cancelAll(); }

    // Sends the request and pumps until its completion.
    HttpResult complete(HttpRequest request) {
        std::optional<HttpResult> result;
        request.onComplete = [&](const HttpResult& r) { result = r; };
        http.send(std::move(request));
        EXPECT_TRUE(pump.until([&] { return result.has_value(); }, request.url + " to complete"));
        return result.value_or(HttpResult{});
    }

    HttpResult get(const std::string& url, double timeout = 20.0) {
        HttpRequest request;
        request.url = url;
        request.timeout = timeout;
        return complete(std::move(request));
    }

    // With saveTo set the body goes to the target file, and the result's body stays empty.
    HttpResult download(const std::string& url, const std::string& target,
                        HttpRequest::ProgressListener onProgress = nullptr) {
        HttpRequest request;
        request.url = url;
        request.saveTo = target;
        request.onProgress = std::move(onProgress);
        return complete(std::move(request));
    }

    testing_support::LogCapture log;
    testing_support::TestClock time;
    // Built on the clock, so time has to be declared before it.
    testing_support::Pump pump{time};
    testing_support::TempDir folder;
    HttpPeer peer;
    Http& http = Http::shared();
};

TEST_F(HttpTest, GetGivesTheStatusAndTheBodyAsTheyCame) {
    struct Case {
        std::string path;
        int status;
        std::string body;
        std::string contentType;
    };
    // An answer of 404 or 500 is still a completed request: the outcome tells whether an answer
    // came, the status what it said. The body comes through untouched, whether or not it is JSON.
    const std::vector<Case> cases = {
        {"/json", 200, R"({"ret":0,"list":[1,2]})", "application/json"},
        {"/html", 200, "<html>not json</html>", "text/html"},
        {"/missing", 404, "gone", "text/plain"},
        {"/broken", 500, "trouble", "text/plain"},
    };
    for (const auto& c : cases) {
        peer.reply(c.path, c.status, c.body, c.contentType);
        const HttpResult result = get(peer.url(c.path + "?a=1&name=%E4%B8%AD"));
        EXPECT_EQ(result.outcome, HttpOutcome::Completed) << c.path;
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.body, c.body) << c.path;
        EXPECT_EQ(result.errorCode, 0) << c.path;
        EXPECT_EQ(result.message, "") << c.path;
    }
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), cases.size());
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path, "/json");
    EXPECT_EQ(requests[0].queryValue("a"), "1");
    // The peer decodes the query, so %E4%B8%AD, the UTF-8 bytes of this character, comes out as
    // the character.
    EXPECT_EQ(requests[0].queryValue("name"), "中");
}

TEST_F(HttpTest, AnUnroutedPathAnswers404) {
    const HttpResult result = get(peer.url("/nowhere"));
    EXPECT_EQ(result.outcome, HttpOutcome::Completed);
    EXPECT_EQ(result.status, 404);
}

TEST_F(HttpTest, PostSendsEveryFieldFormEncodedOnce) {
    peer.reply("/post", 200, R"({"ret":0})", "application/json");
    // The values hold the characters that have a meaning of their own in a form body. Sent as it
    // is, the & in the second one would start a sixth field, which the size check below would
    // show.
    const HttpFields fields = {{"game", "41"},
                               {"text", "a b&c=d+e%"},
                               {"nick", "小明"},
                               {"empty", ""},
                               {"sign", "x/y?z#"}};
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = peer.url("/post");
    request.form = fields;
    const HttpResult result = complete(std::move(request));
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, R"({"ret":0})");
    const auto requests = peer.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].form.size(), fields.size());
    for (const auto& [name, value] : fields) {
        EXPECT_EQ(requests[0].formValue(name), value) << name;
    }
}

// The time is taken from the test clock inside the callback, so the 20 seconds can be checked to a
// microsecond without a real wait.
TEST_F(HttpTest, TimeOutIsExactOnTheClockAndCompletesOnce) {
    peer.silent("/slow");
    std::vector<HttpResult> results;
    std::vector<double> at;
    HttpRequest request;
    request.url = peer.url("/slow");
    request.timeout = 20.0;
    request.onComplete = [&](const HttpResult& r) {
        results.push_back(r);
        at.push_back(time.now());
    };
    const double start = time.now();
    http.send(std::move(request));
    ASSERT_TRUE(pump.until([&] { return !results.empty(); }, "the time-out"));
    EXPECT_NEAR(at[0] - start, 20.0, 1e-6);
    EXPECT_EQ(results[0].outcome, HttpOutcome::TimedOut);
    EXPECT_EQ(platform::outcomeName(results[0].outcome), "timeout");
    EXPECT_EQ(results[0].status, 0);
    EXPECT_NE(results[0].errorCode, 0);
    EXPECT_FALSE(results[0].message.empty());

    // Lets the held answer go after the time-out, then pumps on: the late answer must not complete
    // the request a second time.
    peer.release();
    pump.run(3.0);
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpTest, DownloadSavesTheBodyAndReportsProgress) {
    const std::string body = patternOf(300 * 1024);
    peer.reply("/pkg.zip", 200, body, "application/zip");
    const std::string target = folder.file("pkg.zip");
    std::vector<HttpProgress> progress;
    const HttpResult result = download(peer.url("/pkg.zip"), target,
                                       [&](const HttpProgress& p) { progress.push_back(p); });
    EXPECT_EQ(result.outcome, HttpOutcome::Completed);
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.body, "");
    EXPECT_EQ(readFile(target), body);
    // Nothing but the target is left, so the partial file is gone once the download is complete.
    EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"pkg.zip"});
    ASSERT_FALSE(progress.empty());
    // Reports may repeat a number but never go back.
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i].received, progress[i - 1].received);
    }
    const auto size = static_cast<std::int64_t>(body.size());
    // The first number is the announced size and the second what has come; at the end both are
    // 307200.
    EXPECT_EQ(progress.back(), (HttpProgress{size, size}));
}

TEST_F(HttpTest, ProgressCanBePolledWhileTheBodyComes) {
    TcpPeer raw;
    raw.onReceive([](TcpPeerConnection& connection) {
        // Announces 1000 bytes but sends 400, so the download stays halfway for as long as the
        // test looks at it.
        connection.send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n" + patternOf(400));
    });
    // The raw peer works only when polled; without this the request would never get its bytes.
    pump.addPoller([&] { raw.poll(); });
    HttpRequest request;
    request.url = "http://127.0.0.1:" + raw.portText() + "/pkg.zip";
    request.saveTo = folder.file("pkg.zip");
    const auto id = http.send(std::move(request));
    // Nothing has been pumped yet, so neither the size nor any byte is known.
    EXPECT_EQ(http.progress(id), (HttpProgress{0, 0}));
    ASSERT_TRUE(pump.until([&] { return http.progress(id).received == 400; }, "400 bytes"));
    EXPECT_EQ(http.progress(id), (HttpProgress{1000, 400}));
    EXPECT_TRUE(http.isPending(id));
    EXPECT_EQ(filesIn(folder.path()).size(), 1u);  // the partial file, under its own name
    // The target's name appears only with the whole body, so whoever finds the file doesn't read
    // half a package.
    EXPECT_FALSE(std::filesystem::exists(folder.file("pkg.zip")));
}

TEST_F(HttpTest, ADownloadThatFailsLeavesTheTargetAsItWas) {
    peer.cutShort("/cut", patternOf(50000), 20000);
    peer.reply("/missing", 404, "no such package");
    peer.reply("/broken", 500, "trouble");
    peer.silent("/slow");
    const std::string target = folder.file("pkg.zip");
    // Four ways to fail: a body that breaks off, two error answers, and silence beyond the two
    // seconds set below.
    for (const std::string path : {"/cut", "/missing", "/broken", "/slow"}) {
        // Written anew in each round, so that damage done by one case can't show up as a failure
        // of the next.
        writeFile(target, "installed");
        HttpRequest request;
        request.url = peer.url(path);
        request.saveTo = target;
        request.timeout = 2.0;
        const HttpResult result = complete(std::move(request));
        // The broken and the silent request don't complete; the other two complete with an error
        // status. An error page must not replace the installed file either.
        EXPECT_TRUE(result.outcome != HttpOutcome::Completed || result.status >= 400) << path;
        EXPECT_EQ(readFile(target), "installed") << path;
        EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"pkg.zip"}) << path;
    }
}

TEST_F(HttpTest, ABodyCutShortFailsAndNoFileIsMade) {
    peer.cutShort("/cut", patternOf(50000), 20000);
    const std::string target = folder.file("pkg.zip");
    const HttpResult result = download(peer.url("/cut"), target);
    EXPECT_EQ(result.outcome, HttpOutcome::Failed);
    EXPECT_EQ(platform::outcomeName(result.outcome), "failed");
    EXPECT_NE(result.errorCode, 0);
    EXPECT_FALSE(result.message.empty());
    EXPECT_TRUE(filesIn(folder.path()).empty());

    // The same break without a file: the bytes that did come are not handed out as if they were
    // the body.
    const HttpResult inMemory = get(peer.url("/cut"));
    EXPECT_EQ(inMemory.outcome, HttpOutcome::Failed);
    EXPECT_EQ(inMemory.body, "");
}

TEST_F(HttpTest, ABodyLongerThanAnnouncedGivesTheAnnouncedBytes) {
    // Sends ten bytes but announces four.
    peer.wrongLength("/long", "0123456789", 4);
    peer.reply("/next", 200, "fine");
    const HttpResult result = get(peer.url("/long"));
    EXPECT_EQ(result.outcome, HttpOutcome::Completed);
    EXPECT_EQ(result.body, "0123");
    // The six bytes left over must not be taken for the start of the next answer.
    EXPECT_EQ(get(peer.url("/next")).body, "fine");
}

TEST_F(HttpTest, ADownloadIntoAMissingFolderFails) {
    peer.reply("/pkg.zip", 200, "data");
    const HttpResult result = download(peer.url("/pkg.zip"), folder.file("no/such/pkg.zip"));
    EXPECT_EQ(result.outcome, HttpOutcome::Failed);
    // The message names the target path, so a log reader can tell a disk problem from a network
    // one.
    EXPECT_NE(result.message.find("no/such/pkg.zip"), std::string::npos) << result.message;
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST_F(HttpTest, BadAddressesFailOnTheFrameLoopAndTheClientGoesOn) {
    // Holds a port on which nothing listens, so connecting to it is refused.
    const TcpPeer refusing(TcpPeer::Kind::NoListener);
    // Each fails for a reason of its own: refused connection, no host, unclosed bracket, port
    // above 65535, two schemes that are not HTTP, and no address at all.
    const std::vector<std::string> urls = {
        "http://127.0.0.1:" + refusing.portText() + "/x",
        "http://",
        "http://[::1/x",
        "http://127.0.0.1:99999/x",
        "file:///etc/hostname",
        "ftp://127.0.0.1/x",
        "nil",
    };
    for (const auto& url : urls) {
        std::vector<HttpResult> results;
        HttpRequest request;
        request.url = url;
        request.onComplete = [&](const HttpResult& r) { results.push_back(r); };
        http.send(std::move(request));
        // Even an address that can be refused at once must not complete inside send, where the
        // caller may not be ready for its callback.
        EXPECT_TRUE(results.empty()) << url;
        ASSERT_TRUE(pump.until([&] { return !results.empty(); }, url));
        // One more step, so that a second completion would be counted.
        pump.step();
        ASSERT_EQ(results.size(), 1u) << url;
        EXPECT_EQ(results[0].outcome, HttpOutcome::Failed) << url;
        EXPECT_EQ(results[0].status, 0) << url;
        EXPECT_NE(results[0].errorCode, 0) << url;
        EXPECT_FALSE(results[0].message.empty()) << url;
    }
    // After all those failures an ordinary request still works.
    peer.reply("/ok", 200, "ok");
    EXPECT_EQ(get(peer.url("/ok")).body, "ok");
}

TEST_F(HttpTest, AConnectionClosedWithoutAnAnswerFailsWithoutARetry) {
    TcpPeer closing;
    closing.closeAfterReceiving(1);
    pump.addPoller([&] { closing.poll(); });
    const HttpResult result = get("http://127.0.0.1:" + closing.portText() + "/x");
    EXPECT_EQ(result.outcome, HttpOutcome::Failed);
    EXPECT_NE(result.errorCode, 0);
    // One connection means the request was not sent again. This connection was fresh; the retry on
    // a fresh connection, tested further down, is for reused ones.
    EXPECT_EQ(closing.connectionCount(), 1u);
}

TEST_F(HttpTest, ARequestWhoseOwnerIsGoneCompletesIntoNothing) {
    peer.reply("/pkg.zip", 200, patternOf(100000));
    auto owner = std::make_shared<int>(1);
    int calls = 0;
    HttpRequest request;
    request.url = peer.url("/pkg.zip");
    request.saveTo = folder.file("pkg.zip");
    // The request must not keep its owner alive, or the reset below would change nothing.
    request.owner = owner;
    request.onComplete = [&](const HttpResult&) { ++calls; };
    request.onProgress = [&](const HttpProgress&) { ++calls; };
    const auto id = http.send(std::move(request));
    // Lets the owner go before the first pump, so neither progress nor completion may be called,
    // and no file may appear.
    owner.reset();
    ASSERT_TRUE(pump.until([&] { return !http.isPending(id); }, "the request to be dropped"));
    pump.run(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(filesIn(folder.path()).empty());
}

TEST_F(HttpTest, CallbacksMayStartRequestsAndDropEverything) {
    peer.reply("/second", 200, "second");
    std::vector<std::string> seen;
    std::optional<HttpResult> second;
    // Two requests with this callback are pending together. The first to complete cancels the
    // other, so "drop" is seen once and not twice.
    const auto dropAll = [&](const HttpResult&) {
        seen.push_back("drop");
        http.cancelAll();
    };
    // Sends a new request from inside a completion, while the client is still busy handing out
    // results.
    const auto chain = [&](const HttpResult&) {
        seen.push_back("chain");
        HttpRequest next;
        next.url = peer.url("/second");
        next.onComplete = [&](const HttpResult& r) { second = r; };
        http.send(std::move(next));
    };
    HttpRequest first;
    // An address without a host fails without any network, which makes it a quick way to get a
    // completion.
    first.url = "http://";
    first.onComplete = chain;
    http.send(std::move(first));
    ASSERT_TRUE(pump.until([&] { return second.has_value(); }, "the chained request"));
    EXPECT_EQ(second->body, "second");

    for (int i = 0; i < 2; ++i) {
        HttpRequest failing;
        failing.url = "http://";
        failing.onComplete = dropAll;
        http.send(std::move(failing));
    }
    pump.run(0.5);
    EXPECT_EQ(seen, (std::vector<std::string>{"chain", "drop"}));
}

// A raw HTTP server that answers the first request of each connection, keeps the connection,
// and drops it without a word when a second request comes on it.
class DeadReuseTest : public HttpTest {
  protected:
    void SetUp() override {
        raw.onReceive([this](TcpPeerConnection& connection) {
            // A blank line ends the headers of each request, so counting them in all that the
            // connection has received gives the number of requests so far.
            const std::size_t requests = occurrences(connection.received(), "\r\n\r\n");
            // Finds "POST" at position 0 only, so this asks whether the received text begins with
            // it.
            if (dropPosts && requests == 1 && connection.received().rfind("POST", 0) == 0) {
                connection.close();
            } else if (requests == 1 && answered[&connection]++ == 0) {
                // More bytes of the same request may arrive in a later call; the counter keeps the
                // answer from being sent twice.
                connection.send("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\none");
            } else if (requests >= 2) {
                connection.close();
            }
        });
        pump.addPoller([this] { raw.poll(); });
    }

    std::string url() const { return "http://127.0.0.1:" + raw.portText() + "/a"; }

    // Leaves `count` kept connections behind, each of which dies at its next request.
    void fillTheConnectionCache(int count) {
        int done = 0;
        // All requests go out before any is pumped, so none can take over the connection of
        // another and each opens its own.
        for (int i = 0; i < count; ++i) {
            HttpRequest request;
            request.url = url();
            request.onComplete = [&](const HttpResult& r) { done += r.status == 200 ? 1 : 0; };
            http.send(std::move(request));
        }
        ASSERT_TRUE(pump.until([&] { return done == count; }, "the first answers"));
        // Later tests count connections from this number, so it has to be exact.
        ASSERT_EQ(raw.connectionCount(), static_cast<std::size_t>(count));
    }

    // Adds up over all connections, as a repeated POST could come on a new one as well as on the
    // old.
    std::size_t postsReceived() {
        std::size_t posts = 0;
        for (std::size_t i = 0; i < raw.connectionCount(); ++i) {
            posts += occurrences(raw.connection(i).received(), "POST /a");
        }
        return posts;
    }

    TcpPeer raw;
    // How often each connection was answered, by its address.
    std::map<TcpPeerConnection*, int> answered;
    // Makes the peer close a connection whose first request is a POST instead of answering it.
    bool dropPosts = false;
};

TEST_F(DeadReuseTest, AGetThatDiesOnReusedConnectionsIsSentAgainOnAFreshOne) {
    fillTheConnectionCache(6);
    const HttpResult result = get(url() + "?smsCode=483920&phone=13812345678#k=placeholder");
    EXPECT_EQ(result.outcome, HttpOutcome::Completed) << result.message;
    EXPECT_EQ(result.body, "one");
    // The six kept connections plus the fresh one that gave the answer. A GET may be repeated
    // because asking twice changes nothing on the server.
    EXPECT_EQ(raw.connectionCount(), 7u);
    EXPECT_TRUE(log.contains("failed on a reused connection")) << log.text();
    // The line names the path only: no field of the query, whatever its name.
    EXPECT_TRUE(log.contains("HTTP " + url() + " failed on a reused connection")) << log.text();
    for (const char* secret : {"483920", "13812345678", "placeholder", "smsCode"}) {
        EXPECT_FALSE(log.contains(secret)) << secret;
    }
}

TEST_F(DeadReuseTest, APostIsNeverSentTwice) {
    fillTheConnectionCache(6);
    // Set after the cache is filled, so that the POST finds no answer on a fresh connection
    // either.
    dropPosts = true;
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = url();
    request.form = {{"k", "v"}};
    const HttpResult result = complete(std::move(request));
    EXPECT_EQ(result.outcome, HttpOutcome::Failed);
    // Leaves time for a second attempt, which the counts below would show.
    pump.run(1.0);
    // The seventh connection is the POST's own. On a kept one it would have been the second
    // request there, and the count would have stayed at six.
    EXPECT_EQ(raw.connectionCount(), 7u);
    EXPECT_EQ(postsReceived(), 1u);
}
