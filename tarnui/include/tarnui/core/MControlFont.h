#pragma once

#include "tarnui/core/MControl.h"
#include "tarnui/platform/gdiplus/Gdiplus.h"

#include <memory>

namespace TarnUI {

struct ImgResInfo;

// A control with a title, a font, a text colour and a skin picture split into state frames.
class TARN_API MControlFont : public MControl {
public:
    MControlFont(MObject* parent, unsigned id, CRect rect, const wchar_t* text, int visible = 1, int enabled = 1);
    ~MControlFont() override;

    virtual void SetTextFont(CString family);
    virtual void SetTextColor(tarn::gp::Color color);
    // The picture of a program-module resource, split into `frames` frames.
    virtual int SetImage(unsigned resourceId, CString resourceType, int frames);
    // A picture from the skin folder, split into `frames` frames.
    virtual int SetImage(const wchar_t* file, int frames);
    virtual void SetControlTitle(const wchar_t* title);
    virtual CString GetControlTitle();

    void SetTitle(const wchar_t* title);
    CString GetTitle() { return GetControlTitle(); }
    void SetAlignment(unsigned h);
    void SetVAlignment(unsigned v);
    void SetAlignment(unsigned h, unsigned v);
    void GetAlignment(unsigned& h, unsigned& v) const { h = m_hAlign; v = m_vAlign; }
    void SetFont(const wchar_t* family, int size, int style);
    CString GetTextFont() const { return m_fontName; }
    int GetFontWidth() const { return m_fontSize; }
    void SetFontWidth(int size) { m_fontSize = size; }
    int GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(int style) { m_fontStyle = style; }
    tarn::gp::Color GetTextColor() const { return m_textColor; }
    const tarn::gp::SolidBrush* GetTextBrush() const { return m_textBrush.get(); }
    void SetTextRenderingHint(int hint) { m_renderingHint = hint; }
    int GetTextRenderingHint() const { return m_renderingHint; }
    // The library's default family (the argument is not consulted); null when it is missing.
    const tarn::gp::FontFamily* GetFontFamily(const wchar_t* family = nullptr);
    tarn::HFONT GetGDIFont();
    void ClearGDIFont();
    CSize GetImageSize() const { return {m_frameWidth, m_frameHeight}; }
    void SetImageCount(int frames) { m_frameCount = frames; }
    int GetImageCount() const { return m_frameCount; }
    CString GetImagePath() const { return m_imagePath; }
    tarn::gp::Image* GetImage() const { return m_image; }
    // The source rectangle of frame `index` of the control's picture.
    CRect FrameRect(int index) const;

protected:
    void RepaintIfVisible();
    // Takes a cached picture as the control's; 0 for none.
    int UseImage(const ImgResInfo* info);

    CString m_title;
    CString m_fontName;
    CString m_imagePath;
    int m_fontSize;
    tarn::gp::Color m_textColor{0xFFFFFFFF};
    std::unique_ptr<tarn::gp::SolidBrush> m_textBrush;
    int m_fontStyle = 0;
    const tarn::gp::FontFamily* m_fontFamily = nullptr;
    unsigned m_hAlign = 0;
    unsigned m_vAlign = 4;
    int m_renderingHint = 5;
    tarn::HFONT m_gdiFont = nullptr;
    tarn::gp::Image* m_image = nullptr;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    int m_frameCount = 4;
};

} // namespace TarnUI
