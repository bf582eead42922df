/*
 * Implements single-line editing on a wide string with a caret and an anchor index, both kept
 * within 0..size. Every change of text goes through Replace, which drops line breaks, applies the
 * digits-only rule and the limit, and leaves the caret after the inserted text. Backspace and
 * Delete widen an empty selection by one character and then replace it with nothing. Word movement
 * treats each run of non-space characters as one word.
 */
#include "tarnui/platform/edit/EditText.h"

#include <algorithm>
#include <cwctype>

namespace tarn {

namespace {

// Any non-space character, punctuation included, counts as part of a word.
bool IsWordChar(wchar_t c) { return !std::iswspace(static_cast<wint_t>(c)); }

} // namespace

void EditText::SetText(std::wstring_view text)
{
    m_text.clear();
    for (wchar_t c : text) {
        // Line breaks are dropped rather than replaced: "a\r\nb" becomes "ab".
        if (c != L'\r' && c != L'\n')
            m_text += c;
    }
    m_caret = m_anchor = 0;
}

void EditText::Select(size_t anchor, size_t caret)
{
    m_anchor = std::min(anchor, m_text.size());
    m_caret = std::min(caret, m_text.size());
}

void EditText::MoveTo(size_t position, bool extend)
{
    m_caret = std::min(position, m_text.size());
    if (!extend)
        m_anchor = m_caret;
}

EditText::Typed EditText::Replace(std::wstring_view text, bool digitsOnly)
{
    std::wstring clean;
    for (wchar_t c : text) {
        if (c == L'\r' || c == L'\n')
            continue;
        if (digitsOnly && (c < L'0' || c > L'9'))
            return Typed::Refused;
        clean += c;
    }
    // kept is the length left outside the selection. For example, with limit 5 and "b" selected in
    // "abcd", kept is 3 and room is 2: typing "xyz" inserts "xy", giving "axycd" and Full. If room
    // is 0, the text and selection stay unchanged.
    const size_t kept = m_text.size() - (SelEnd() - SelStart());
    const size_t room = kept < m_limit ? m_limit - kept : 0;
    Typed result = Typed::Done;
    if (clean.size() > room) {
        clean.resize(room);
        result = Typed::Full;
        if (clean.empty())
            return result;
    }
    const size_t at = SelStart();
    m_text.replace(at, SelEnd() - at, clean);
    m_caret = m_anchor = at + clean.size();
    return result;
}

bool EditText::Backspace()
{
    if (!HasSelection()) {
        if (m_caret == 0)
            return false;
        m_anchor = m_caret - 1;
    }
    // Replacing with nothing never passes the limit, so the result is always Done and is not
    // checked.
    Replace(L"");
    return true;
}

bool EditText::Delete()
{
    if (!HasSelection()) {
        if (m_caret >= m_text.size())
            return false;
        m_anchor = m_caret + 1;
    }
    Replace(L"");
    return true;
}

size_t EditText::WordLeft() const
{
    size_t p = m_caret;
    // Skips the spaces left of the caret, then the word. In "ab  cd", a caret at 6 goes to 4, and
    // a caret at 4 goes to 0.
    while (p > 0 && !IsWordChar(m_text[p - 1]))
        --p;
    while (p > 0 && IsWordChar(m_text[p - 1]))
        --p;
    return p;
}

size_t EditText::WordRight() const
{
    size_t p = m_caret;
    // Skips the rest of the current word, then the spaces. In "ab  cd", a caret at 0 goes to 4.
    while (p < m_text.size() && IsWordChar(m_text[p]))
        ++p;
    while (p < m_text.size() && !IsWordChar(m_text[p]))
        ++p;
    return p;
}

} // namespace tarn
