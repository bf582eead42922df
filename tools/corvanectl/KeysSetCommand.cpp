/*
 * Sets one key's function in a profile by driving the program's own key-assignment handlers and
 * custom key dialog, as a user's clicks would, rather than writing rows directly. KEY and FUNCTION
 * are parsed before anything is opened. A key:CODE function goes through a left click and the
 * function picker. Every other function goes through a right click, a menu command and the dialog,
 * which ChosenDialog answers with the parsed choice. The stored row is then read back to confirm
 * the outcome, and the profile's keys are printed as keys show prints them.
 */
#include "keys/CustomKeyDialog.h"
#include "store/FunctionType.h"
#include "keys/KeyAssignment.h"
#include "keys/PickerCatalogue.h"
#include "store/ConfigStore.h"
#include "tools/corvanectl/CommandOptions.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/KeysShow.h"
#include "tools/corvanectl/ProfileRun.h"

#include <charconv>
#include <climits>
#include <filesystem>
#include <string>

namespace corvane::ctl {

namespace {

int Usage(std::FILE* err, const std::string& message)
{
    std::fprintf(err, "corvanectl: %s\n", message.c_str());
    return ExitUsage;
}

// A FUNCTION word: what to do and its value or text.
struct Function {
    std::string kind;
    int value = 0;
    tarn::CString text;
};

// Decimal, or hexadecimal after "0x".
bool ParseCode(std::string_view text, int& out)
{
    // A bare "0x" is not stripped, because the size must exceed 2, so it fails as decimal; "0x1B"
    // gives 27.
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out, base);
    // A leading '-' parses but is caught by out >= 0, and ptr == end refuses trailing text such as
    // "12a".
    return !text.empty() && ec == std::errc() && ptr == end && out >= 0;
}

bool ParseFunction(const std::string& word, Function& f, std::string& error)
{
    const size_t colon = word.find(':');
    // Without a colon, substr takes the whole word as the kind and rest is empty.
    f.kind = word.substr(0, colon);
    const std::string rest = colon == std::string::npos ? "" : word.substr(colon + 1);
    // default and disable are accepted only bare; "default:1" falls through to the error below.
    if (f.kind == "default" || f.kind == "disable") {
        if (colon == std::string::npos)
            return true;
    } else if (f.kind == "key") {
        if (ParseCode(rest, f.value))
            return true;
    } else if (f.kind == "mouse" || f.kind == "macro" || f.kind == "shortcut" || f.kind == "profile") {
        // Values start at 1, so "macro:0" or "profile:0" is refused.
        if (CommandOptions::ParseNumber(rest, 1, INT_MAX, f.value))
            return true;
    } else if (f.kind == "program" || f.kind == "web" || f.kind == "text") {
        // A program is started later from wherever the program runs: keep its full path.
        std::error_code ec;
        // The error_code overload of absolute does not throw; on failure it gives an empty path,
        // and the empty text is then refused below.
        const std::string value = f.kind == "program" && !rest.empty() ? std::filesystem::absolute(rest, ec).string() : rest;
        f.text = tarn::CString::FromUtf8(value);
        // Empty text after the colon, as in "web:", is refused for all three kinds.
        if (!f.text.IsEmpty())
            return true;
    }
    error = "FUNCTION needs default, disable, key:CODE, mouse:V, macro:ID, shortcut:N, program:PATH, web:ADDRESS, "
            "text:TEXT or profile:N, not \"" + word + "\"";
    return false;
}

// Maps a FUNCTION kind to the dialog category ChosenDialog looks for; key, default and disable
// give 0.
int CategoryOf(const std::string& kind)
{
    if (kind == "mouse") return FunctionType::Mouse;
    if (kind == "macro") return FunctionType::Macro;
    if (kind == "shortcut") return FunctionType::Shortcut;
    if (kind == "program") return FunctionType::Program;
    if (kind == "web") return FunctionType::WebPage;
    if (kind == "text") return FunctionType::PasteText;
    if (kind == "profile") return FunctionType::SwitchProfile;
    return 0;
}

// The custom key dialog with its choice made up front, as a user would make it.
class ChosenDialog : public CustomKeyDialogView {
public:
    explicit ChosenDialog(const Function& f) : m_function(f) {}

    // Called through the page's customKeyDialog callback. It builds the real dialog with this
    // object as its view and selects the category whose data matches the kind. It then picks a
    // listed value or types the text, and applies. It returns 1 only when Apply succeeds. A value
    // not on offer, or any text the dialog shows through ShowMessage, is left in message.
    int Run(ConfigStore& store, const UiTexts& texts, int key, int32_t profile, int category)
    {
        CustomKeyDialog dialog(store, texts, *this, key, profile, category);
        dialog.Init();
        const int wanted = CategoryOf(m_function.kind);
        const auto& categories = dialog.Categories();
        // If no category's data matches, none is selected here.
        for (size_t i = 0; i < categories.size(); ++i) {
            if (categories[i].data == wanted)
                dialog.SelectCategory(static_cast<int>(i));
        }
        // Numeric kinds leave text empty and pick their value from the list; program, web and text
        // type it instead.
        if (m_function.text.IsEmpty()) {
            if (!dialog.SelectValueData(m_function.value)) {
                message = L"the custom key dialog does not offer this value";
                return 0;
            }
        } else {
            dialog.SetInputText(m_function.text);
        }
        return dialog.Apply() ? 1 : 0;
    }

