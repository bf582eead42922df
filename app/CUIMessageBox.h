#pragma once

#include "tarnui/platform/CString.h"
#include "tarnui/windows/MDialog.h"

#include <functional>

namespace corvane {

// The program's own message box: a title, a message and one button (type 0) or two (type 4).
class CUIMessageBox : public TarnUI::MDialog {
public:
    static constexpr int OneButton = 0;
    static constexpr int YesNo = 4;
    static constexpr int Width = 380;
    static constexpr int Height = 200;
    enum Control : unsigned { Title = 31, Message = 32, FirstButton = 33, SecondButton = 34 };

    // Button captions by text number (20 OK, 23 yes, 25 no).
    using TextSource = std::function<tarn::CString(int)>;

    CUIMessageBox(tarn::CString title, tarn::CString message, int type, TextSource texts);

    int OnInitDialog() override;
    void InitUI(TarnUI::CRect client) override;
    tarn::LRESULT OnMessage(unsigned id, unsigned code, tarn::WPARAM wparam, tarn::LPARAM lparam) override;

private:
    tarn::CString m_title;
    tarn::CString m_message;
    int m_type;
    TextSource m_texts;
};

// Runs a message box over `owner` (null for none): 1 for the first button, 2 for the second or
// for any other way it was closed.
int ShowMessage(const tarn::CString& message, tarn::HWND owner, const tarn::CString& title, int type,
                const CUIMessageBox::TextSource& texts);

} // namespace corvane
