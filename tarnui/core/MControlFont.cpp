/*
 * Text-and-image control: a title, font settings, a text brush and an image cut into equal frames
 * side by side. Images come from the manager's image table, and the control keeps only a raw
 * pointer to the image that an entry there owns. A GDI font is built on first request and dropped
 * when the title changes or the control is destroyed. Setters that change what is shown repaint
 * through the parent when the control is visible.
 */
#include "tarnui/core/MControlFont.h"

#include "tarnui/core/Manager.h"
#include "tarnui/core/PaintManager.h"

#include <algorithm>
#include <cwchar>

namespace TarnUI {

using namespace tarn;

MControlFont::MControlFont(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible, int enabled)
    : MControl(parent, id, rect, visible, enabled),
      m_title(text),
      m_fontName(Manager::GetFontName()),
      m_fontSize(Manager::GetFontWidth()),
      m_textBrush(std::make_unique<gp::SolidBrush>(m_textColor))
{
}

MControlFont::~MControlFont()
{
    ClearGDIFont();
}

// Neither repaints nor drops the built GDI font.
void MControlFont::SetTextFont(CString family)
{
    m_fontName = family;
}

void MControlFont::SetTextColor(gp::Color color)
{
    m_textColor = color;
    // The brush is rebuilt so drawing uses the new colour.
    m_textBrush = std::make_unique<gp::SolidBrush>(color);
}

int MControlFont::SetImage(unsigned resourceId, CString resourceType, int frames)
{
    if (!m_manager)
        return 0;
    return UseImage(m_manager->AddImgResInfo(resourceId, resourceType, frames, 1));
}

// The path is kept only when the manager returned an entry; without a manager the result is 0.
int MControlFont::SetImage(const wchar_t* file, int frames)
{
    if (!m_manager)
        return 0;
    ImgResInfo* info = m_manager->AddImgResInfo(file, frames);
    if (info)
        m_imagePath = file;
    return UseImage(info);
}

int MControlFont::UseImage(const ImgResInfo* info)
{
    if (!info)
        return 0;
    m_frameCount = info->frameCount;
    // The pointer stays valid only while the manager's entry keeps its image.
    m_image = info->image.get();
    m_frameWidth = info->frameWidth;
    m_frameHeight = info->height;
    RepaintIfVisible();
    return 1;
}

void MControlFont::SetControlTitle(const wchar_t* title)
{
    m_title = title;
}

CString MControlFont::GetControlTitle()
{
    return m_title;
}

void MControlFont::SetTitle(const wchar_t* title)
{
    // Dropping the GDI font makes the next GetGDIFont build a new one.
    ClearGDIFont();
    SetControlTitle(title);
    RepaintIfVisible();
}

void MControlFont::SetAlignment(unsigned h)
{
    // An unchanged value causes no repaint.
    if (h == m_hAlign)
        return;
    m_hAlign = h;
    RepaintIfVisible();
}

void MControlFont::SetVAlignment(unsigned v)
{
    if (v == m_vAlign)
        return;
    m_vAlign = v;
    RepaintIfVisible();
}

void MControlFont::SetAlignment(unsigned h, unsigned v)
{
    if (h == m_hAlign && v == m_vAlign)
        return;
    m_hAlign = h;
    m_vAlign = v;
    RepaintIfVisible();
}

// Neither repaints nor drops an already built GDI font.
void MControlFont::SetFont(const wchar_t* family, int size, int style)
{
    m_fontName = family;
    m_fontSize = size;
    m_fontStyle = style;
}

const gp::FontFamily* MControlFont::GetFontFamily(const wchar_t* family)
{
    // The lookup result, null without a manager, is stored as well as returned.
    m_fontFamily = m_manager ? m_manager->FindTempFont(family) : nullptr;
    return m_fontFamily;
}

// Built once from the default GUI font. Its face comes from the Manager's global font name, not
// m_fontName, cut to LF_FACESIZE - 1 characters after zero-filling, so it stays terminated. A
// negative height asks for that character height, and bold adds FW_BOLD to the stock weight.
HFONT MControlFont::GetGDIFont()
{
    if (m_gdiFont)
        return m_gdiFont;
    LOGFONTW lf;
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    const CString family = Manager::GetFontName();
    std::wmemset(lf.lfFaceName, 0, LF_FACESIZE);
    std::wcsncpy(lf.lfFaceName, family.GetString(), LF_FACESIZE - 1);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = -m_fontSize;
    if (m_fontStyle & gp::FontStyleBold)
        lf.lfWeight += FW_BOLD;
    lf.lfItalic = (m_fontStyle & gp::FontStyleItalic) ? 1 : 0;
    lf.lfUnderline = (m_fontStyle & gp::FontStyleUnderline) ? 1 : 0;
    m_gdiFont = CreateFontIndirectW(&lf);
    return m_gdiFont;
}

void MControlFont::ClearGDIFont()
{
    if (m_gdiFont)
        DeleteObject(m_gdiFont);
    m_gdiFont = nullptr;
}

CRect MControlFont::FrameRect(int index) const
{
    if (!m_image)
        return {};
    // Frames are equal columns across the image's full width: width 20 with 2 frames puts frame 1
    // at 10..20. A frame count below 1 counts as one frame.
    const int frames = std::max(m_frameCount, 1);
    const int width = static_cast<int>(m_image->GetWidth());
    const int left = index * width / frames;
    return CRect(left, 0, left + width / frames, static_cast<int>(m_image->GetHeight()));
}

void MControlFont::RepaintIfVisible()
{
    if (m_visible && m_parent)
        m_parent->OnControlUpdate(m_rect, 1, this);
}

} // namespace TarnUI
