/*
 * Names a key from a key-message parameter by finding its key table row. It takes, in order, the
 * row's fixed name, the layout's character from the callback, or the US character.
 */
#include "keys/LayoutKeyNames.h"

#include "keys/KeyTable.h"

#include <utility>

namespace corvane {

namespace {

// Bit 24 of the parameter marks an extended key.
constexpr int32_t ExtendedBit = 0x1000000;

// What a US layout prints on the character keys.
wchar_t UsCharacter(int virtual_key)
{
    if ((virtual_key >= 'A' && virtual_key <= 'Z') || (virtual_key >= '0' && virtual_key <= '9'))
        return static_cast<wchar_t>(virtual_key);
    switch (virtual_key) {
    case 186: return L';';
    case 187: return L'=';
    case 188: return L',';
    case 189: return L'-';
    case 190: return L'.';
    case 191: return L'/';
    case 192: return L'`';
    case 219: return L'[';
    case 220: return L'\\';
    case 221: return L']';
    case 222: return L'\'';
    default: return 0;
    }
}

} // namespace

LayoutKeyNames::LayoutKeyNames(CharacterAt character) : m_character(std::move(character)) {}

int LayoutKeyNames::ScanCode(int virtual_key) const
{
    const KeyRow* row = KeyTable::FromVirtualKey(virtual_key);
    return row ? row->scan_code : 0;
}

tarn::CString LayoutKeyNames::ScanCodeName(int32_t key_param) const
{
    // Bits 16 .. 23 hold the scan code, e.g. 0x011E0001 gives scan 0x1E with the extended bit set.
    const int scan = (key_param >> 16) & 0xFF;
    const bool extended = (key_param & ExtendedBit) != 0;
    if (scan == 0)
        return {};
    for (const KeyRow& row : KeyTableRows()) {
        // Only rows of HID page 7 with the same scan code and extended flag count; a matching row
        // with no name at all lets the search go on to later rows.
        if (row.scan_code != scan || row.extended != extended || row.hid_page != 0x07)
            continue;
        if (row.fixed_name && row.fixed_name[0] != 0)
            return tarn::CString(row.fixed_name);
        // An empty callback counts as no character, so the US character is used.
        wchar_t ch = m_character ? m_character(row.x_keycode) : 0;
        if (ch == 0)
            ch = UsCharacter(row.virtual_key);
        if (ch != 0)
            return tarn::CString(std::wstring(1, ch));
    }
    return {};
}

} // namespace corvane
