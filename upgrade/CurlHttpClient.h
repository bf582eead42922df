#pragma once

#include "upgrade/HttpClient.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>

namespace corvane {

// HttpClient over libcurl, with the user agent and no-cache headers the update server has always
// seen. Only http and https are spoken, redirects included. Every request is bounded: a connect
// time-out, a stall time-out, a time-out for the whole transfer and a size cap, so the worker
// cannot hang on a server that stalls or floods it.
class CurlHttpClient : public HttpClient {
public:
    static constexpr const char* UserAgent = "IIC2.0/PC 5.5.0000";

    struct Limits {
        std::chrono::milliseconds connect{std::chrono::seconds(20)};
        // A transfer that stays below one byte a second for this long is given up.
        std::chrono::seconds stall{30};
        std::chrono::milliseconds text_total{std::chrono::seconds(60)};
        std::chrono::milliseconds package_total{std::chrono::hours(1)};
        uint64_t text_bytes = 64 * 1024;
        uint64_t package_bytes = 512ull * 1024 * 1024;
    };

    CurlHttpClient();
    explicit CurlHttpClient(Limits limits);

    int HttpGetText(const tarn::CString& url, tarn::CString& text) override;
    int HttpDownloadFile(const tarn::CString& url, const std::filesystem::path& path) override;

    // For shutdown: ends a request under way within about a second, and every later one at once.
    void Cancel() { m_cancelled = true; }

private:
    // Runs one GET handing each block of the body to `sink`, which answers false to stop.
    int Get(const tarn::CString& url, uint64_t max_bytes, std::chrono::milliseconds total,
            const std::function<bool(std::string_view)>& sink);

    const Limits m_limits;
    std::atomic<bool> m_cancelled{false};
};

} // namespace corvane
