/*
 * Checks how the manager loads skin pictures from the program folder, cuts them into equal-width
 * frames and caches one entry per file, plus picture lookups by resource id and font lookups. The
 * fixture builds a temporary program folder holding two blank pictures and points the manager at
 * it. Each test then calls Open() before making controls, and MakeLabel registers a control that
 * can ask for images and fonts.
 */
#include "CoreFixture.h"

#include "tarnui/core/Manager.h"
#include "testsupport/GoldenImage.h"
#include "testsupport/TempFolder.h"

#include <filesystem>

namespace TarnUI::test {
namespace {

namespace fs = std::filesystem;

// A font control that draws nothing, so only its image and font lookups are exercised.
class Label : public MControlFont {
public:
    using MControlFont::MControlFont;
    void DrawControl(HDC&, CRect) override {}
};

// A program folder of its own with a skin of a few blank pictures.
class ResourceTest : public CoreFixture {
protected:
    // The pictures are written in the constructor, so they are on disk before any test body calls
    // Open().
    ResourceTest()
    {
        fs::create_directories(folder / "skins/theme1/icon");
        Picture(folder / "skins/theme1/btn_apply.png", 320, 40);
        Picture(folder / "skins/theme1/icon/strip.png", 100, 10);
        Manager::SetProgramFolder(CString::FromUtf8(folder.string()));
    }
    // The program folder is set through a static call and outlives this fixture, so it is cleared
    // before the temporary folder goes away.
    ~ResourceTest() override { Manager::SetProgramFolder(L""); }
    // Writes a w-by-h PNG in which every pixel has the same value.
    static void Picture(const fs::path& path, int w, int h)
    {
        corvane::test::Picture p{w, h, std::vector<uint32_t>(static_cast<size_t>(w * h), 0xFF336699)};
        ASSERT_TRUE(corvane::test::WritePng(path.string(), p));
    }
    Label* MakeLabel()
    {
        // The label is given the manager before AddControl, because a label without one cannot
        // load images (see the unattached case below).
        auto* label = new Label(&owner, 1, CRect(0, 0, 50, 20), L"Apply");
        label->SetManager(&manager);
        manager.AddControl(1, label);
        return label;
    }

    corvane::test::TempFolder temp{"tarnui-core"};
    // Initialised from temp, which is declared above it; members are initialised in declaration
    // order.
    fs::path folder = temp.Path();
};

TEST_F(ResourceTest, PicturesSplitIntoFramesAndKeepTheirFirstFrameCount)
{
    Open();
    Label* label = MakeLabel();
    // 320 pixels over 4 frames gives frames 80 wide, so frame 2 starts at 2 × 80 = 160.
    ASSERT_EQ(label->SetImage(L"btn_apply.png", 4), 1);
    EXPECT_EQ(label->GetImageSize(), CSize(80, 40));
    EXPECT_EQ(label->FrameRect(2), CRect(160, 0, 240, 40));
    // The cached entry for this file is reused, so the request for 2 frames is ignored.
    ASSERT_EQ(label->SetImage(L"btn_apply.png", 2), 1);
    EXPECT_EQ(label->GetImageSize(), CSize(80, 40)); // the first load's 4 frames stay
    EXPECT_EQ(label->GetImageCount(), 4);

    // 100 / 3 rounds down to 33, so frame 2 runs from 66 to 99 and column 99 belongs to no frame.
    ASSERT_EQ(label->SetImage(L"icon/strip.png", 3), 1);
    EXPECT_EQ(label->GetImageSize(), CSize(33, 10)); // the last column is never shown
    EXPECT_EQ(label->FrameRect(2), CRect(66, 0, 99, 10));

    ImgResInfo* none = manager.AddImgResInfo(L"icon/strip2.png", 0);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(label->SetImage(L"missing.png", 4), 0);
    EXPECT_EQ(manager.AddImgResInfo(L"btn_apply.png", 0)->frameCount, 4);

    Label unattached(&owner, 2, CRect(), L"");
    // Without SetManager, the label has no skin to load from and answers 0.
    EXPECT_EQ(unattached.SetImage(L"btn_apply.png", 4), 0);
}

TEST_F(ResourceTest, FramesBelowOneCountAsOne)
{
    Open();
    ImgResInfo* info = manager.AddImgResInfo(L"icon/strip.png", 0);
    ASSERT_NE(info, nullptr);
    // A requested count of 0 is stored as 1, so the single frame spans the whole 100 pixels.
    EXPECT_EQ(info->frameCount, 1);
    EXPECT_EQ(info->frameWidth, 100);
}

TEST_F(ResourceTest, LibraryPicturesComeFromTheLibrarysOwnResources)
{
    Open();
    EXPECT_EQ(manager.GetScrollVID(), 102u);
    // With a last argument of 0, id 102 is found among the library's own resources.
    EXPECT_NE(manager.AddImgResInfo(102, L"PNG", 1, 0), nullptr);
    EXPECT_EQ(manager.AddImgResInfo(102, L"PNG", 1, 1), nullptr); // the program has set no module
}

TEST_F(ResourceTest, TheDefaultFamilyIsNeverSubstituted)
{
    const CString saved = Manager::GetFontName();
    // The name is static, so it is saved above and restored at the end for the other tests.
    Manager::SetFontName(L"No Such Family Anywhere");
    Open();
    Label* label = MakeLabel();
    EXPECT_EQ(label->GetFontFamily(L"Open Sans"), nullptr); // the control's own name is not consulted
    Manager::SetFontName(saved);
}

TEST_F(ResourceTest, TheFontBesideTheProgramIsCachedUnderTheDefaultName)
{
    const fs::path font = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";
    if (!fs::exists(font))
        GTEST_SKIP() << "needs " << font << " (Debian fonts-open-sans, scripts/setup.sh)";
    fs::create_directories(folder / "font");
    // The copy takes the file name the manager looks for in font/, yet the family it reports is
    // the one recorded inside the file.
    fs::copy_file(font, folder / "font/SourceHanSansCN-Regular.otf");
    Open();
    Label* label = MakeLabel();
    const gp::FontFamily* family = label->GetFontFamily();
    ASSERT_NE(family, nullptr);
    EXPECT_EQ(family->Name(), L"Open Sans");
    // Releases the cached font while the copied file still exists.
    manager.ClearTempFont();
}

} // namespace
} // namespace TarnUI::test
