#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tarn {

// The text of a single-line edit box with its caret and selection (anchor to caret), without
// any window: what typing, deleting and moving do to it.
class EditText {
public:
    enum class Typed { Done, Refused, Full };

    const std::wstring& Text() const { return m_text; }
    size_t Caret() const { return m_caret; }
    size_t Anchor() const { return m_anchor; }
    size_t SelStart() const { return m_caret < m_anchor ? m_caret : m_anchor; }
    size_t SelEnd() const { return m_caret < m_anchor ? m_anchor : m_caret; }
    bool HasSelection() const { return m_caret != m_anchor; }
    std::wstring Selected() const { return m_text.substr(SelStart(), SelEnd() - SelStart()); }

    size_t Limit() const { return m_limit; }
    void SetLimit(size_t limit) { m_limit = limit; }

    // Replaces everything, ignoring the limit; the caret goes to the start.
    void SetText(std::wstring_view text);
    // Positions are clamped to the text.
    void Select(size_t anchor, size_t caret);
    void MoveTo(size_t position, bool extend);
    // Replaces the selection. Line breaks become nothing (one line); with digitsOnly anything but
    // a digit refuses the whole text; what passes the limit is cut (Full).
    Typed Replace(std::wstring_view text, bool digitsOnly = false);
    // The selection, else the character before (Backspace) or after (Delete) the caret. False
    // when nothing was removed.
    bool Backspace();
    bool Delete();
    // Word boundaries for Ctrl with the arrow keys: the start of this or the previous word, the
    // start of the next one.
    size_t WordLeft() const;
    size_t WordRight() const;

private:
    std::wstring m_text;
    size_t m_caret = 0;
    size_t m_anchor = 0;
    size_t m_limit = 30000;
};

} // namespace tarn
