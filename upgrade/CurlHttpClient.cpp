/*
 * Fetches a URL with libcurl's easy interface and streams the body through a caller's sink.
 * HttpGetText gathers the body into a string, and HttpDownloadFile writes it to a freshly created
 * file. Both go through Get, which builds one handle per request, applies m_limits, and points the
 * write and progress callbacks at a Transfer on its own stack. That Transfer holds the sink, the
 * byte cap and the shared cancel flag. A request answers Done only when curl finished without
 * error and the final status was 2xx.
 */
#include "upgrade/CurlHttpClient.h"

#include "platform/Log.h"

#include "upgrade/FileDescriptor.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <memory>
#include <string>

namespace corvane {

namespace {

// Shared by OnBody and OnProgress for one request. It lives on Get's stack, so it is valid only
// while curl_easy_perform runs.
struct Transfer {
    const std::function<bool(std::string_view)>& sink;
    const uint64_t max_bytes;
    const std::atomic<bool>& cancelled;
    uint64_t received = 0;
};

// Example: with max_bytes 65536 and 61440 bytes already received, a 10240-byte block brings
// received to 71680, so 0 is returned and the sink never sees that block; curl then fails with a
// write error, which Get turns into Failed.
size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    transfer.received += bytes;
    // A body without a length can still run past the cap; answering short stops the transfer.
    if (transfer.received > transfer.max_bytes || !transfer.sink(std::string_view(data, bytes)))
        return 0;
    return bytes;
}

// Nonzero from the transfer-info callback aborts the transfer, which is how Cancel reaches a
// request already under way. curl calls it periodically even while no data flows.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->cancelled ? 1 : 0;
}

// curl_global_init runs once, on first use, through the static local. A failure is remembered, and
// every later Get answers NoHandle.
bool CurlReady()
{
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

// One deleter type serves both unique_ptr kinds; overloading picks the right free function.
struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

long Millis(std::chrono::milliseconds duration)
{
    return static_cast<long>(duration.count());
}

} // namespace

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Limits{}) {}

CurlHttpClient::CurlHttpClient(Limits limits) : m_limits(limits) {}

// The sink always accepts, so only the text_bytes cap, a time-out or a curl error cuts the body
// short. text is assigned in every case.
int CurlHttpClient::HttpGetText(const tarn::CString& url, tarn::CString& text)
{
    std::string body;
    const int result = Get(url, m_limits.text_bytes, m_limits.text_total, [&](std::string_view block) {
        body.append(block);
        return true;
    });
    text = result == Done ? tarn::CString::FromUtf8(body) : tarn::CString();
    return result;
}

int CurlHttpClient::HttpDownloadFile(const tarn::CString& url, const std::filesystem::path& path)
{
    // Whatever sits at the path goes first, a link included, so the new file is ours alone.
    std::error_code ec;
    std::filesystem::remove(path, ec);
    // O_EXCL with O_NOFOLLOW makes the open fail if anything reappears at the path between the
    // remove and the open, rather than writing through it.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!file.IsOpen())
        return Failed;
    int result = Get(url, m_limits.package_bytes, m_limits.package_total,
                     [&file](std::string_view block) { return file.WriteAll(block); });
    // Closing before judging the result lets a write error reported only at close still fail a
    // download that otherwise finished.
    if (!file.Close() && result == Done)
        result = Failed;
    if (result != Done)
        std::filesystem::remove(path, ec);
    return result;
}

int CurlHttpClient::Get(const tarn::CString& url, uint64_t max_bytes, std::chrono::milliseconds total,
                        const std::function<bool(std::string_view)>& sink)
{
    // Checked before any handle is made, so a cancelled client does no network work at all.
    if (m_cancelled)
        return Failed;
    if (!CurlReady())
        return NoHandle;
    const std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl)
        return NoHandle;
    curl_slist* headers = nullptr;
    for (const char* header : {"Accept: */*", "Pragma: no-cache", "Cache-Control: no-cache"})
        headers = curl_slist_append(headers, header);
    const std::unique_ptr<curl_slist, CurlCleanup> header_list(headers);
    // A null list means appending failed, and the request is not made without its headers.
    if (!headers)
        return NoHandle;

    Transfer transfer{sink, max_bytes, m_cancelled};
    const std::string address = url.ToUtf8();
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.c_str());
    curl_easy_setopt(c, CURLOPT_USERAGENT, UserAgent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
    // Limiting both the first request and redirects to these schemes keeps a Location header from
    // leading curl to any other protocol.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for its time-outs, which matters when requests run on a worker
    // thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, Millis(m_limits.connect));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, Millis(total));
    // Together with LOW_SPEED_TIME, this makes curl abort a transfer averaging under 1 byte a
    // second for the stall window, 30 seconds with the default Limits.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(m_limits.stall.count()));
    // Rejects a response early when its announced length exceeds the cap. OnBody's count covers
    // bodies that announce no length.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(max_bytes));
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 10240L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    // The progress callback runs only when NOPROGRESS is 0.
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);

    // A body shorter than its Content-Length ends as an error here too.
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        Log::Write(LogLevel::Warning, "upgrade", "%s: %s", address.c_str(), curl_easy_strerror(result));
        return Failed;
    }
    // An error page is no version text and no package.
    long status = 0;
    // With redirects followed, this is the final response's code; more than five hops already
    // failed inside perform.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status >= 300) {
        Log::Write(LogLevel::Warning, "upgrade", "%s: HTTP status %ld", address.c_str(), status);
        return Failed;
    }
    return Done;
}

} // namespace corvane
