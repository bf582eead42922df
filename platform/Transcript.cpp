/*
 * Appends report entries under a lock, numbering each by its place in the list and timing it
 * against the previous report. Format turns an entry into one text line.
 */
#include "platform/Transcript.h"

#include <cstdio>

namespace corvane {

Transcript::Entry Transcript::Record(const std::string& interface, Op op, long long now_ms, std::span<const uint8_t> bytes,
                        bool answered)
{
    Entry entry;
    entry.interface = interface;
    entry.op = op;
    entry.answered = answered;
    // An unanswered report keeps no bytes, whatever was passed.
    if (answered)
        entry.bytes.assign(bytes.begin(), bytes.end());
    // The entry is filled before the lock is taken. Pause and sequence are set under the lock, so
    // concurrent records get distinct numbers and consistent pauses.
    std::lock_guard guard(m_lock);
    // The first report counts from 0: reports at 100 ms and 250 ms get pauses of 100 and 150.
    entry.pause_ms = now_ms - m_lastReport;
    m_lastReport = now_ms;
    // Clear empties the list but keeps m_lastReport, so numbering restarts at 0 while the next
    // pause still counts from the last report.
    entry.sequence = static_cast<int>(m_entries.size());
    m_entries.push_back(entry);
    return entry;
}

std::vector<Transcript::Entry> Transcript::Entries() const
{
    std::lock_guard guard(m_lock);
    return m_entries;
}

void Transcript::Clear()
{
    std::lock_guard guard(m_lock);
    m_entries.clear();
}

std::string Transcript::Format(const Entry& entry)
{
    static const char* const ops[] = {"write", "feature-set", "feature-get"};
    // op indexes the name table in enum order: Write, FeatureSet, FeatureGet.
    std::string line = entry.interface + " " + ops[static_cast<int>(entry.op)] + " " + std::to_string(entry.pause_ms);
    // An unanswered read prints as, for example, "cmd0 feature-get 0 -".
    if (!entry.answered)
        return line + " -";
    for (uint8_t b : entry.bytes) {
        char hex[4];
        // Four characters hold a space, two hex digits and the terminator. Bytes 05 A0 append " 05
        // a0".
        std::snprintf(hex, sizeof hex, " %02x", b);
        line += hex;
    }
    return line;
}

} // namespace corvane
