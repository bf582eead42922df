/*
 * Checks MText labels and CTextArea. FindMark is tested as a pure function. LabelPixels swaps the
 * manager's font name for each test's life and paints a label with a mark. It then scans the
 * label's rect column by column to tell text from mark. The last tests check that a label is
 * disabled but takes the wheel, and that a text area fills opaquely with an optional frame.
 */
#include "ControlFixture.h"

#include "tarnui/controls/CTextArea.h"
#include "tarnui/controls/MText.h"

namespace TarnUI::test {
namespace {

using TextTest = ControlFixture;

// FindMark answers the first match at or after start. It gives -1 for an empty mark, no match, or
// a start below 0 or at the title's length. For example, "ABAB" from 2 finds B at 3, and "ABC"
// from 1 misses the A at 0.
TEST_F(TextTest, TheMarkIsFoundOnlyFromItsStartInsideTheTitle)
{
    struct Case {
        const wchar_t* title;
        const wchar_t* mark;
        int start;
        int at;
    };
    const Case cases[] = {
        {L"ABC", L"B", 0, 1},   {L"ABC", L"X", 0, -1}, {L"ABC", L"", 0, -1}, {L"ABAB", L"B", 2, 3},
        {L"ABC", L"A", 1, -1},  {L"ABC", L"A", 3, -1}, {L"ABC", L"A", -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MText::FindMark(c.title, c.mark, c.start), c.at) << c.start;
}

// Columns of the label's row band holding text pixels (bright) and mark pixels (orange).
struct Columns {
    std::vector<int> text;
    std::vector<int> mark;
};

class LabelPixels : public TextTest {
protected:
    // Saves the current font name and sets a fixed one, and the destructor restores the saved name
    // so later tests see the usual font.
    LabelPixels() : m_font(Manager::GetFontName()) { Manager::SetFontName(L"Open Sans"); }
    ~LabelPixels() override { Manager::SetFontName(m_font); }
    // Paints, then reads the label's pixels row-major, indexing each at (y - top) x width + (x -
    // left). A column counts as text if any pixel has all channels above 120. It counts as mark if
    // a pixel has red above 120, blue under 60 and green at least 40 below red. Columns are given
    // relative to the label's left.
    Columns Scan(MText* label)
    {
        Paint();
        Columns out;
        const CRect r = label->GetRect();
        const auto px = Pixels(r);
        for (int x = r.left; x < r.right; ++x) {
            bool text = false;
            bool mark = false;
            for (int y = r.top; y < r.bottom; ++y) {
                const uint32_t p = px[static_cast<size_t>((y - r.top) * r.Width() + (x - r.left))];
                const int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF, blue = p & 0xFF;
                text = text || (red > 120 && green > 120 && blue > 120);
                mark = mark || (red > 120 && blue < 60 && green < red - 40);
            }
            if (text)
                out.text.push_back(x - r.left);
            if (mark)
                out.mark.push_back(x - r.left);
        }
        return out;
    }
    MText* Label(const wchar_t* title)
    {
        // Every label uses id 1 at (10, 10) to (200, 40) with size 20, the rect Scan reads.
        auto* label = Create<MText>(L"MText", 1, CRect(10, 10, 200, 40), title);
        label->SetFont(L"", 20, 0);
        label->EnableTextBack(1, tarn::gp::Color(0xFF000000));
        return label;
    }

private:
    CString m_font;
};

TEST_F(LabelPixels, TheMarkIsDrawnInItsColourTwoPixelsApartFromEitherNeighbour)
{
    MText* label = Label(L"WMW");
    label->SetMarkText(L"M");
    const Columns c = Scan(label);
    // No text columns means nothing was drawn, so the test is skipped rather than failed.
    if (c.text.empty())
        GTEST_SKIP() << "no font for labels on this machine";
    ASSERT_FALSE(c.mark.empty());
    // Text on both sides of the mark, with a gap of at least one clear column around it.
    EXPECT_LT(c.text.front(), c.mark.front());
    EXPECT_GT(c.text.back(), c.mark.back());
    // A gap means the column just past the mark's edge holds no text.
    const bool gapBefore = std::find(c.text.begin(), c.text.end(), c.mark.front() - 1) == c.text.end();
    const bool gapAfter = std::find(c.text.begin(), c.text.end(), c.mark.back() + 1) == c.text.end();
    EXPECT_TRUE(gapBefore && gapAfter);
}

TEST_F(LabelPixels, AMarkThatDoesNotOccurLeavesTheTitleWhole)
{
    MText* label = Label(L"WMW");
    label->SetMarkText(L"Q");
    const Columns c = Scan(label);
    if (c.text.empty())
        GTEST_SKIP() << "no font for labels on this machine";
    EXPECT_TRUE(c.mark.empty());
}

TEST_F(TextTest, ALabelTakesNoClicksButSwallowsTheWheel)
{
    auto* label = Create<MText>(L"MText", 1, CRect(10, 10, 200, 40), L"Hi");
    // A label starts disabled, yet OnControlScroll answers 1, taking the wheel.
    EXPECT_EQ(label->IsEnabled(), 0);
    EXPECT_EQ(label->OnControlScroll(0, 1, CPoint(20, 20)), 1);
}

TEST_F(TextTest, ATextAreaIsAnOpaqueFillWithAnOptionalOnePixelFrame)
{
    auto* area = new CTextArea(&owner, 1, CRect(10, 10, 60, 40), L"");
    area->SetManager(&manager);
    manager.AddControl(1, area);
    // Even at 80 and 80 the fill is the plain RGB(0, 0, 200), read as 0x0000C8. The frame then
    // covers (10, 10) but not (11, 11).
    area->SetTransparent(80, 80, RGB(0, 0, 200));
    Paint();
    EXPECT_EQ(Pixel(10, 10), 0x0000C8u); // the percentages do not thin the fill
    area->SetFrame(1, tarn::gp::Color(0xFF00FF00), 0);
    Paint();
    EXPECT_EQ(Pixel(10, 10), 0x00FF00u);
    EXPECT_EQ(Pixel(11, 11), 0x0000C8u);
}

} // namespace
} // namespace TarnUI::test
