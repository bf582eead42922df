/*
 * Implements a list box of text rows, each carrying an image index and a long data value, held as
 * owned items in m_items under m_itemLock. Item methods change the vector under the lock and start
 * a repaint or a row-layout update only after releasing it. DrawRows paints the visible rows with
 * hover and selection fills, an optional row picture of up to two looks and, for the row being
 * renamed, an edit frame in place of the text. Mouse handlers turn the hovered row into the
 * selection and report it through messages 1, 2 and 5, and ShowEdit opens an in-place editor over
 * the selected row.
 */
#include "tarnui/controls/DListBox.h"

#include "TextLine.h"

#include "tarnui/controls/CEditWindow.h"
#include "tarnui/core/MRender.h"
#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"
#include "tarnui/platform/WinUser.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {

// A skin picture split into `frames` columns; false when it cannot be read.
bool LoadStrip(const wchar_t* file, int frames, std::unique_ptr<gp::Image>& image, int& frameWidth, int& frameHeight)
{
    // A null or empty name fails without touching the disk, and on any failure the outputs keep
    // their old values.
    auto loaded = file && *file ? MRender::LoadImageFromFile(Manager::GetSkinFolder() + file) : nullptr;
    if (!loaded)
        return false;
    image = std::move(loaded);
    // Frames below one count as one, so a 64-pixel-wide picture with 4 frames gives 16-pixel
    // frames and 0 frames cannot divide by zero.
    frameWidth = static_cast<int>(image->GetWidth()) / std::max(frames, 1);
    frameHeight = static_cast<int>(image->GetHeight());
    return true;
}

} // namespace

DListBox::DListBox(MObject* parent, unsigned id, CRect rect, int visible)
    : RowListOf(parent, id, rect, visible, 32)
{
}

// Index -1 appends; any other index must name an existing row and the item goes before it, so an
// empty list accepts only -1. The return is the row count before insertion, which is the new row's
// index when appending, and -1 on a bad index.
int DListBox::InsertString(int index, const CString& text, int image, long data)
{
    int count = 0;
    {
        std::lock_guard lock(m_itemLock);
        const int n = static_cast<int>(m_items.size());
        if (index < -1 || index >= n)
            return -1;
        auto item = std::make_unique<ListItem>(ListItem{text, image, data});
        m_items.insert(index == -1 ? m_items.end() : m_items.begin() + index, std::move(item));
        count = n + 1;
    }
    // Runs after the lock is released, so the layout update it starts never happens while the item
    // lock is held.
    AfterRowsChanged(true);
    return count - 1;
}

int DListBox::SetItemData(int index, long data)
{
    std::lock_guard lock(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return 0;
    m_items[static_cast<size_t>(index)]->data = data;
    return 1;
}

// An out-of-range index yields 0, the same value as a stored 0.
long DListBox::GetItemData(int index)
{
    std::lock_guard lock(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return 0;
    return m_items[static_cast<size_t>(index)]->data;
}

int DListBox::ModifyItemString(int index, const CString& text)
{
    {
        std::lock_guard lock(m_itemLock);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return 0;
        m_items[static_cast<size_t>(index)]->text = text;
    }
    // The repaint starts only after a successful change and outside the lock.
    UpdateControl(1);
    return 1;
}

CString DListBox::GetItemText(int index)
{
    std::lock_guard lock(m_itemLock);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return {};
    return m_items[static_cast<size_t>(index)]->text;
}

// Linear scan returning the first row whose text matches exactly, or -1.
int DListBox::FindString(const CString& text)
{
    std::lock_guard lock(m_itemLock);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->text == text)
            return static_cast<int>(i);
    }
    return -1;
}

// Same first-match scan on the data value, so duplicates resolve to the lowest index.
int DListBox::FindItemData(long data)
{
    std::lock_guard lock(m_itemLock);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->data == data)
            return static_cast<int>(i);
    }
    return -1;
}

// Selects the first row holding data and returns its index; on a miss the selection is left alone
// and -1 is returned.
int DListBox::SetCurData(long data)
{
    const int index = FindItemData(data);
    if (index >= 0)
        SetCurSel(index);
    return index;
}

long DListBox::GetCurData()
{
    // m_selection is read outside the lock, and with no selection the result is 0.
    return m_selection >= 0 ? GetItemData(m_selection) : 0;
}

int DListBox::SetImage(const wchar_t* file, int frames)
{
    if (!LoadStrip(file, frames, m_rowImage, m_rowFrameWidth, m_rowFrameHeight))
        return 0;
    // The frame count is stored clamped to at least one, matching the width division in LoadStrip;
    // a failed load keeps the previous picture.
    m_rowFrames = std::max(frames, 1);
    UpdateControl(1);
    return 1;
}

int DListBox::SetEditImage(const wchar_t* file, int)
{
    // The edit frame picture is always cut into four columns, whatever the second argument is.
    return LoadStrip(file, 4, m_editImage, m_editFrameWidth, m_editFrameHeight) ? 1 : 0;
}

