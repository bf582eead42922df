/*
 * Tests the edit control. It paints its title or a grey tip itself and, once clicked, starts a
 * separate edit window whose text is copied back into the title. The tests read the owner's notes
 * for id 3 and count exact pixel colours inside the control's text rect.
 */
#include "ControlFixture.h"

#include "tarnui/controls/CEditWnd.h"
#include "tarnui/controls/MEdit.h"
#include "tarnui/platform/EditControl.h"

#include <algorithm>

namespace TarnUI::test {
namespace {

using Notes = std::vector<std::string>;

class EditTest : public ControlFixture {
protected:
    MEdit* Edit(const wchar_t* tip = L"", CRect rect = CRect(20, 20, 220, 60))
    {
        auto* e = Create<MEdit>(L"MEdit", 3, rect, tip);
        // Every helper edit uses the same font, so text rects and pixels compare like for like
        // between edits.
        e->SetFont(L"Arail", 24, 0);
        return e;
    }
    // How many pixels of the edit's text rect have exactly this colour.
    int Count(MEdit* e, uint32_t rgb) { return CountColour(e->GetTextRect(), rgb); }
    std::vector<uint32_t> TextPixels(MEdit* e) { return Pixels(e->GetTextRect()); }
    void StartEditing(MEdit* e)
    {
        const CRect r = e->GetRect();
        // The pointer is moved before the click, as elsewhere, so it is already over the control
        // when pressed.
        Move(r.left + 10, r.top + 10);
        Click(r.left + 10, r.top + 10);
    }
};

TEST_F(EditTest, AnEmptyEditShowsItsTipInGreyAndItsTitleOnceItHasOne)
{
    MEdit* e = Edit(L"WWWW");
    e->UpdateControl(1); // creation alone asks for no paint
    Paint();
    // The title is drawn white and the tip 0x808080; counting both colours shows that exactly one
    // of them is drawn at a time.
    EXPECT_GT(Count(e, 0x808080), 0);
    EXPECT_EQ(Count(e, 0xFFFFFF), 0);
    e->SetTitle(L"W");
    Paint();
    EXPECT_GT(Count(e, 0xFFFFFF), 0);
    EXPECT_EQ(Count(e, 0x808080), 0);
}

TEST_F(EditTest, APasswordEditDrawsOnePasswordCharacterPerCharacter)
{
    MEdit* secret = Edit(L"", CRect(20, 20, 220, 60));
    secret->EnablePassWord(1);
    secret->SetTitle(L"abc");
    MEdit* shown = Edit(L"", CRect(20, 100, 220, 140));
    // Both edits share size and font, so their text rects hold the same pixels only if the secret
    // edit drew exactly these three characters.
    const wchar_t dots[] = {secret->GetPassWordChar(), secret->GetPassWordChar(), secret->GetPassWordChar(), 0};
    shown->SetTitle(dots);
    Paint();
    EXPECT_GT(Count(secret, 0xFFFFFF), 0);
    EXPECT_EQ(TextPixels(secret), TextPixels(shown));
}

TEST_F(EditTest, TheTextRectFollowsTheFontSizeLinesAndIcon)
{
    struct Case {
        const char* what;
        int size;
        int multi;
        bool icon;
        CRect expected;
    };
    // The control is (20, 20, 220, 60): 40 high.
    const Case cases[] = {
        {"size 10 is 14 high", 10, 0, false, CRect(28, 33, 212, 47)},
        {"size 12 is 18 high", 12, 0, false, CRect(28, 31, 212, 49)},
        {"other sizes are their own height", 16, 0, false, CRect(28, 32, 212, 48)},
        {"multi-line insets", 16, 1, false, CRect(26, 25, 214, 55)},
        {"an icon takes its width and 6 more", 10, 0, true, CRect(28, 33, 196, 47)},
    };
    Strip("edit_icon.png", 10, 10, {0xFF00FF00, 0xFF00EE00, 0xFF00DD00, 0xFF00CC00});
    for (const Case& c : cases) {
        auto* e = Create<MEdit>(L"MEdit", 3, CRect(20, 20, 220, 60));
        e->SetFont(L"Arail", c.size, 0);
        e->EnableMultLine(c.multi);
        if (c.icon) {
            ASSERT_EQ(e->SetIconImage(L"edit_icon.png", 4), 1);
        }
        // Setting the rect again makes the control recompute its text rect after the font, line
        // and icon changes.
        e->SetControlRect(e->GetRect());
        EXPECT_EQ(e->GetTextRect(), c.expected) << c.what;
        manager.RemoveControl(e);
    }
}

TEST_F(EditTest, TypingGoesIntoTheTitleAndGetTitleEndsTheEdit)
{
    MEdit* e = Edit();
    StartEditing(e);
    ASSERT_NE(e->GetEditWindow(), nullptr);
    EXPECT_TRUE(e->IsEditFocused());
    EXPECT_EQ(e->GetState(), MEdit::Editing);
    // Starting an edit reports codes 30, 1 and 2 in that order; each typed character then reports
    // 26.
    EXPECT_EQ(owner.notes, (Notes{"3:30:0:0", "3:1:0:0", "3:2:0:0"}));
    owner.notes.clear();
    host.Type(L"çğış");
    host.PumpUntilIdle();
    EXPECT_EQ(owner.notes, Notes(4, "3:26:0:0"));
    EXPECT_EQ(e->GetTitleEx(), CString(L"çğış")); // kept as it is typed
    owner.notes.clear();
    // GetTitle ends the edit: it adds one code 29 and hides the edit window, whose text stays as
    // typed.
    EXPECT_EQ(e->GetTitle(), CString(L"çğış"));
    EXPECT_EQ(owner.notes, (Notes{"3:29:0:0"}));
    EXPECT_FALSE(e->GetEditWindow()->IsWindowVisible());
    EXPECT_EQ(e->GetEditText(), CString(L"çğış"));
}

TEST_F(EditTest, TheEditWindowKeepsTheLimitsTheProgramSets)
{
    struct Case {
        const char* what;
        int limit;
        int digits;
        int password;
        const wchar_t* typed;
        const wchar_t* title;
    };
    // The limit counts the characters kept after the digit filter drops letters, so "x9y87" with a
    // limit of two keeps "98".
    const Case cases[] = {
        {"three digits", 3, 1, 0, L"12a345", L"123"},
        {"four characters", 4, 0, 0, L"abcdef", L"abcd"},
        {"two digits", 2, 1, 0, L"x9y87", L"98"},
        {"sixty characters", 60, 0, 1, L"pass word", L"pass word"},
    };
    for (const Case& c : cases) {
        MEdit* e = Edit();
        e->SetLimitText(c.limit);
        e->SetNumberOnly(c.digits);
        e->EnablePassWord(c.password);
        StartEditing(e);
        ASSERT_NE(e->GetEditWindow(), nullptr) << c.what;
        if (c.password) {
            // The edit window must use the control's password character.
            EXPECT_EQ(e->GetEditWindow()->SendMessageW(EM_GETPASSWORDCHAR),
                      static_cast<LRESULT>(e->GetPassWordChar()));
        }
        host.Type(c.typed);
        host.PumpUntilIdle();
        EXPECT_EQ(e->GetTitle(), CString(c.title)) << c.what;
        manager.RemoveControl(e);
    }
}

TEST_F(EditTest, AReadOnlyOrDisabledEditNeverShowsItsWindow)
{
    MEdit* readOnly = Edit(L"", CRect(20, 20, 220, 60));
    readOnly->SetReadOnly(1);
    MEdit* disabled = Edit(L"", CRect(20, 100, 220, 140));
    disabled->SetEnabled(0);
    StartEditing(readOnly);
    StartEditing(disabled);
    EXPECT_EQ(readOnly->GetEditWindow(), nullptr);
    EXPECT_EQ(disabled->GetEditWindow(), nullptr);
    EXPECT_EQ(disabled->GetState(), MEdit::Disabled);
    // No note may start with "3:30", the code that starting an edit sends.
    for (const std::string& n : owner.notes)
        EXPECT_NE(n.rfind("3:30", 0), 0u) << n;
}

TEST_F(EditTest, ClickingAnotherControlEndsTheEditOnce)
{
    MEdit* first = Edit(L"", CRect(20, 20, 220, 60));
    Edit(L"", CRect(20, 100, 220, 140));
    StartEditing(first);
    host.Type(L"ab");
    host.PumpUntilIdle();
    owner.notes.clear();
    Move(30, 110);
    Click(30, 110);
    // Both edits share id 3, so this counts code 29 from either of them, and exactly one is
    // expected.
    EXPECT_EQ(std::count(owner.notes.begin(), owner.notes.end(), "3:29:0:0"), 1);
    EXPECT_EQ(first->GetTitleEx(), CString(L"ab"));
    EXPECT_EQ(first->GetState(), MEdit::Normal);
}

TEST_F(EditTest, DestroyingTheControlTakesItsEditWindowAlong)
{
    MEdit* e = Edit();
    StartEditing(e);
    ASSERT_NE(e->GetEditWindow(), nullptr);
    // The handle is taken before removal so that the window itself can be checked once the control
    // is gone.
    const HWND edit = e->GetEditWindow()->GetSafeHwnd();
    manager.RemoveControl(e);
    EXPECT_FALSE(IsWindow(edit));
}

} // namespace
} // namespace TarnUI::test
