#pragma once

#include "tarnui/platform/CString.h"

#include <filesystem>

namespace corvane {

// The update server's side of the upgrade: plain HTTP GETs. Both answer 1 when the whole body
// arrived, -1 when the request or a read failed, 0 when no request could be made at all.
class HttpClient {
public:
    static constexpr int Done = 1;
    static constexpr int Failed = -1;
    static constexpr int NoHandle = 0;

    virtual ~HttpClient() = default;
    // The body as text; empty unless it all arrived.
    [[nodiscard]] virtual int HttpGetText(const tarn::CString& url, tarn::CString& text) = 0;
    // Writes the body to `path`, replacing what was there. Unless it answers 1 nothing is left
    // at `path`: a partial package is never mistaken for a whole one.
    [[nodiscard]] virtual int HttpDownloadFile(const tarn::CString& url, const std::filesystem::path& path) = 0;
};

} // namespace corvane
