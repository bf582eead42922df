// light show | select | set | paint | paint-colour | slot: the lighting page's controls, each run
// through the page itself (store first, then the task it queues), ending with the page's list.
#include "catalogue/LayoutState.h"
#include "device/Family.h"
#include "lighting/LightDefaults.h"
#include "lighting/LightRowEdits.h"
#include "store/ConfigStore.h"
#include "tools/corvanectl/CommandOptions.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/DeviceRun.h"
#include "tools/corvanectl/LightSession.h"

#include <algorithm>
#include <charconv>
#include <strings.h>

namespace corvane::ctl {

namespace {

using namespace LightRowEdits;
using View = LightPageView;

// --colour-index accepts 0 to 7, added to the first or second row's base button.
constexpr int ColourIndexButtons = 8;
// Slots are numbered 1 to 3 on the command line and handed to the page as 0 to 2.
constexpr int SlotCount = 3;

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return ExitUsage;
}

// The modes the page lists: the stored rows, or on a new database the rows it is about to get.
// Known before anything is written, so a refused command leaves the database as it was.
std::vector<LightRecord> ListedModes(DeviceRun& run, const LayoutState& layout)
{
    std::vector<LightRecord> rows;
    run.Store().GetLightModes(ConfigStore::LightProfile, rows);
    // A store without light rows is shown the layout's defaults, one InitialRow per layout mode,
    // without writing them.
    if (rows.empty()) {
        for (const LightModeEntry& entry : layout.light_modes)
            rows.push_back(LightDefaults::InitialRow(layout, entry));
    }
    // -1 when no keyboard is present; ListedOnLink decides which rows that leaves.
    const int link = run.ConnectionMode();
    // Rows the page does not list on this link are dropped, so a mode number valid over one
    // connection can be unknown over another.
    std::erase_if(rows, [link](const LightRecord& r) { return !LightPage::ListedOnLink(r, link); });
    return rows;
}

const LightRecord* FindMode(const std::vector<LightRecord>& rows, int mode)
{
    // The pointer points into rows and is valid only while that vector lives unchanged.
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const LightRecord& r) { return r.mode == mode; });
    return it == rows.end() ? nullptr : &*it;
}

std::string ModeNumbers(const std::vector<LightRecord>& rows, int bits = 0)
{
    std::string list;
    for (const LightRecord& r : rows) {
        // With bits 0 every row matches, so the default lists all modes; modes 3 and 7 give "3 7",
        // and an empty match gives "none".
        if ((r.config_func & bits) == bits)
            list += (list.empty() ? "" : " ") + std::to_string(r.mode);
    }
    return list.empty() ? "none" : list;
}

// The mode the page shows when it opens, checked against the list; with `bits` it must have them.
int ActiveMode(DeviceRun& run, const LayoutState& layout, int bits, LightRecord& row, std::FILE* err)
{
    const std::vector<LightRecord> listed = ListedModes(run, layout);
    // A database with no light rows counts as fresh and uses the layout's default mode, matching
    // the rows ListedModes builds for it.
    const bool fresh = run.Store().CountLightModes(ConfigStore::LightProfile) == 0;
    const int mode = fresh ? layout.default_mode : run.Store().GetActiveLightMode(ConfigStore::LightProfile);
    const LightRecord* found = FindMode(listed, mode);
    if (!found) {
        // A mode of 0 is reported as no active mode rather than as a mode missing from the list.
        if (mode == 0)
            std::fprintf(err, "corvanectl: no light mode is active; choose one with light select\n");
        else
            std::fprintf(err, "corvanectl: the active light mode %d is not offered on this connection\n", mode);
        return ExitFailure;
    }
    row = *found;
    // With bits 0 this check always passes, which is how light set accepts any listed mode.
    if ((row.config_func & bits) != bits) {
        std::fprintf(err, "corvanectl: the active light mode %d has no per-key colours; choose one that has (%s) with light select\n",
                     mode, ModeNumbers(listed, bits).c_str());
        return ExitFailure;
    }
    return 0;
}

// Opens the page as the program does when it shows it: the stored mode, nothing sent.
void OpenPage(LightSession& session)
{
    session.Page().SetUpControls();
    session.Page().LoadLightPage();
}

// Sends what the page queued and prints the list as it shows now.
void Finish(LightSession& session, std::FILE* out)
{
    // Queued tasks run first, so the printed list reflects the state after they ran.
    session.RunQueuedTasks();
    session.PrintModes(out);
}

