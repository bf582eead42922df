/*
 * Splits a command's own words into "--name value" pairs and plain words, and converts a pair's
 * value on request. Parse fills both stores, replacing what the previous call left. Each getter
 * then looks up a name and, when it is absent, answers true and leaves its output untouched, so
 * callers test the optional afterwards. Conversion failures are phrased for the user and returned
 * in error.
 */
#include "tools/corvanectl/CommandOptions.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace corvane::ctl {

bool CommandOptions::Parse(const std::vector<std::string>& args, std::initializer_list<std::string_view> known,
                           std::string& error)
{
    m_values.clear();
    m_words.clear();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only a double dash marks an option; "-x" or a lone "-" counts as a plain word.
        if (arg.rfind("--", 0) != 0) {
            m_words.push_back(arg);
            continue;
        }
        if (std::find(known.begin(), known.end(), std::string_view(arg)) == known.end()) {
            error = "unknown option " + arg;
            return false;
        }
        // The next argument is taken as the value even when it starts with --, so "--colour --x"
        // stores "--x".
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // emplace keeps the first value and reports the repeat instead of overwriting it.
        if (!m_values.emplace(arg, args[i + 1]).second) {
            error = arg + " is given twice";
            return false;
        }
        ++i;
    }
    return true;
}

bool CommandOptions::ParseNumber(std::string_view text, int min, int max, int& out)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed, so "12x" fails; from_chars takes no leading space or plus
    // sign, overflow comes back as an error, and both bounds are inclusive.
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max)
        return false;
    out = value;
    return true;
}

bool CommandOptions::ParseColour(std::string_view text, uint32_t& out)
{
    if (text.size() != 6)
        return false;
    uint32_t rgb = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, rgb, 16);
    if (ec != std::errc() || ptr != end)
        return false;
    // Swaps the outer bytes: "FF8000" parses to 0xFF8000 and is stored as 0x0080FF, with red in
    // the low byte.
    out = ((rgb >> 16) & 0xFFu) | (rgb & 0xFF00u) | ((rgb & 0xFFu) << 16);
    return true;
}

bool CommandOptions::Decimal(std::string_view name, float min, float max, std::optional<float>& out, std::string& error) const
{
    const auto it = m_values.find(std::string(name));
    if (it == m_values.end())
        return true;
    float value = 0.0f;
    const char* end = it->second.data() + it->second.size();
    const auto [last, ec] = std::from_chars(it->second.data(), end, value);
    // Written as a negated range test so that NaN, which from_chars can parse, fails both
    // comparisons and is refused.
    if (it->second.empty() || ec != std::errc() || last != end || !(value >= min && value <= max)) {
        char range[64];
        // %g keeps whole bounds short, giving for example " needs a number from 0 to 1".
        std::snprintf(range, sizeof range, " needs a number from %g to %g", static_cast<double>(min), static_cast<double>(max));
        error = std::string(name) + range + ", not \"" + it->second + "\"";
        return false;
    }
    out = value;
    return true;
}

// Unlike Value, this tells an absent option apart from one given as an empty string.
std::optional<std::string> CommandOptions::Text(std::string_view name) const
{
    const auto it = m_values.find(std::string(name));
    if (it == m_values.end())
        return std::nullopt;
    return it->second;
}

bool CommandOptions::Number(std::string_view name, int min, int max, std::optional<int>& out, std::string& error) const
{
    const auto it = m_values.find(std::string(name));
    if (it == m_values.end())
        return true;
    int value = 0;
    if (!ParseNumber(it->second, min, max, value)) {
        error = std::string(name) + " needs a number from " + std::to_string(min) + " to " + std::to_string(max)
                + ", not \"" + it->second + "\"";
        return false;
    }
    out = value;
    return true;
}

bool CommandOptions::Colour(std::string_view name, std::optional<uint32_t>& out, std::string& error) const
{
    const auto it = m_values.find(std::string(name));
    if (it == m_values.end())
        return true;
    uint32_t value = 0;
    if (!ParseColour(it->second, value)) {
        error = std::string(name) + " needs a colour as six hexadecimal digits RRGGBB, not \"" + it->second + "\"";
        return false;
    }
    out = value;
    return true;
}

} // namespace corvane::ctl
