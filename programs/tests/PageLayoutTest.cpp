// Where the pages put their controls, with the keyboard the layout file placed: inside the page,
// and no two controls that show together on top of each other.
#include "app/MainWindowIds.h"
#include "programs/tests/MainWindowFixture.h"

#include <string>
#include <vector>

namespace corvane::test {
namespace {

using TarnUI::CRect;

class PageLayout : public MainWindowFixture {
protected:
    void SetUp() override
    {
        Start("201:cable");
        Passes();
    }

    // The controls among `ids` that draw something (the areas are backdrops, meant to lie below).
    std::vector<TarnUI::MControl*> Leaves(const std::vector<unsigned>& ids)
    {
        std::vector<TarnUI::MControl*> out;
        for (unsigned id : ids) {
            TarnUI::MControl* c = dialog->GetControl(id);
            if (c && tarn::CString(c->GetClassNameW()) != tarn::CString(L"CArea"))
                out.push_back(c);
        }
        return out;
    }

    void ExpectApart(const std::vector<unsigned>& ids, const std::string& what, CRect page = CRect(80, 50, 1279, 719))
    {
        const auto leaves = Leaves(ids);
        for (size_t i = 0; i < leaves.size(); ++i) {
            const CRect a = leaves[i]->GetRect();
            CRect inside;
            inside.IntersectRect(a, page);
            EXPECT_EQ(inside, a) << what << ": control " << leaves[i]->GetControlID() << " leaves its page";
            for (size_t j = i + 1; j < leaves.size(); ++j) {
                CRect meet;
                EXPECT_FALSE(meet.IntersectRect(a, leaves[j]->GetRect()))
                    << what << ": controls " << leaves[i]->GetControlID() << " and " << leaves[j]->GetControlID()
                    << " overlap";
            }
        }
    }

    static std::vector<unsigned> Range(unsigned first, unsigned last)
    {
        std::vector<unsigned> ids;
        for (unsigned id = first; id <= last; ++id)
            ids.push_back(id);
        return ids;
    }
};

TEST_F(PageLayout, ThePagesKeepTheirControlsApart)
{
    // The version text sits at the window's foot, left of the page.
    ExpectApart(Range(55, 58), "home", CRect(1, 50, 1279, 719));
    ExpectApart(Range(59, 69), "custom keys");
    ExpectApart(Range(196, 234), "macros");
    ExpectApart(Range(235, 243), "settings");
}

TEST_F(PageLayout, EachLightModeShowsItsControlsApart)
{
    // The controls each capability bit shows, beside the mode list and the keyboard.
    const std::vector<unsigned> byBit[12] = {
        {74, 75},
        {76, 77},
        {78, 79, 80},
        {78, 81, 82},
        {105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123, 124, 125},
        {103, 104},
        {83, 84, 85, 86, 87, 88, 89, 90, 91},
        {92, 93, 94, 95, 96, 97, 98, 99, 100},
        {101, 102, 103, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122, 123,
         124, 125},
        Range(126, 133),
        Range(134, 147),
        Range(148, 195),
    };
    const auto modes = dialog->Core().GetLayout().Snapshot().light_modes;
    ASSERT_FALSE(modes.empty());
    for (const LightModeEntry& mode : modes) {
        std::vector<unsigned> shown = {71, 72};
        for (int bit = 0; bit < 12; ++bit) {
            if (mode.attribute & (1 << bit)) {
                for (unsigned id : byBit[bit]) {
                    if (std::find(shown.begin(), shown.end(), id) == shown.end())
                        shown.push_back(id);
                }
            }
        }
        ExpectApart(shown, "light mode " + std::to_string(mode.mode));
    }
}

} // namespace
} // namespace corvane::test
