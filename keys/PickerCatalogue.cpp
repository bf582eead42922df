/*
 * Finds the function picker's entry for a code. Media functions are checked first, in
 * FunctionTables, and are named by their interface text; otherwise the static KeyButtons table
 * supplies the label its button carries. The entry is reset before either lookup, so on false the
 * caller holds only the code, with no name and zero fields.
 */
#include "keys/PickerCatalogue.h"

#include "keys/FunctionTables.h"
#include "keys/UiTexts.h"

#include <algorithm>
#include <iterator>

namespace corvane {

namespace {

// One picker button: the code a press stores and the label shown on it; several labels such as
// "Shift" or "Enter" appear under more than one code.
struct KeyButton {
    int code;
    const wchar_t* name;
};

// The keyboard part of the picker, row by row.
constexpr KeyButton KeyButtons[] = {
    {41, L"Esc"}, {58, L"F1"}, {59, L"F2"}, {60, L"F3"}, {61, L"F4"}, {62, L"F5"}, {63, L"F6"}, {64, L"F7"},
    {65, L"F8"}, {66, L"F9"}, {67, L"F10"}, {68, L"F11"}, {69, L"F12"}, {70, L"Print"}, {71, L"Scroll Lock"},
    {72, L"Pause"},
    {53, L"~"}, {30, L"1"}, {31, L"2"}, {32, L"3"}, {33, L"4"}, {34, L"5"}, {35, L"6"}, {36, L"7"}, {37, L"8"},
    {38, L"9"}, {39, L"0"}, {45, L"-"}, {46, L"="}, {42, L"Back"}, {73, L"Ins"}, {74, L"Home"}, {75, L"PgUp"},
    {83, L"NumLock"}, {84, L"/"}, {85, L"*"}, {86, L"-"},
    {43, L"Tab"}, {20, L"Q"}, {26, L"W"}, {8, L"E"}, {21, L"R"}, {23, L"T"}, {28, L"Y"}, {24, L"U"}, {12, L"I"},
    {18, L"O"}, {19, L"P"}, {47, L"["}, {48, L"]"}, {49, L"\\"}, {76, L"Del"}, {77, L"End"}, {78, L"PgDn"},
    {95, L"7"}, {96, L"8"}, {97, L"9"}, {87, L"+"},
    {57, L"Caps"}, {4, L"A"}, {22, L"S"}, {7, L"D"}, {9, L"F"}, {10, L"G"}, {11, L"H"}, {13, L"J"}, {14, L"K"},
    {15, L"L"}, {51, L";"}, {52, L"'"}, {40, L"Enter"}, {92, L"4"}, {93, L"5"}, {94, L"6"},
    {225, L"Shift"}, {29, L"Z"}, {27, L"X"}, {6, L"C"}, {25, L"V"}, {5, L"B"}, {17, L"N"}, {16, L"M"}, {54, L",<"},
    {55, L".>"}, {56, L"/?"}, {229, L"Shift"}, {82, L"Up"}, {89, L"1"}, {90, L"2"}, {91, L"3"}, {88, L"Enter"},
    {224, L"Ctrl"}, {227, L"Win"}, {226, L"Alt"}, {44, L"Space"}, {230, L"Alt"}, {231, L"Win"}, {101, L"App"},
    {228, L"Ctrl"}, {80, L"Left"}, {81, L"Down"}, {79, L"Right"}, {98, L"0"}, {99, L"."},
};

} // namespace

bool PickerEntryFor(int code, const UiTexts& texts, PickerEntry& entry)
{
    // Clearing first means a false return leaves no name or values from an earlier call.
    entry = PickerEntry{code, 0, 0, {}};
    // Media codes win, so a code present in both tables is named by its media text.
    if (const MediaFunction* media = FunctionTables::FindMedia(code)) {
        entry.name = texts.Text(media->picker_text);
        return true;
    }
    // A linear search in which the first button with the code supplies the name.
    const auto it = std::find_if(std::begin(KeyButtons), std::end(KeyButtons),
                                 [&](const KeyButton& b) { return b.code == code; });
    if (it == std::end(KeyButtons))
        return false;
    entry.name = it->name;
    return true;
}

} // namespace corvane