// Paints rows first through last inclusive; the caller must pass rows that exist in m_items.
void DListBox::DrawRows(gp::Graphics& g, int first, int last, int width)
{
    const int h = m_itemHeight;
    // A row counts as being renamed only while the editor is actually editing and m_editIndex
    // names that row.
    const bool editing = m_edit && m_edit->IsEditing();
    gp::SolidBrush hover(m_hoverColor);
    gp::SolidBrush selected(m_selectColor);
    for (int i = first; i <= last; ++i) {
        const int top = Top(i);
        const ListItem& item = *m_items[static_cast<size_t>(i)];
        const bool renaming = editing && i == m_editIndex;
        if (!renaming) {
            // Hover wins over selection, and a row being renamed gets neither fill.
            if (i == m_hover)
                g.FillRectangle(&hover, gp::Rect{1, top, width - 1, h});
            else if (i == m_selection)
                g.FillRectangle(&selected, gp::Rect{1, top, width - 1, h});
        }
        if (m_rowImage) {
            // The selected row uses the second frame when the strip has one; with m_rowFrames of
            // 1, min(1, 0) keeps frame 0.
            const int frame = i == m_selection ? std::min(1, m_rowFrames - 1) : 0;
            // The picture is centred in the left gutter of width m_textOffset: with an offset of
            // 32 and a 16-pixel frame it sits at x 8.
            g.DrawImage(m_rowImage.get(),
                        gp::Rect{(m_textOffset - m_rowFrameWidth) / 2, top + (h - m_rowFrameHeight) / 2,
                                 m_rowFrameWidth, m_rowFrameHeight},
                        frame * m_rowFrameWidth, 0, m_rowFrameWidth, m_rowFrameHeight, gp::UnitPixel);
        }
        // The renamed row draws the edit frame from the picture's second column and skips its
        // text, which the editor shows instead.
        if (renaming) {
            if (m_editImage)
                MRender::DrawImageFrame(g, m_editImage.get(), CRect(m_textOffset - 3, top, width - 6, top + h),
                                        m_editFrameWidth, 0, m_editFrameWidth, m_editFrameHeight, 6);
            continue;
        }
        DrawTextLine(g, *this, item.text.GetString(), CRect(m_textOffset, top, width, top + h), m_textColor,
                     gp::StringAlignmentNear, gp::TextRenderingHintClearTypeGridFit);
    }
}

// Hit-tests through TrackHover, selects the hovered row, reports it with message 1 and closes any
// open editor; a click on empty space inside the control still repaints and is consumed.
int DListBox::OnControlLButtonDown(unsigned, CPoint point)
{
    if (!m_enabled || !m_rect.PtInRect(point))
        return 0;
    TrackHover(point);
    if (m_hover >= 0) {
        m_selection = m_hover;
        SendMessageW(1, static_cast<WPARAM>(m_selection), 0);
        HideEdit(0);
    }
    UpdateControl(1);
    return 1;
}

int DListBox::OnControlLButtonUp(unsigned, CPoint point)
{
    // Selects the hovered row again and sends message 2; a release outside the control or off
    // every row is not handled.
    if (!m_enabled || !m_rect.PtInRect(point) || m_hover < 0)
        return 0;
    m_selection = m_hover;
    SendMessageW(2, static_cast<WPARAM>(m_selection), 0);
    return 1;
}

// Double clicks are not handled here.
int DListBox::OnControlLButtonDblClk(unsigned, CPoint)
{
    return 0;
}

int DListBox::OnControlRButtonUp(unsigned, CPoint point)
{
    if (!m_enabled)
        return 0;
    // The selection always takes m_hover, so a right click off every row leaves it negative;
    // message 5 goes out only for a release inside the control, and a repaint only when the
    // selection moved.
    const int before = m_selection;
    m_selection = m_hover;
    if (m_rect.PtInRect(point))
        SendMessageW(5, static_cast<WPARAM>(m_selection), 0);
    if (m_selection != before)
        UpdateControl(1);
    return 1;
}

CRect DListBox::EditRect(CRect row) const
{
    // Places the editor box vertically by the font width s, with tuned offsets for 8, 14 and 16.
    // For s = 14 in a 32-pixel row the top moves down (32 - 14 - 6) / 2 - 1 = 5 and the box is 20
    // tall. The left edge skips the text offset, twice when an image list is set, and the right
    // edge stops 10 pixels short of the row.
    const int s = GetFontWidth();
    const int h = row.Height();
    int top = row.top;
    int height = s + 6;
    switch (s) {
    case 8:
        top += (h - s - 4) / 2;
        height = s + 4;
        break;
    case 14:
        top += (h - s - 6) / 2 - 1;
        break;
    case 16:
        top += (h - s - 8) / 2 - 1;
        height = s + 8;
        break;
    default:
        top += (h - s - 6) / 2;
        break;
    }
    int left = row.left + m_textOffset;
    if (m_imageList)
        left += m_textOffset;
    return {left, top, row.right - 10, top + height};
}

void DListBox::ShowEdit()
{
    // Needs editing allowed, the control enabled and a selection that names an existing row.
    if (!m_editEnabled || !m_enabled || m_selection < 0 || m_selection >= GetItemCount())
        return;
    // m_editIndex is set before opening so the repaint sees the renamed row, and is reset to -1
    // when the box cannot be opened.
    m_editIndex = m_selection;
    if (!OpenEditBox(EditRect(RowRectNow(m_editIndex)), GetItemText(m_editIndex), 10, 0))
        m_editIndex = -1;
    UpdateControl(1);
}

void DListBox::ShowEdit(int index)
{
    // Opens the editor only when SetCurSel accepts the index and the index is not negative.
    if (SetCurSel(index) && index >= 0)
        ShowEdit();
}

bool DListBox::StoreEdit(int index, const CString& text)
{
    // Stores new text for the row; false means the text already matched and nothing changed.
    if (At(index)->text == text)
        return false;
    At(index)->text = text;
    return true;
}

} // namespace TarnUI