    // View calls that would only display something are ignored. Messages are kept, and
    // ChooseProgram answers no choice because the path comes as text.
    void SetKeyName(const tarn::CString&) override {}
    void FillCategories(const std::vector<CustomKeyEntry>&, int) override {}
    void ShowValueList(const std::vector<CustomKeyEntry>&, int) override {}
    void ShowValueInput(const tarn::CString&, const tarn::CString&, bool) override {}
    void ShowMessage(const tarn::CString& text, const tarn::CString&) override { message = text; }
    std::optional<tarn::CString> ChooseProgram(const tarn::CString&) override { return std::nullopt; }
    void Close(int) override {}

    // Non-empty after Run means the command failed; RunKeysSet prints it and exits with a failure.
    tarn::CString message;

private:
    // Held by reference, so the Function must outlive the dialog, as both locals in RunKeysSet do.
    const Function& m_function;
};

} // namespace

int RunKeysSet(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    CommandOptions options;
    std::string error;
    std::optional<int> wanted;
    // begin() + 1 skips "set", which RunKeys has already matched.
    if (!options.Parse({cmd.args.begin() + 1, cmd.args.end()}, {"--profile"}, error)
        || !options.Number("--profile", 1, INT_MAX, wanted, error))
        return Usage(err, "keys set: " + error);
    if (options.Words().size() != 2)
        return Usage(err, "keys set needs [--profile P] KEY FUNCTION");
    int key = 0;
    const std::string& keyWord = options.Words()[0];
    const char* keyEnd = keyWord.data() + keyWord.size();
    // KEY is hexadecimal without a prefix: "1b" gives 27, while "0x1b" stops at the x and is
    // refused by ptr != keyEnd.
    const auto [ptr, ec] = std::from_chars(keyWord.data(), keyEnd, key, 16);
    if (keyWord.empty() || ec != std::errc() || ptr != keyEnd || key < 1 || key > 0xFF)
        return Usage(err, "keys set: KEY needs a key code in hexadecimal from 1 to ff, not \"" + keyWord + "\"");
    Function function;
    if (!ParseFunction(options.Words()[1], function, error))
        return Usage(err, "keys set: " + error);

    ProfileRun page(cmd);
    if (const int status = page.Open(err))
        return status;
    // Without --profile the active profile is the one changed.
    const int32_t profile = wanted.value_or(page.Active());
    // Selecting the profile in the page's list is also the check that it exists.
    if (!page.List().SelectProfile(profile))
        return Usage(err, "no profile " + std::to_string(profile));
    ConfigStore& store = page.Device().Store();
    // The ProfileRun fills all five roles, so the calls below reach the same handlers a click on
    // the page would.
    KeyAssignment keys(store, page, page, page, page, page);
    keys.SetCurrentProfile(profile);
    // Set before the notifications below, which take no key of their own.
    page.selectedKey = key;

    if (function.kind == "key") {
        PickerEntry entry;
        // The picker holds no entry from 500 on; choosing one would give category 12.
        if (!PickerEntryFor(function.value, page, entry) && function.value < KeyAssignment::PickerCodeStart)
            return Usage(err, "keys set: the function picker has no entry " + std::to_string(function.value));
        // The left click on the key must be accepted before any picker choice; a refusal ends with
        // the page's refusal status.
        if (!keys.OnKeyboardNotify(KeyAssignment::NotifyClick))
            return page.Refused(err, "this key cannot be given another function");
        // Stored on the page before OnPickerNotify, so the notification finds the chosen entry.
        page.pressed = entry;
        keys.OnPickerNotify();
    } else {
        // Every other kind starts from a right click followed by a menu command.
        if (!keys.OnKeyboardNotify(KeyAssignment::NotifyRightClick))
            return page.Refused(err, "this key cannot be given another function");
        ChosenDialog dialog(function);
        // The page calls this instead of showing a dialog; it captures dialog and store by
        // reference, so it is only usable while this function runs.
        page.customKeyDialog = [&](int k, int32_t p, int category) { return dialog.Run(store, page, k, p, category); };
        // mouse, shortcut, program, web, text and profile all take CommandShortcut; only the
        // category ChosenDialog selects tells them apart.
        const int command = function.kind == "default"   ? KeyAssignment::CommandDefault
                            : function.kind == "disable" ? KeyAssignment::CommandDisable
                            : function.kind == "macro"   ? KeyAssignment::CommandMacro
                                                         : KeyAssignment::CommandShortcut;
        keys.OnMenuCommand(command);
        if (!dialog.message.IsEmpty()) {
            std::fprintf(err, "corvanectl: %s\n", dialog.message.ToUtf8().c_str());
            return ExitFailure;
        }
    }
    KeyMacroRecord row;
    // Read back from layer 0. default must leave no row, and every other function must leave one.
    // So a row after default, or none after anything else, counts as a failure.
    const bool stored = store.GetKeyAssignment(profile, 0, key, row);
    if (stored == (function.kind == "default")) {
        std::fprintf(err, "corvanectl: the key's function could not be stored\n");
        return ExitFailure;
    }
    tarn::CString name;
    store.GetProfileName(profile, name);
    // The active profile is read from the store and can differ from profile when --profile names
    // another.
    PrintKeysShow(store, store.GetActiveProfile(), profile, name, out);
    page.Device().Finish(out);
    return 0;
}

} // namespace corvane::ctl
