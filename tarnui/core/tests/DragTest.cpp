#include "CoreFixture.h"

#include "tarnui/platform/DragDrop.h"

namespace TarnUI::test {
namespace {

// A drag-source box whose drag picture is itself over the window.
class Source : public Box {
public:
    using Box::Box;
    HBITMAP GetControlDropBitmap() override { return m_manager->GenerateBitmap(this, m_rect); }
};

// Records what passes over it and what is dropped on it.
struct Target : DropTarget {
    DWORD DragOver(const DragData&, POINT, DWORD) override
    {
        ++overs;
        return DROPEFFECT_COPY;
    }
    void DragLeave() override { ++leaves; }
    DWORD Drop(const DragData& data, POINT at, DWORD allowed) override
    {
        dropped = at;
        pictureSize = SIZE();
        BITMAP info;
        if (data.picture && GetObjectW(data.picture, sizeof(info), &info))
            pictureSize = SIZE(info.bmWidth, info.bmHeight);
        offered = allowed;
        return answer;
    }
    int overs = 0;
    int leaves = 0;
    POINT dropped{-1, -1};
    SIZE pictureSize;
    DWORD offered = 0;
    DWORD answer = DROPEFFECT_COPY;
};

class DragTest : public CoreFixture {
protected:
    Source* AddSource()
    {
        auto* s = new Source(&owner, 5, CRect(20, 20, 60, 50));
        s->SetManager(&manager);
        s->SetDragDrop(1);
        manager.AddControl(1, s);
        return s;
    }
    // A press on the source, a small move that starts the drag, then `then` inside it.
    void Drag(std::function<void()> then)
    {
        Move(30, 30);
        host.Schedule(5, [this] { host.MoveMouse(POINT(100 + 31, 100 + 31)); });
        host.Schedule(10, [this] { host.MoveMouse(POINT(100 + 150, 100 + 120)); });
        host.Schedule(15, std::move(then));
        host.Press();
        host.Advance(20); // the drag's own loop waits for the scheduled input
        host.PumpUntilIdle();
    }
};

TEST_F(DragTest, AControlsPictureIsDroppedOnTheWindowUnderThePointer)
{
    Open();
    AddSource();
    Target target;
    ASSERT_TRUE(RegisterDragDrop(hwnd, &target));
    EXPECT_FALSE(RegisterDragDrop(hwnd, &target)) << "one target per window";
    Drag([this] { host.Release(); });
    EXPECT_GT(target.overs, 0);
    EXPECT_EQ(target.dropped, POINT(250, 220));
    EXPECT_EQ(target.pictureSize, SIZE(40, 30));
    EXPECT_EQ(target.offered, DROPEFFECT_COPY | DROPEFFECT_MOVE);
    // The gesture is over: a later move does not drag again.
    const POINT before = target.dropped;
    Move(200, 200);
    EXPECT_EQ(target.dropped, before);
    EXPECT_TRUE(RevokeDragDrop(hwnd));
}

TEST_F(DragTest, EscapeOrARefusalEndsTheDragWithoutADrop)
{
    Open();
    AddSource();
    Target target;
    ASSERT_TRUE(RegisterDragDrop(hwnd, &target));
    Drag([this] { host.KeyDown(VK_ESCAPE); });
    EXPECT_EQ(target.dropped, POINT(-1, -1));
    EXPECT_EQ(target.leaves, 1);
    host.Release();
    host.PumpUntilIdle();

    target.answer = DROPEFFECT_NONE;
    DWORD effect = 99;
    host.Press();
    host.PumpUntilIdle();
    host.Schedule(5, [this] { host.Release(); });
    EXPECT_EQ(DoDragDrop(DragData{}, DROPEFFECT_COPY, &effect), DRAGDROP_S_CANCEL);
    EXPECT_EQ(effect, DROPEFFECT_NONE);
    RevokeDragDrop(hwnd);
}

} // namespace
} // namespace TarnUI::test
