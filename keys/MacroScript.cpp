/*
 * Parses a text script of timed keys into MacroScriptKey entries, one per line, ignoring
 * everything after '#' and skipping blank lines. Any bad line clears the keys and records the
 * reason and its line number, counted from 1.
 */
#include "keys/MacroScript.h"

#include <charconv>
#include <sstream>

namespace corvane {

namespace {

// Reads decimal, or hexadecimal after a 0x prefix: "0x1F" gives 31. "0x" alone is read as decimal
// and fails. The whole word must be digits, and the value must not exceed max.
bool ReadNumber(const std::string& word, uint64_t max, uint64_t& out)
{
    int base = 10;
    std::string_view digits = word;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        base = 16;
        digits.remove_prefix(2);
    }
    if (digits.empty())
        return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), out, base);
    return ec == std::errc() && end == digits.data() + digits.size() && out <= max;
}

// "down" and "sysdown" give the messages that MacroRecorder::IsPress accepts, and "up" and "sysup"
// those that IsRelease accepts.
bool ReadKind(const std::string& word, uint32_t& message)
{
    if (word == "down")
        message = 256;
    else if (word == "up")
        message = 257;
    else if (word == "sysdown")
        message = 260;
    else if (word == "sysup")
        message = 261;
    else
        return false;
    return true;
}

} // namespace

MacroScript MacroScript::Parse(std::string_view text)
{
    MacroScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    // Counts every line read, including blank and comment-only ones, so error_line matches the
    // line in the text.
    int number = 0;
    uint64_t last = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        // Returns a copy of the script with no keys, so a caller never sees a partial result.
        auto fail = [&](std::string reason) {
            script.keys.clear();
            script.error = std::move(reason);
            script.error_line = number;
            return script;
        };
        if (w.size() != 5)
            return fail("a line needs TIME_MS KIND VK SCAN FLAGS");
        MacroScriptKey k;
        uint64_t vk = 0, scan = 0, flags = 0;
        if (!ReadNumber(w[0], UINT32_MAX, k.at_ms))
            return fail("TIME_MS \"" + w[0] + "\" is not a number of milliseconds");
        // Times may repeat but not decrease: 100 followed by 100 is accepted, while 100 followed
        // by 99 fails.
        if (k.at_ms < last)
            return fail("TIME_MS goes back in time");
        if (!ReadKind(w[1], k.key.message))
            return fail("KIND \"" + w[1] + "\" is not down, up, sysdown or sysup");
        if (!ReadNumber(w[2], 255, vk))
            return fail("VK \"" + w[2] + "\" is not a virtual key of 0 to 255");
        if (!ReadNumber(w[3], 0xFFFF, scan))
            return fail("SCAN \"" + w[3] + "\" is not a scan code of 0 to 0xFFFF");
        if (!ReadNumber(w[4], 0xFF, flags))
            return fail("FLAGS \"" + w[4] + "\" is not a number of 0 to 0xFF");
        k.key.virtual_key = static_cast<uint32_t>(vk);
        k.key.scan_code = static_cast<uint32_t>(scan);
        k.key.flags = static_cast<uint32_t>(flags);
        last = k.at_ms;
        script.keys.push_back(k);
    }
    return script;
}

} // namespace corvane
