#pragma once

#include "tarnui/windows/MPopupWnd.h"
#include "tarnui/windows/MenuItem.h"

#include <vector>

namespace TarnUI {

// The skinned context menu: MenuItem rows in a column, the chosen one posted to the owner
// window as (message, 0, item id). It closes after a choice or when it loses activation, and
// deletes itself once its window is gone, so it is always made with new (and deleted by its
// maker only when Create fails).
class TARN_API MenuWnd : public MPopupWnd {
public:
    explicit MenuWnd(MObject* parent = nullptr);
    ~MenuWnd() override;

    const wchar_t* GetClassNameW() const override { return L"MenuWnd"; }
    int OnInitDialog() override;
    LRESULT OnMessage(unsigned id, unsigned code, WPARAM wparam, LPARAM lparam) override;
    LRESULT PostNcDestroy() override;
    LRESULT OnDestroy() override;
    LRESULT OnWindowMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;

    int Create(HWND owner, CPoint at, unsigned message, const CString& background, int corner, int width,
               enumBackMode mode);
    int Create(HWND owner, CPoint at, unsigned message, unsigned backgroundId, int corner, int width,
               enumBackMode mode);
    int Create(HWND owner, CPoint at, unsigned message);

    int AddMenu(const CString& text, unsigned id, const CString& icon = CString(), int checkItem = 0, int check = 0);
    int AddMenu(const CString& text, unsigned id, int iconResourceId, int checkItem = 0, int check = 0);
    int AddSeparator(unsigned id, const CString& picture = CString());
    // An item that opens `menu` (made with new, items added, not created) beside itself while
    // the pointer is on it. This menu owns it from then on; its choices go to this menu's owner.
    int AddSubMenu(const CString& text, unsigned id, MenuWnd* menu);
    // Opens the item's sub-menu beside it and hides any other; null hides the open one.
    void ShowSubMenu(MenuItem* item);
    MenuWnd* GetOpenSubMenu() const { return m_openSub; }
    // Skin pictures handed to the items: the mark of checked items and the hover fill
    // (stretched); without a hover picture the hover colour fills. 0 when a file cannot be read.
    int SetCheckImage(const wchar_t* file);
    int SetHoverImage(const wchar_t* file);

    // Changes addressed by item id, applied when the window is made (or at once when it exists).
    void SetItemTitle(unsigned id, const CString& title);
    void SetItemVisible(unsigned id, int visible);
    void SetItemEnable(unsigned id, int enabled);
    void SetItemCheck(unsigned id, int check);

    void SetHoverColor(tarn::gp::ARGB colour);
    void SetItemHeight(int height) { m_itemHeight = height; }
    void SetMargins(int top, int bottom) { m_topMargin = top; m_bottomMargin = bottom; }
    int GetMenuWidth() const { return m_width; }
    // Lays the items out in a column and sizes the window to them.
    void SetMenuPoint();

private:
    struct PendingChange {
        unsigned id;
        enum class Kind { Title, Visible, Enable, Check } kind;
        CString title;
        int value;
    };
    int CreateWindowAt(HWND owner, CPoint at, unsigned message, int width, DWORD exStyle = 0);
    MenuItem* NewItem(const CString& text, unsigned id);
    void Apply(const PendingChange& change);
    void Queue(PendingChange change);

    unsigned m_message = 0;
    CString m_fontName;
    int m_fontSize;
    int m_fontStyle = 0;
    int m_textOffset = 5;
    int m_itemHeight = 35;
    int m_width = 300;
    int m_checkStyle = 0;
    int m_topMargin = 6;
    int m_bottomMargin = 6;
    HWND m_owner = nullptr;
    tarn::gp::ARGB m_hoverColor = 0xFF10A8FD;
    std::vector<PendingChange> m_pending;
    tarn::gp::Image* m_checkImage = nullptr;
    tarn::gp::Image* m_hoverImage = nullptr;
    MenuWnd* m_parentMenu = nullptr;
    MenuWnd* m_openSub = nullptr;
    std::vector<MenuWnd*> m_subMenus;
};

} // namespace TarnUI
