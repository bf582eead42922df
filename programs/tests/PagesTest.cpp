/*
 * Tests of the main window's pages, built on the shared fixture. Each test calls Start itself,
 * with the default cable link or with none, then Passes so the worker empties its queue and the
 * window handles what was posted. Controls are then checked by id. Pages adds lookups of the tab
 * bar and of a control's visibility. The checks cover the class each control was built as, which
 * pages and tabs show with and without a keyboard, the title each tab sets, and switching the
 * language while the window runs.
 */
#include "app/MainWindowIds.h"
#include "app/TaskCodes.h"
#include "app/WindowMessages.h"
#include "programs/tests/MainWindowFixture.h"
#include "tarnui/controls/MComboBox.h"
#include "tarnui/controls/MTabCtrl.h"

#include <string>

namespace corvane::test {
namespace {

class Pages : public MainWindowFixture {
protected:
    TarnUI::MTabCtrl* Tabs() { return Control<TarnUI::MTabCtrl>(MainId::TabBar); }
    // Returns false for an id with no control too, so a missing control reads the same as a hidden
    // one.
    bool Visible(unsigned id)
    {
        TarnUI::MControl* c = dialog->GetControl(id);
        return c && c->IsVisible();
    }
};

TEST_F(Pages, EveryTableControlHasItsClass)
{
    Start();
    const struct {
        unsigned id;
        const char* cls;
    } table[] = {
        {30, "MPicture"},     {31, "CArea"},       {38, "MText"},          {41, "CImageButton"}, {49, "MTabCtrl"},
        {50, "MTabLayout"},   {54, "MTabLayout"},  {55, "MText"},          {58, "MText"},        {60, "CImageButton"},
        {66, "DListBox"},     {67, "KeyboardCtrl"}, {69, "KeyFuncControl"}, {71, "DListBox"},     {72, "KeyboardCtrl"},
        {75, "MSlider"},      {79, "CRadioButton"}, {84, "CColorButton"},   {101, "MComboBox"},   {104, "CCheckButton"},
        {114, "MEdit"},       {198, "DListBox"},   {201, "CRadioButton"},  {207, "MButton"},     {233, "CRecordList"},
        {237, "MComboBox"},   {238, "CCheckButton"}, {241, "UpgradeButton"}, {243, "KeyboardCtrl"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.id);
        TarnUI::MControl* control = dialog->GetControl(row.id);
        ASSERT_NE(control, nullptr);
        // The library names some classes without their C (the factory name has it).
        const std::string name = tarn::CString(control->GetClassNameW()).ToUtf8();
        // Either spelling passes: a control reporting "ImageButton" matches the row
        // "CImageButton".
        EXPECT_TRUE(name == row.cls || "C" + name == row.cls) << name;
    }
    auto* combo = Control<TarnUI::MComboBox>(MainId::LanguageCombo);
    ASSERT_NE(combo, nullptr);
    // 1033 is what MakeContext's callback reports, so ChooseAtStart picked English and the combo
    // shows it.
    EXPECT_EQ(combo->GetCurData(), 1033);
}

TEST_F(Pages, OnlyHomeBeforeAKeyboardAllTabsAfterAConnection)
{
    // An empty link list plugs in no keyboard, so only the home page may show.
    Start("");
    Passes();
    EXPECT_FALSE(Visible(MainId::TabBar));
    EXPECT_TRUE(Visible(MainId::HomePage));
    EXPECT_FALSE(Visible(MainId::KeyPage));
    EXPECT_EQ(dialog->CurrentPage(), MainTab::Home);
    // The window goes before Start replaces the services it was built over.
    dialog.reset();

    Start("201:cable");
    Passes();
    ASSERT_NE(Tabs(), nullptr);
    EXPECT_TRUE(Visible(MainId::TabBar));
    EXPECT_EQ(Tabs()->GetSelectItem(), MainTab::CustomKeys);
    // All five tab positions must report visible (1) once a keyboard is connected.
    for (int position = 0; position < 5; ++position)
        EXPECT_EQ(Tabs()->GetItemVisible(position), 1) << position;
    EXPECT_TRUE(Visible(MainId::KeyPage));
    EXPECT_FALSE(Visible(MainId::HomePage));
    EXPECT_EQ(TitleOf(MainId::PageTitle), dialog->Text(TextNumber::TabCustomKeys));
}

TEST_F(Pages, TabChangesSetTitleAndCurrentPage)
{
    Start();
    Passes();
    const struct {
        int position;
        int title;
        unsigned page;
    } cases[] = {{MainTab::Macros, TextNumber::TabMacros, MainId::MacroPage},
                 {MainTab::Lighting, TextNumber::TabLighting, MainId::LightPage},
                 {MainTab::Settings, TextNumber::TabSettings, MainId::SettingsPage},
                 {MainTab::CustomKeys, TextNumber::TabCustomKeys, MainId::KeyPage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        Tabs()->SetSelectItem(c.position);
        // Pumping lets the window handle the selection before CurrentPage and the title are read.
        host.PumpUntilIdle();
        EXPECT_EQ(dialog->CurrentPage(), c.position);
        EXPECT_EQ(TitleOf(MainId::PageTitle), dialog->Text(c.title));
        EXPECT_TRUE(Visible(c.page));
    }
    // Home leaves the page title empty and hides the tab bar.
    Tabs()->SetSelectItem(MainTab::Home);
    host.PumpUntilIdle();
    EXPECT_EQ(TitleOf(MainId::PageTitle), tarn::CString());
    EXPECT_FALSE(Visible(MainId::TabBar)) << "home hides the tab bar";
}

TEST_F(Pages, TurkishChangesEveryCaptionWithoutARestart)
{
    Start();
    Passes();
    // English captions are kept so the checks below can show each one changed.
    const tarn::CString englishTab = Tabs()->GetItemInfo(MainTab::Lighting)->text;
    const tarn::CString englishReset = TitleOf(MainId::FactoryResetButton);
    const tarn::CString englishTip = dialog->GetControl(MainId::MinimiseButton)->GetTooltip();
    auto* combo = Control<TarnUI::MComboBox>(MainId::LanguageCombo);
    combo->SelectData(1055);
    // Sends the combo's notification as the user's choice would, without pumping.
    dialog->OnMessage(MainId::LanguageCombo, 2, 0, 0);

    EXPECT_EQ(language->Current(), 1055);
    EXPECT_EQ(Tabs()->GetItemInfo(MainTab::Lighting)->text, dialog->Text(TextNumber::TabLighting));
    EXPECT_NE(Tabs()->GetItemInfo(MainTab::Lighting)->text, englishTab);
    EXPECT_NE(TitleOf(MainId::FactoryResetButton), englishReset);
    EXPECT_NE(dialog->GetControl(MainId::MinimiseButton)->GetTooltip(), englishTip);
    // Captions the window sets from its state are read again in the new language, not only the
    // fixed ones.
    EXPECT_EQ(TitleOf(MainId::ConnectionText), dialog->Text(TextNumber::Connected));
    EXPECT_EQ(TitleOf(MainId::PageTitle), dialog->Text(TextNumber::TabCustomKeys));
    // The choice is saved as LCID, so it survives the next start.
    EXPECT_EQ(settings->ReadSetting(L"LCID"), 1055);
}

} // namespace
} // namespace corvane::test