int Show(DeviceRun& run, std::FILE* out)
{
    // Rescans but requires no keyboard, so it also lists modes when none is attached, with the
    // connection mode -1.
    run.Rescan();
    LightSession session(run);
    OpenPage(session);
    session.PrintModes(out);
    return 0;
}

// Picking a mode in the list.
int Select(DeviceRun& run, const std::string& word, std::FILE* out, std::FILE* err)
{
    int mode = 0;
    // Only the range 0 to 0xFFFF is checked here; whether the mode exists is checked against the
    // listed modes below.
    if (!CommandOptions::ParseNumber(word, 0, 0xFFFF, mode))
        return Usage(err, "light select needs a mode number, not \"" + word + "\"");
    run.Rescan();
    const std::vector<LightRecord> listed = ListedModes(run, run.LayoutSnapshot());
    // The mode is checked before the keyboard, so an unknown mode is a usage error even with no
    // keyboard attached.
    if (!FindMode(listed, mode))
        return Usage(err, "unknown light mode " + word + " (the modes are " + ModeNumbers(listed) + ")");
    if (const int status = run.RequireKeyboard(err))
        return status;

    LightSession session(run);
    OpenPage(session);
    // The list entry is selected first, then the page is notified as its list control would notify
    // it.
    session.Controls().SelectModeEntry(mode);
    session.Page().OnNotify(View::ModeList, 2);
    // Both the page's current mode and the store's active mode must now equal mode; either one
    // left behind is a failure.
    if (session.Page().CurrentLightMode() != mode || run.Store().GetActiveLightMode(ConfigStore::LightProfile) != mode) {
        std::fprintf(err, "corvanectl: cannot store light mode %d as the active one\n", mode);
        return ExitFailure;
    }
    Finish(session, out);
    return 0;
}

struct LightChange {
    // Each stays empty unless its option was given, and only the ones given are applied.
    std::optional<int> brightness, speed, direction, multicolour, colourIndex, areaRow, areaColour;
    std::optional<uint32_t> colour;
};

bool ReadFixedRanges(const CommandOptions& options, LightChange& change, std::string& error)
{
    // --area is the only option with a second word: ROW comes from the option and VALUE is the one
    // plain word.
    if (options.Has("--area")) {
        if (options.Words().size() != 1) {
            error = "--area needs ROW VALUE: a row from 1 to 6 and a colour from 0 to 6";
            return false;
        }
        int value = 0;
        if (!CommandOptions::ParseNumber(options.Words().front(), 0, AreaColours - 1, value)) {
            error = "--area needs a colour from 0 to " + std::to_string(AreaColours - 1) + ", not \""
                    + options.Words().front() + "\"";
            return false;
        }
        change.areaColour = value;
    } else if (!options.Words().empty()) {
        error = "light set takes options only, not \"" + options.Words().front() + "\"";
        return false;
    }
    // These ranges are fixed. Brightness, speed and direction depend on the layout and are checked
    // in Set once it is loaded.
    return options.Number("--area", 1, AreaRowCount, change.areaRow, error)
           && options.Number("--multicolour", 0, 1, change.multicolour, error)
           && options.Number("--colour-index", 0, ColourIndexButtons - 1, change.colourIndex, error)
           && options.Colour("--colour", change.colour, error);
}

