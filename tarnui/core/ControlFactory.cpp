/*
 * A table of every class name the factories can build, with the levels each may be built at and an
 * optional forced enabled flag. RegisterControlClass installs a creator for a name already in the
 * table, and ConstructControl refuses any name that has none yet. All lookups and changes of the
 * table's creators happen under one mutex, while the creator itself is called after the lock is
 * released. Every control built gets response 1, and a null text reaches the creator as an empty
 * string.
 */
#include "tarnui/core/ControlFactory.h"

#include <cwchar>
#include <mutex>

namespace TarnUI {
namespace {

// Every class name either factory knows, in the order the factories try them, with where each
// can be created.
struct KnownClass {
    const wchar_t* name;
    // Whether the class may be built at FactoryLevel::Window.
    bool window;
    // Whether the class may be built at any level other than Window.
    bool panel;
    // Constructed with enabled 1 whatever the caller asks (or 0 for MText).
    int forcedEnabled;
    // Null until RegisterControlClass sets it; while null, ConstructControl returns nullptr for
    // this class.
    ControlCreator creator;
};

// A value of -1 in the fourth column keeps the caller's enabled flag; 0 or 1 replaces it.
KnownClass g_classes[] = {
    {L"CArea", true, true, 1, nullptr},
    {L"MText", true, true, 0, nullptr},
    {L"MPicture", true, true, -1, nullptr},
    {L"CPhotoFrame", true, true, -1, nullptr},
    {L"CSliderPicture", true, true, -1, nullptr},
    {L"CGifPicture", true, true, -1, nullptr},
    {L"MProgress", true, true, -1, nullptr},
    {L"MSlider", true, true, -1, nullptr},
    {L"MLevelCtrl", true, true, -1, nullptr},
    {L"MButton", true, true, -1, nullptr},
    {L"CImageButton", true, true, -1, nullptr},
    {L"CTextButton", true, true, -1, nullptr},
    {L"CCheckButton", true, true, -1, nullptr},
    {L"CRadioButton", true, true, -1, nullptr},
    {L"CColorButton", true, true, -1, nullptr},
    {L"MSpinButton", true, true, -1, nullptr},
    {L"CSpinButton", true, true, -1, nullptr},
    {L"CSwitchButton", true, true, -1, nullptr},
    {L"CIconButton", true, true, -1, nullptr},
    {L"CTimerButton", true, true, -1, nullptr},
    {L"CHelpButton", true, true, -1, nullptr},
    {L"MEdit", true, true, -1, nullptr},
    {L"MRichEdit", true, true, -1, nullptr},
    {L"MEditEx", true, true, -1, nullptr},
    {L"MComboBox", true, true, -1, nullptr},
    {L"MTabCtrl", true, true, -1, nullptr},
    {L"MTabLayout", true, true, -1, nullptr},
    {L"MListBox", true, true, -1, nullptr},
    {L"MPalette", true, true, -1, nullptr},
    {L"CColorPalette", true, true, -1, nullptr},
    {L"CColorSelect", true, true, -1, nullptr},
    {L"CirclePalette", true, true, 1, nullptr},
    {L"CComboBoxList", true, false, 1, nullptr},
    {L"MenuItem", true, true, 1, nullptr},
    {L"KeyboardCtrl", true, true, -1, nullptr},
    {L"KeyFuncControl", false, true, -1, nullptr},
    {L"DListBox", false, true, -1, nullptr},
    {L"CRecordList", false, true, -1, nullptr},
    {L"CDeviceCtrl", true, true, 1, nullptr},
    {L"UpgradeButton", false, true, 1, nullptr},
    {L"DownloadButton", false, true, 1, nullptr},
    {L"BatteryCtrl", true, false, 1, nullptr},
};

// Guards the creator fields of g_classes.
std::mutex g_lock;

// Linear wcscmp search over the table; a null or empty name finds nothing. The caller must hold
// g_lock.
KnownClass* Find(const wchar_t* name)
{
    if (!name || !*name)
        return nullptr;
    for (auto& c : g_classes) {
        if (std::wcscmp(c.name, name) == 0)
            return &c;
    }
    return nullptr;
}

// Every level other than Window reads the panel flag.
bool At(const KnownClass& c, FactoryLevel level)
{
    return level == FactoryLevel::Window ? c.window : c.panel;
}

} // namespace

// Returns the creator it replaced: nullptr when the name is unknown and also when none had been
// set, so the result cannot tell those two cases apart.
ControlCreator RegisterControlClass(const wchar_t* className, ControlCreator creator)
{
    std::lock_guard lock(g_lock);
    KnownClass* c = Find(className);
    if (!c)
        return nullptr;
    ControlCreator previous = c->creator;
    c->creator = creator;
    return previous;
}

bool IsKnownClass(FactoryLevel level, const wchar_t* className)
{
    std::lock_guard lock(g_lock);
    const KnownClass* c = Find(className);
    return c && At(*c, level);
}

MControl* ConstructControl(FactoryLevel level, const wchar_t* className, ControlArgs args)
{
    ControlCreator creator = nullptr;
    {
        std::lock_guard lock(g_lock);
        const KnownClass* c = Find(className);
        // An unknown name, a class not allowed at this level and a class with no creator all give
        // nullptr.
        if (!c || !At(*c, level) || !c->creator)
            return nullptr;
        if (c->forcedEnabled >= 0)
            args.enabled = c->forcedEnabled;
        // The creator is copied so it runs outside the lock, where it may call these functions
        // again without blocking on the non-recursive mutex.
        creator = c->creator;
    }
    // Creators never see a null text.
    if (!args.text)
        args.text = L"";
    MControl* control = creator(args);
    // A creator that returns nullptr passes it straight back; otherwise the new control is made
    // responsive.
    if (control)
        control->SetRresponse(1);
    return control;
}

} // namespace TarnUI
