/*
 * Downloads bundles from a loopback HTTP server and checks what is loaded, what is reported and
 * which files remain. A worker does the transfer and a later frame completes it, so the tests wait
 * for the worker and then step the world. A good fresh bundle lies beside the cache until its user
 * calls Keep, which moves it to a path derived from the address, or Drop, which removes it.
 * Failures must leave no file behind, and a later start of a kept address is served from the
 * cache.
 */
#include "engine/content/BundleDownload.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetBundle.h"
#include "engine/platform/Application.h"
#include "engine/testing/TestWorld.h"
#include "tests/support/LoopbackServer.h"

namespace {

using engine::BundleDownload;
using lumora_test::LoopbackServer;
using namespace std::chrono_literals;

constexpr const char* kBundle = R"({"templates": {"Level 5": {"objects": [{"name": "Level5"}]}}})";

class BundleDownloadTest : public ::testing::Test {
protected:
    // The paths the server answers, each with one response. The big body has 5000 bytes against
    // the fixture's cap of 1024, once with its length declared and once ended by closing the
    // connection. The deep bundle opens 200 arrays inside each other. A path that is not listed
    // gives a 404.
    static std::map<std::string, LoopbackServer::Route> Routes() {
        std::string big(5000, 'x');
        return {
            {"/level.bundle", {LoopbackServer::Ok(kBundle)}},
            {"/big-with-length", {LoopbackServer::Ok(big)}},
            {"/big-without-length", {"HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big}},
            {"/garbage", {LoopbackServer::Ok("not a bundle")}},
            {"/deep.bundle", {LoopbackServer::Ok(R"({"templates": {"Level 5": {"objects": )" + std::string(200, '[') +
                                                 std::string(200, ']') + "}}}")}},
            {"/unreadable.bundle",
             {LoopbackServer::Ok(R"({"templates": {"Level 5": {"objects": [{"name": "A"}]},
                                                   "Level 6": {"objects": [{"components": [{"type": "Nope"}]}]}}})")}},
            {"/silent", {"", true}},
        };
    }

    // Every file the downloads left in the data folder, which must all sit in the cache folder.
    std::vector<std::filesystem::path> FilesLeft() const {
        // Searches the whole data folder rather than the cache folder alone, so a partial or
        // waiting file left elsewhere is found too.
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(world.dataFolder()))
            if (e.is_regular_file()) out.push_back(e.path());
        return out;
    }

    // Steps frames until the download completes, after its worker has finished.
    void Finish(const std::shared_ptr<BundleDownload>& dl) {
        // Waits on the worker without running a frame, which is what makes the next check
        // meaningful: the transfer is over, yet the download is not done until the world steps.
        ASSERT_TRUE(dl->WaitForTransfer(10s));
        EXPECT_FALSE(dl->isDone()) << "completion belongs to a frame";
        world.Step();
        ASSERT_TRUE(dl->isDone());
    }

    engine::testing::TestWorld world;
    LoopbackServer server{Routes()};
    // A time-out of 5 seconds and a cap of 1024 bytes; each test has its own copy and may change
    // it before starting a download.
    engine::BundleDownloadOptions options{5.0, 1024};
};

TEST_F(BundleDownloadTest, DownloadsCachesByHashAndLoadsTheBundle) {
    // Port 0 would mean that the server is not listening, and every later failure would be
    // misleading.
    ASSERT_NE(server.port(), 0);
    std::string url = server.Url("/level.bundle");
    auto dl = BundleDownload::Start(url, options);
    Finish(dl);
    ASSERT_TRUE(dl->succeeded()) << dl->error();
    EXPECT_EQ(dl->responseCode(), 200);
    ASSERT_NE(dl->bundle(), nullptr);
    auto* level = dl->bundle()->LoadAsset<engine::GameObject>("Level 5");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetName(), "Level5");
    EXPECT_FALSE(std::filesystem::exists(BundleDownload::CachePathFor(url))) << "not cached before it is kept";
    // Keep is called after the bundle has been loaded from and found good; from here on the file
    // counts as cached.
    dl->Keep();

    auto files = FilesLeft();
    // Exactly one file: keeping the bundle leaves no second copy where it had been waiting.
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], BundleDownload::CachePathFor(url));
    EXPECT_EQ(files[0].parent_path(), BundleDownload::CacheFolder());
    EXPECT_EQ(files[0].filename().string().find("level"), std::string::npos) << "named by a hash, not the address";

    // A second download of the same address comes from the cache.
    auto again = BundleDownload::Start(url, options);
    Finish(again);
    EXPECT_TRUE(again->succeeded());
    // Success alone would not tell the two sources apart, since the server is still up and would
    // answer again.
    EXPECT_TRUE(again->fromCache());
}

