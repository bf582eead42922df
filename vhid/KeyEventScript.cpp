#include "vhid/KeyEventScript.h"

#include <charconv>

namespace corvane {

namespace {

bool ParseKey(const std::string& word, uint16_t& code)
{
    if (word.size() == 1) {
        const char c = word[0];
        if (c >= 'A' && c <= 'Z') {
            code = static_cast<uint16_t>(4 + (c - 'A'));
            return true;
        }
        if (c >= '1' && c <= '9') {
            code = static_cast<uint16_t>(30 + (c - '1'));
            return true;
        }
        if (c == '0') {
            code = 39;
            return true;
        }
    }
    const bool hex = word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X');
    const char* first = word.data() + (hex ? 2 : 0);
    const char* last = word.data() + word.size();
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (ec != std::errc() || end != last || value == 0 || value > 0xFFFF)
        return false;
    code = static_cast<uint16_t>(value);
    return true;
}

} // namespace

bool ParseKeyEvents(std::span<const std::string> words, std::vector<ScriptedKey>& out, std::string& error)
{
    out.clear();
    if (words.empty() || words.size() % 2 != 0) {
        error = "needs KEY down|up pairs";
        return false;
    }
    for (std::size_t i = 0; i < words.size(); i += 2) {
        ScriptedKey key;
        if (!ParseKey(words[i], key.code)) {
            error = "\"" + words[i] + "\" is not a key (a code 1..65535, A..Z or 0..9)";
            return false;
        }
        if (words[i + 1] != "down" && words[i + 1] != "up") {
            error = "\"" + words[i + 1] + "\" after " + words[i] + " is neither down nor up";
            return false;
        }
        key.pressed = words[i + 1] == "down";
        out.push_back(key);
    }
    return true;
}

} // namespace corvane
