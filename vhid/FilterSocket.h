#pragma once

#include "vhid/FilterDevice.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

namespace corvane {

// The filter reached through the daemon's SOCK_SEQPACKET socket (or one end of a socket pair).
// The three handles and cancel events of the original driver become one connection and one
// eventfd. Calls are serialised; a cancelled wait is withdrawn from the daemon and its answer
// drained, so the next call reads its own answer.
class FilterSocket : public FilterDevice {
public:
    static constexpr const char* DefaultPath = "/run/corvane/vhidflt.sock";
    // How long an answer that never pends may take before the daemon counts as stuck.
    static constexpr std::chrono::milliseconds AnswerTimeout{5000};

    // Open connects to `path`.
    explicit FilterSocket(std::string path = DefaultPath);
    // Takes ownership of a connected socket (one end of a pair).
    static std::unique_ptr<FilterSocket> Adopt(int fd);
    ~FilterSocket() override;
    FilterSocket(const FilterSocket&) = delete;
    FilterSocket& operator=(const FilterSocket&) = delete;

    // Connects; false (closed) when nobody listens or the daemon refuses us.
    bool Open() override;
    void Close();

    int Control(uint32_t code, std::span<const uint8_t> in, std::vector<uint8_t>* out) override;
    void Cancel() override;
    void ResetCancel() override;
    bool IsOpen() const override { return m_fd.load() >= 0; }

private:
    enum class Read { Answer, Cancelled, Failed };
    // Waits for the answer to `seq`; the cancel eventfd counts only when `cancellable`.
    Read AwaitAnswer(uint32_t seq, bool cancellable, std::vector<uint8_t>& frame);
    bool SendFrame(const std::vector<uint8_t>& frame);
    void Drop();

    const std::string m_path;
    std::mutex m_callLock;
    std::atomic<int> m_fd{-1};
    int m_cancelFd = -1;
    uint32_t m_seq = 0;
};

} // namespace corvane