int Set(DeviceRun& run, LightChange change, const CommandOptions& options, std::FILE* out, std::FILE* err)
{
    std::string error;
    run.Rescan();
    const LayoutState layout = run.LayoutSnapshot();
    // The slider ranges come from the layout of this device type, so --brightness and --speed are
    // checked against them here.
    const SliderRange brightness = BrightnessRange(layout);
    const SliderRange speed = SpeedRange(layout);
    // left is this device type's value for left, and right is left + 1. Per the help text, types
    // 200 to 299 use 1 for left and 2 for right, and other types 0 and 1.
    const int left = DirectionValue(layout.device_type, true);
    if (!options.Number("--brightness", brightness.minimum, brightness.maximum, change.brightness, error)
        || !options.Number("--speed", speed.minimum, speed.maximum, change.speed, error)
        || !options.Number("--direction", left, left + 1, change.direction, error))
        return Usage(err, error);
    LightRecord row;
    if (const int status = ActiveMode(run, layout, 0, row, err))
        return status;
    // The second row is used only when the mode lacks the first colour row and has the second; a
    // mode with both uses the first.
    const bool second_row = !(row.config_func & LightFirstColourRow) && (row.config_func & LightSecondColourRow);
    // Ranges and the active mode are checked before the keyboard is required, so those errors
    // appear even with no keyboard.
    if (const int status = run.RequireKeyboard(err))
        return status;

    LightSession session(run);
    OpenPage(session);
    LightPage& page = session.Page();
    if (change.brightness)
        page.OnBrightness(*change.brightness);
    if (change.speed)
        page.OnSpeed(*change.speed);
    if (change.direction)
        page.OnDirection(*change.direction == left);
    if (change.colourIndex)
        page.OnColourIndexButton((second_row ? View::SecondRowButton : View::FirstRowButton) + *change.colourIndex);
    if (change.areaRow)
        page.OnAreaButton(AreaButtonControl(*change.areaRow, *change.areaColour));
    // A colour clears the multicolour box; a multicolour value given with it is set after.
    if (change.colour)
        page.OnColourChosen(*change.colour);
    if (change.multicolour)
        page.OnMulticolour(*change.multicolour == 1);
    Finish(session, out);
    return 0;
}

// A key as the layout names it ("Esc", any case) or its code, decimal or 0x hexadecimal.
std::optional<int> LayoutKeyCode(const LayoutState& layout, const std::string& word)
{
    for (const LayoutKey& key : layout.keys) {
        // Names are matched ignoring ASCII case and are tried before numbers, so a key name made
        // of digits wins over a code.
        if (!key.name.IsEmpty() && ::strcasecmp(key.name.ToUtf8().c_str(), word.c_str()) == 0)
            return key.code;
    }
    int code = 0;
    // Only a leading 0x or 0X switches to hexadecimal; "0x" alone leaves no digits and is refused.
    const bool hex = word.rfind("0x", 0) == 0 || word.rfind("0X", 0) == 0;
    const std::string digits = hex ? word.substr(2) : word;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, code, hex ? 16 : 10);
    if (digits.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    // A number counts only if some key in the layout has that code.
    const bool known = std::any_of(layout.keys.begin(), layout.keys.end(), [&](const LayoutKey& k) { return k.code == code; });
    return known ? std::optional<int>(code) : std::nullopt;
}

enum class KeyColourCommand { Paint, PaintColour, Slot };

// The per-key mode's controls: clicks on keys, the painting colour, the colour slot.
int KeyColours(DeviceRun& run, KeyColourCommand which, const CommandOptions& options, std::FILE* out, std::FILE* err)
{
    std::string error;
    const LayoutState layout = run.LayoutSnapshot();
    std::optional<int> slot;
    std::vector<int> codes;
    std::optional<uint32_t> colour;
    if (which == KeyColourCommand::Slot) {
        // slot takes its number from the one plain word; the other two read --slot, which only
        // paint accepts.
        int k = 0;
        if (!CommandOptions::ParseNumber(options.Words().front(), 1, SlotCount, k))
            return Usage(err, "light slot needs a slot from 1 to 3, not \"" + options.Words().front() + "\"");
        slot = k;
    } else if (!options.Number("--slot", 1, SlotCount, slot, error)) {
        return Usage(err, error);
    }
    // Slots exist only where HasSlotSelector allows; the message says device types below 200.
    if (slot && !HasSlotSelector(layout.device_type))
        return Usage(err, "keyboards of device type " + std::to_string(layout.device_type)
                              + " have no colour slots (only those below 200 do)");
    if (which == KeyColourCommand::Paint) {
        // Every word is resolved before anything is sent, so one unknown key refuses the whole
        // command.
        for (const std::string& word : options.Words()) {
            const auto code = LayoutKeyCode(layout, word);
            if (!code)
                return Usage(err, "no key \"" + word + "\" in the layout (name a key or give its code)");
            codes.push_back(*code);
        }
    } else if (which == KeyColourCommand::PaintColour) {
        uint32_t value = 0;
        if (!CommandOptions::ParseColour(options.Words().front(), value))
            return Usage(err, "light paint-colour needs a colour as six hexadecimal digits RRGGBB, not \""
                                  + options.Words().front() + "\"");
        colour = value;
    }

    run.Rescan();
    LightRecord row;
    // paint, paint-colour and slot all need the active mode to have per-key colours.
    if (const int status = ActiveMode(run, layout, LightPerKeyColours, row, err))
        return status;
    if (const int status = run.RequireKeyboard(err))
        return status;

    LightSession session(run);
    OpenPage(session);
    if (slot)
        session.Page().OnSlotSelected(*slot - 1);
    if (colour)
        session.Page().OnColourChosen(*colour);
    if (!codes.empty()) {
        // Every key is toggled as its click does; the set is saved and sent once, after the last.
        for (const int code : codes)
            session.Keys().Click(code);
        session.Page().OnKeyboardClick();
    }
    Finish(session, out);
    return 0;
}

} // namespace