// A bundle that reads whole is kept only on its user's word: a fresh file left unkept goes with
// its download, and a dropped one (fresh or cached) leaves the address to be fetched again.
struct KeepCase {
    const char* name;
    // When false the first download is dropped explicitly; letting it go without either call is
    // tested separately below.
    bool keep;
    bool dropLater;  // a second start, from the cache, drops it
    bool cachedAfter;
};
void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class BundleDownloadKeepTest : public BundleDownloadTest, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(BundleDownloadKeepTest, OnlyAKeptBundleStaysInTheCache) {
    const KeepCase& c = GetParam();
    std::string url = server.Url("/level.bundle");
    {
        // The inner block ends the first download before the cache is looked at or the address is
        // started again.
        auto dl = BundleDownload::Start(url, options);
        Finish(dl);
        ASSERT_TRUE(dl->succeeded()) << dl->error();
        if (c.keep) dl->Keep();
        else dl->Drop();
    }
    if (c.dropLater) {
        auto again = BundleDownload::Start(url, options);
        Finish(again);
        // If this came from the server, the drop below would discard a fresh file and prove
        // nothing about the cached one.
        ASSERT_TRUE(again->fromCache());
        again->Drop();
    }
    EXPECT_EQ(std::filesystem::exists(BundleDownload::CachePathFor(url)), c.cachedAfter);
    // The count also catches a file left outside the cache path, which the check above would miss.
    EXPECT_EQ(FilesLeft().size(), c.cachedAfter ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, BundleDownloadKeepTest,
                         ::testing::Values(KeepCase{"Kept", true, false, true},
                                           KeepCase{"DroppedFresh", false, false, false},
                                           KeepCase{"KeptThenDroppedFromTheCache", true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Neither Keep nor Drop is called, so the clean-up has to come from the last reference to the
// download going away at the end of the block.
TEST_F(BundleDownloadTest, AFreshBundleNeitherKeptNorDroppedGoesWithItsDownload) {
    std::string url = server.Url("/level.bundle");
    {
        auto dl = BundleDownload::Start(url, options);
        Finish(dl);
        ASSERT_TRUE(dl->succeeded());
        EXPECT_EQ(FilesLeft().size(), 1u) << "waiting beside the cache";
    }
    EXPECT_TRUE(FilesLeft().empty());
}

struct FailCase {
    const char* label;
    const char* path;  // on the loopback server; empty to use `address` as given
    const char* address;
    double timeout;
    // A part of the expected message, searched for both in the download's error and in the world's
    // log.
    const char* error;
};

class BundleDownloadFailureTest : public BundleDownloadTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(BundleDownloadFailureTest, EndsWithTheErrorTextAndLeavesNoFile) {
    const FailCase& c = GetParam();
    // Set before Start, since the options are handed over there.
    options.timeoutSeconds = c.timeout;
    // Tests the first character of the path, so an empty path picks the full address. That lets
    // the table hold schemes the loopback server could not serve.
    std::string url = *c.path ? server.Url(c.path) : std::string(c.address);
    auto dl = BundleDownload::Start(url, options);
    // Refused addresses go through the same two steps as real transfers, so a failure too is
    // announced in a frame and not inside Start.
    Finish(dl);
    EXPECT_FALSE(dl->succeeded());
    EXPECT_EQ(dl->bundle(), nullptr);
    EXPECT_NE(dl->error().find(c.error), std::string::npos) << dl->error();
    EXPECT_TRUE(world.log().Contains(engine::LogLevel::Error, c.error));
    EXPECT_TRUE(FilesLeft().empty());
}

// The cap is tested on a declared length and on a body that has to be counted as it arrives. The
// silent server gets 0.3 seconds so the test stays short. One unreadable template fails the whole
// download, even though "Level 5" beside it is good.
INSTANTIATE_TEST_SUITE_P(
    Table, BundleDownloadFailureTest,
    ::testing::Values(FailCase{"not_found", "/missing", "", 5.0, "HTTP error 404"},
                      FailCase{"over_the_cap_declared", "/big-with-length", "", 5.0, "size cap of 1024 bytes"},
                      FailCase{"over_the_cap_streamed", "/big-without-length", "", 5.0, "size cap of 1024 bytes"},
                      FailCase{"never_answers", "/silent", "", 0.3, "Timeout"},
                      FailCase{"not_a_bundle", "/garbage", "", 5.0, "not a bundle"},
                      FailCase{"nested_too_deep", "/deep.bundle", "", 5.0, "nested deeper than 128 levels"},
                      FailCase{"one_template_unreadable", "/unreadable.bundle", "", 5.0, "\"Level 6\" could not be read"},
                      FailCase{"file_address", "", "file:///etc/hostname", 5.0, "only http and https"},
                      FailCase{"ftp_address", "", "ftp://127.0.0.1/level.bundle", 5.0, "only http and https"}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.label); });

// A file in the cache that no longer reads (written by an older build, or damaged) is dropped
// rather than failing on every launch: the next start of the same address downloads it anew.
TEST_F(BundleDownloadTest, ACachedFileThatFailsToReadIsRemovedAndFetchedAgainNextTime) {
    std::string url = server.Url("/level.bundle");
    std::filesystem::create_directories(BundleDownload::CacheFolder());
    // The JSON breaks off in the middle, as a half-written file would, and is placed exactly where
    // Start looks for this address.
    std::ofstream(BundleDownload::CachePathFor(url), std::ios::binary) << R"({"templates": {"Level 5": )";

    auto cached = BundleDownload::Start(url, options);
    Finish(cached);
    // The start that meets the damaged file still reports the cache as its source and fails; it
    // does not turn to the network by itself.
    EXPECT_TRUE(cached->fromCache());
    EXPECT_FALSE(cached->succeeded());
    EXPECT_NE(cached->error().find("not a bundle"), std::string::npos) << cached->error();
    // The damaged file is already gone here, which is what sends the next start to the server.
    EXPECT_TRUE(FilesLeft().empty());

    auto fresh = BundleDownload::Start(url, options);
    Finish(fresh);
    EXPECT_FALSE(fresh->fromCache());
    ASSERT_TRUE(fresh->succeeded()) << fresh->error();
    EXPECT_NE(fresh->bundle()->LoadAsset<engine::GameObject>("Level 5"), nullptr);
    fresh->Keep();
    EXPECT_EQ(FilesLeft(), std::vector<std::filesystem::path>{BundleDownload::CachePathFor(url)});
}

TEST_F(BundleDownloadTest, OfflineSendsNoRequestButAReadyCopyStillLoads) {
    std::string cached = server.Url("/level.bundle");
    auto first = BundleDownload::Start(cached, options);
    Finish(first);
    first->Keep();
    // One connection so far; the check at the end relies on this count.
    ASSERT_EQ(server.connections(), 1);

    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // An address that was never fetched, so there is no cached copy to fall back on.
    auto dl = BundleDownload::Start(server.Url("/garbage"), options);
    // A single step is enough, with no wait for a transfer, because none is sent.
    world.Step();
    ASSERT_TRUE(dl->isDone());
    EXPECT_FALSE(dl->succeeded());
    EXPECT_NE(dl->error().find("no internet connection"), std::string::npos) << dl->error();
    auto again = BundleDownload::Start(cached, options);
    Finish(again);  // a cached file is still read and checked on the worker
    EXPECT_TRUE(again->succeeded()) << "a cached bundle needs no network";
    EXPECT_EQ(server.connections(), 1) << "no request went out while offline";
    // Reachability is set through a static call and not on the world, so it is put back here.
    engine::Application::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
}

TEST_F(BundleDownloadTest, AWorldEndingMidTransferCancelsItsWorker) {
    // Held outside the block so that the download can still be asked about after its world has
    // ended.
    std::shared_ptr<BundleDownload> dl;
    {
        // A world of its own, which ends while the server still holds the connection open; its
        // end cancels the transfer instead of waiting out the 30 s time-out.
        engine::testing::TestWorld inner;
        options.timeoutSeconds = 30;
        dl = BundleDownload::Start(server.Url("/silent"), options);
        inner.Step();
        EXPECT_FALSE(dl->isDone());
    }
    // With a wait of zero this is true only if the worker had already finished when the inner
    // world was gone.
    EXPECT_TRUE(dl->WaitForTransfer(0ms));
    // Cancelled is not completed: completion needs a frame, and the world that would have run it
    // no longer exists.
    EXPECT_FALSE(dl->isDone());
}

}  // namespace
