/*
 * Tests the HTTP client against a loopback server: the headers it sends, redirects, how text
 * fetches and downloads fail, and cancelling. Each test gets a fresh server, temporary folder and
 * client with short limits, so a failing case ends in seconds. A test is skipped when no loopback
 * socket can be bound.
 */
#include "testsupport/TempFolder.h"
#include "upgrade/CurlHttpClient.h"
#include "upgrade/tests/FileBytes.h"
#include "upgrade/tests/LoopbackServer.h"

#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace corvane {
namespace {

using Server = test::LoopbackServer;
using namespace std::chrono_literals;

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The short stall time keeps the stall case near a second, and the 1 MiB package cap lies below
// the 2 MiB flood and the 600 MiB announced body used in the download failure test.
CurlHttpClient::Limits QuickLimits()
{
    CurlHttpClient::Limits limits;
    limits.connect = 2s;
    limits.stall = 1s;
    limits.package_bytes = 1024 * 1024;
    return limits;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!server.Running())
            GTEST_SKIP() << "no loopback socket can be bound here";
    }
    tarn::CString Url(const std::string& path) const { return tarn::CString::FromUtf8(server.Url(path)); }

    Server server;
    test::TempFolder folder;
    CurlHttpClient http{QuickLimits()};
};

TEST_F(HttpClientTest, TextWithTheAgentAndNoCacheHeaders)
{
    server.Serve("/up/version", "1.0.6");
    tarn::CString text;
    EXPECT_EQ(http.HttpGetText(Url("/up/version"), text), HttpClient::Done);
    EXPECT_EQ(text, L"1.0.6");

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.headers.at("user-agent"), "IIC2.0/PC 5.5.0000");
    EXPECT_EQ(r.headers.at("accept"), "*/*");
    EXPECT_EQ(r.headers.at("pragma"), "no-cache");
    EXPECT_EQ(r.headers.at("cache-control"), "no-cache");
}

TEST_F(HttpClientTest, RedirectsAreFollowed)
{
    server.Serve("/old/version", Server::Response{302, "", Server::Behaviour::Whole, 0, server.Url("/new/version")});
    server.Serve("/new/version", "2.0");
    tarn::CString text;
    EXPECT_EQ(http.HttpGetText(Url("/old/version"), text), HttpClient::Done);
    EXPECT_EQ(text, L"2.0");
}

TEST_F(HttpClientTest, TextFailuresGiveNoText)
{
    // Both 70 KiB bodies are refused, with or without a Content-Length; the loop also shows that a
    // failed fetch empties text that held "old" beforehand.
    server.Serve("/big", std::string(70 * 1024, '1'));
    server.Serve("/big-unannounced", Server::Response{200, std::string(70 * 1024, '1'), Server::Behaviour::NoLength});
    server.Serve("/short", Server::Response{200, "1.0.6", Server::Behaviour::Short});
    server.Serve("/error", Server::Response{500, "1.0.6"});
    const std::string cases[] = {"/missing", "/error", "/big", "/big-unannounced", "/short"};
    for (const std::string& path : cases) {
        tarn::CString text = L"old";
        EXPECT_EQ(http.HttpGetText(Url(path), text), HttpClient::Failed) << path;
        EXPECT_TRUE(text.IsEmpty()) << path;
    }
    tarn::CString text;
    EXPECT_EQ(http.HttpGetText(L"file:///etc/hostname", text), HttpClient::Failed) << "only http and https";
    EXPECT_EQ(http.HttpGetText(L"http://127.0.0.1:1/version", text), HttpClient::Failed) << "nobody listens";
}

TEST_F(HttpClientTest, DownloadReplacesWhatWasAtThePathWithoutFollowingLinks)
{
    std::string body;
    for (int i = 0; i < 300000; ++i)
        body += static_cast<char>(i * 7 % 251); // several 10240-byte blocks, binary
    server.Serve("/pkg.zip", body);
    const auto target = folder / "outside";
    WriteFile(target, "keep");
    const auto path = folder / "pkg.zip";
    // The package path is a link to a file outside; the download must replace the link itself and
    // leave the target's "keep" as it was.
    std::filesystem::create_symlink(target, path);

    EXPECT_EQ(http.HttpDownloadFile(Url("/pkg.zip"), path), HttpClient::Done);
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(test::FileBytes(path), body);
    EXPECT_EQ(test::FileBytes(target), "keep");
}

TEST_F(HttpClientTest, AFailedDownloadLeavesNoFile)
{
    server.Serve("/short.zip", Server::Response{200, std::string(5000, 'z'), Server::Behaviour::Short});
    server.Serve("/stall.zip", Server::Response{200, std::string(5000, 'z'), Server::Behaviour::Stall});
    // Announces 600 MiB but sends two bytes and then waits, so the client fails either on the
    // announced length or by stalling.
    server.Serve("/huge.zip", Server::Response{200, "PK", Server::Behaviour::Announce, 600ull * 1024 * 1024});
    server.Serve("/flood.zip", Server::Response{200, std::string(2 * 1024 * 1024, 'z'), Server::Behaviour::NoLength});
    server.Serve("/error.zip", Server::Response{503, "busy"});
    const std::string cases[] = {"/short.zip", "/stall.zip", "/huge.zip", "/flood.zip", "/error.zip", "/missing.zip"};
    for (const std::string& name : cases) {
        const auto path = folder / "pkg.zip";
        // An old file at the path shows that a failed download removes what was there before, not
        // only its own partial file.
        WriteFile(path, "an old package");
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(http.HttpDownloadFile(Url(name), path), HttpClient::Failed) << name;
        // Each case must end well under 10 s, which with the 1 s stall limit rules out waiting for
        // a body that never comes.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 10s) << name;
        EXPECT_FALSE(std::filesystem::exists(path)) << name;
    }
}

TEST_F(HttpClientTest, CancelEndsARequestUnderWayAndEveryLaterOne)
{
    server.Serve("/stall.zip", Server::Response{200, std::string(5000, 'z'), Server::Behaviour::Stall});
    CurlHttpClient patient; // the shipped limits: a stall alone would hold it for half a minute
    const auto path = folder / "pkg.zip";
    // Cancel is called from another thread after 200 ms, while the download is held by the
    // server's single stalled byte.
    std::thread canceller([&] {
        std::this_thread::sleep_for(200ms);
        patient.Cancel();
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(patient.HttpDownloadFile(Url("/stall.zip"), path), HttpClient::Failed);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    canceller.join();
    EXPECT_FALSE(std::filesystem::exists(path));

    // Cancelling lasts: a later fetch from a path that answers normally fails as well.
    server.Serve("/version", "1.0");
    tarn::CString text;
    EXPECT_EQ(patient.HttpGetText(Url("/version"), text), HttpClient::Failed);
}

} // namespace
} // namespace corvane
