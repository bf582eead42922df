/*
 * Turns --emulate text into a device type, a list of link modes and an optional firmware word.
 * AddTo then resolves each mode through the catalogue and adds one keyboard to the bus. Parse
 * resets out first, so after a failure out may hold a partial result.
 */
#include "emulator/EmulatorLinks.h"

#include "catalogue/Catalogue.h"
#include "emulator/EmulatedHidBus.h"

#include <algorithm>
#include <charconv>

namespace corvane {

namespace {

// "fw=HEX": one to four hexadecimal digits, the version word as the keyboard reports it.
bool ParseFirmware(std::string_view text, std::optional<uint16_t>& out, std::string& error)
{
    constexpr std::string_view prefix = "fw=";
    // std::min keeps substr from throwing on text shorter than the prefix. Such text leaves digits
    // empty, and the check below rejects it.
    const std::string_view digits = text.substr(std::min(text.size(), prefix.size()));
    uint16_t word = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), word, 16);
    // At most four hex digits, so the word cannot overflow. "fw=0105" gives 0x0105; "fw=" and
    // "fw=12345" are rejected.
    if (text.substr(0, prefix.size()) != prefix || digits.empty() || digits.size() > 4 || ec != std::errc()
        || end != digits.data() + digits.size()) {
        error = "emulator firmware \"" + std::string(text) + "\" is not fw= with one to four hexadecimal digits";
        return false;
    }
    out = word;
    return true;
}

} // namespace

bool EmulatorLinks::Parse(std::string_view text, EmulatorLinks& out, std::string& error)
{
    out = EmulatorLinks{};
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        error = "--emulate \"" + std::string(text) + "\" is not TYPE:LINK[,LINK...][:fw=HEX]";
        return false;
    }
    const std::string_view type = text.substr(0, colon);
    const auto [end, ec] = std::from_chars(type.data(), type.data() + type.size(), out.device_type);
    // from_chars must take the whole type and the result must be positive, so "201x", "0" and "-5"
    // all fail.
    if (ec != std::errc() || end != type.data() + type.size() || out.device_type <= 0) {
        error = "emulator device type \"" + std::string(type) + "\" is not a positive number";
        return false;
    }
    std::string_view links = text.substr(colon + 1);
    // The second colon splits off the firmware: "201:cable:fw=0105" leaves links "cable" and
    // firmware "fw=0105".
    if (const size_t fw = links.find(':'); fw != std::string_view::npos) {
        if (!ParseFirmware(links.substr(fw + 1), out.firmware, error))
            return false;
        links = links.substr(0, fw);
    }
    while (true) {
        const size_t comma = links.find(',');
        // An empty piece, as after a trailing comma, matches no name and fails. Modes keep the
        // order given.
        const std::string_view link = links.substr(0, comma);
        int mode = -1;
        if (link == "cable") mode = 0;
        else if (link == "wireless1") mode = 1;
        else if (link == "wireless2") mode = 2;
        if (mode < 0) {
            error = "unknown emulator link \"" + std::string(link) + "\" (use cable, wireless1 or wireless2)";
            return false;
        }
        if (std::find(out.modes.begin(), out.modes.end(), mode) != out.modes.end()) {
            error = "emulator link \"" + std::string(link) + "\" given twice";
            return false;
        }
        out.modes.push_back(mode);
        if (comma == std::string_view::npos)
            break;
        links.remove_prefix(comma + 1);
    }
    return true;
}

// Modes are resolved before anything is added, so an error leaves the bus unchanged. The first
// catalogue record matching both type and mode is used. Every link starts plugged.
bool EmulatorLinks::AddTo(EmulatedHidBus& bus, const Catalogue& catalogue, std::string& error) const
{
    std::vector<EmulatedKeyboard::Link> links;
    for (int mode : modes) {
        const auto& all = catalogue.DeviceModes();
        const auto found = std::find_if(all.begin(), all.end(), [&](const DeviceRecord& r) {
            return r.device_type == device_type && r.mode == mode;
        });
        if (found == all.end()) {
            error = "the catalogue has no mode " + std::to_string(mode) + " for device type " + std::to_string(device_type);
            return false;
        }
        links.push_back({mode, static_cast<uint16_t>(found->vid), static_cast<uint16_t>(found->pid), found->name, true});
    }
    EmulatedKeyboard& keyboard = bus.AddKeyboard(device_type, std::move(links));
    // Without "fw=", the keyboard keeps its own default version.
    if (firmware)
        keyboard.SetFirmwareVersion(*firmware);
    return true;
}

} // namespace corvane