// All parsing that needs no device is done before the run is opened, so a usage error touches
// neither the database nor the keyboard.
int RunLight(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    CommandOptions options;
    LightChange change;
    std::string error;
    const std::string sub = cmd.args.empty() ? "" : cmd.args.front();
    // Skips the subcommand when there is one; with no arguments rest is empty and sub falls
    // through to the usage message.
    const std::vector<std::string> rest(cmd.args.begin() + (cmd.args.empty() ? 0 : 1), cmd.args.end());
    if (sub == "set") {
        if (!options.Parse(rest, {"--brightness", "--speed", "--direction", "--colour", "--multicolour", "--colour-index",
                                  "--area"},
                           error))
            return Usage(err, "light set: " + error);
        if (options.Empty())
            return Usage(err, "light set needs at least one of --brightness, --speed, --direction, --colour, "
                              "--multicolour, --colour-index, --area");
        if (!ReadFixedRanges(options, change, error))
            return Usage(err, error);
    } else if (sub == "paint") {
        if (!options.Parse(rest, {"--slot"}, error))
            return Usage(err, "light paint: " + error);
        if (options.Words().empty())
            return Usage(err, "light paint needs at least one key");
    } else if (sub == "show" || sub == "select" || sub == "paint-colour" || sub == "slot") {
        if (!options.Parse(rest, {}, error))
            return Usage(err, "light " + sub + ": " + error);
        // show takes no word, while select, paint-colour and slot take exactly one, so their
        // handlers can read Words().front().
        const size_t words = sub == "show" ? 0u : 1u;
        if (options.Words().size() != words)
            return Usage(err, sub == "show"           ? "light show takes no arguments"
                              : sub == "select"       ? "light select needs one mode number"
                              : sub == "paint-colour" ? "light paint-colour needs one colour RRGGBB"
                                                      : "light slot needs one slot number");
    } else {
        return Usage(err, "light needs show, select MODE, set [options], paint KEY..., paint-colour RRGGBB or slot K");
    }

    DeviceRun run(cmd);
    if (const int status = run.Open(err))
        return status;
    int status = 0;
    if (sub == "show")
        status = Show(run, out);
    else if (sub == "select")
        status = Select(run, options.Words().front(), out, err);
    else if (sub == "set")
        status = Set(run, change, options, out, err);
    else
        status = KeyColours(run,
                            sub == "paint"          ? KeyColourCommand::Paint
                            : sub == "paint-colour" ? KeyColourCommand::PaintColour
                                                    : KeyColourCommand::Slot,
                            options, out, err);
    // The reports and the emulator state print only after a command that succeeded.
    if (status == 0)
        run.Finish(out);
    return status;
}

namespace {

// As a namespace-scope constant it is built during static initialisation, which ties the name
// light to RunLight.
const RegisterCommand lightCommand{
    {"light", "show | select MODE | set OPTIONS | paint [--slot K] KEY... | paint-colour RRGGBB | slot K",
     "each runs the lighting page's control and ends with the page's mode list\n"
     "show: the light modes the page lists on this link, and the active one\n"
     "select: pick MODE in the list: it becomes active and is sent\n"
     "set: change the active mode and send it:\n"
     "  --brightness B, --speed S (1 to the layout's maximum),\n"
     "  --direction D (1 left or 2 right on device types 200 to 299,\n"
     "  0 or 1 on others), --colour RRGGBB, --multicolour 0|1,\n"
     "  --colour-index K (0 to 7), --area ROW VALUE (row 1 to 6, colour 0 to 6)\n"
     "paint: in the per-key mode, click each KEY (its name or code), then save\n"
     "  and upload the colours; --slot K paints colour slot K (device types below 200)\n"
     "paint-colour: the colour a click gives a black key in the per-key mode\n"
     "slot: show colour slot K (1 to 3) on keyboards of device types below 200",
     RunLight}};

} // namespace

} // namespace corvane::ctl
