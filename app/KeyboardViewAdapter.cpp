/*
 * Adapts the program's keyboard-view calls to a KeyboardCtrl held in m_view, converting argument
 * types on the way. Integer key codes become unsigned control codes, CString names become raw
 * character pointers, loose coordinates become a CRect and bools become 1 or 0. Most methods are a
 * single forwarding call with no state of their own. GetKeyItems goes the other way and collects
 * the control's per-key colours into a vector.
 */
#include "app/KeyboardViewAdapter.h"

#include "tarnui/keyboard/KeyboardCtrl.h"

namespace corvane {

namespace {

// Layout codes are positive; a negative one matches no key.
unsigned Code(int key_code)
{
    // The cast wraps a negative value, so -1 becomes the largest unsigned value rather than any
    // layout code.
    return static_cast<unsigned>(key_code);
}

} // namespace

void KeyboardViewAdapter::ClearItem()
{
    m_view.ClearItem();
}

void KeyboardViewAdapter::SetRect(int left, int top, int right, int bottom)
{
    m_view.SetRect(tarn::CRect(left, top, right, bottom));
}

void KeyboardViewAdapter::SetKeyboardImage(const tarn::CString& path)
{
    m_view.SetKeyboardImage(path);
}

void KeyboardViewAdapter::SetWidthAndHeight(int width, int height)
{
    m_view.SetWidthAndHeight(width, height);
}

void KeyboardViewAdapter::AddKeyItem(const tarn::CString& name, const tarn::CString& desc, int code,
                                     const tarn::CRect& rect, const tarn::CString& icon)
{
    m_view.AddKeyItem(name.GetString(), desc.GetString(), Code(code), rect, icon);
}

int KeyboardViewAdapter::GetSelectedKey()
{
    // This is the reverse of Code: the control's unsigned key value is cast back to the program's
    // int.
    return static_cast<int>(m_view.GetCurrentKeyValue());
}

void KeyboardViewAdapter::ClearSelection()
{
    m_view.SetSelectItem(-1);
}

void KeyboardViewAdapter::SetKeyCheck(int key_code, int check)
{
    m_view.SetKeyCheck(Code(key_code), check);
}

void KeyboardViewAdapter::ResetAllItemCheck(int check)
{
    m_view.ResetAllItemCheck(check);
}

void KeyboardViewAdapter::ResetTipKey()
{
    m_view.ResetTipKey();
}

void KeyboardViewAdapter::SetTipKey(int key_code, const tarn::CString& title, const tarn::CString& text)
{
    m_view.SetTipKey(Code(key_code), title, text);
}

void KeyboardViewAdapter::Redraw()
{
    // Redraw and Repaint both end in the same m_view.Repaint call.
    m_view.Repaint();
}

void KeyboardViewAdapter::SetKeyboardCtrlMode(int mode)
{
    m_view.SetKeyboardCtrlMode(mode);
}

void KeyboardViewAdapter::SetLightSpeed(int speed)
{
    m_view.SetLightSpeed(speed);
}

void KeyboardViewAdapter::SetLightModeColor(int white, uint32_t colour)
{
    m_view.SetLightModeColor(white, colour);
}

void KeyboardViewAdapter::SetCustomColor(uint32_t colour)
{
    m_view.SetCustomColor(colour);
}

void KeyboardViewAdapter::EnableFrameSelect(bool enable)
{
    // The control takes an integer flag, so true maps to 1 and false to 0.
    m_view.EnableFrameSelect(enable ? 1 : 0);
}

void KeyboardViewAdapter::SetKeyColor(int key_code, uint32_t colour)
{
    m_view.SetKeyColor(Code(key_code), colour);
}

void KeyboardViewAdapter::Repaint()
{
    m_view.Repaint();
}

std::vector<KeyColour> KeyboardViewAdapter::GetKeyItems()
{
    std::vector<KeyColour> out;
    // Entries follow the order in which the control visits its keys, with each code cast back to
    // int; a view without keys yields an empty vector.
    m_view.ForEachKeyColour([&out](unsigned code, tarn::COLORREF colour) {
        out.push_back({static_cast<int>(code), colour});
    });
    return out;
}

} // namespace corvane
