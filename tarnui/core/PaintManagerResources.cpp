// The picture and font caches of a window.
#include "tarnui/core/PaintManager.h"

#include "tarnui/core/Manager.h"
#include "tarnui/core/MRender.h"
#include "tarnui/platform/Resources.h"
#include "tarnui/platform/gdiplus/PrivateFontCollection.h"

#include <algorithm>

namespace TarnUI {

using namespace tarn;

namespace {

std::unique_ptr<ImgResInfo> MakeInfo(std::unique_ptr<gp::Image> image, int frames)
{
    // A failed load yields no entry, so callers cache nothing and the load is tried again on the
    // next request.
    if (!image)
        return nullptr;
    auto info = std::make_unique<ImgResInfo>();
    // The width is split evenly among the frames, and a frame count of 0 or less counts as 1: a
    // 300-pixel-wide image with 3 frames gives frameWidth 100, and with 0 frames gives 300.
    // Integer division drops any remainder, so 301 pixels over 3 frames also gives 100.
    info->frameCount = std::max(frames, 1);
    info->frameWidth = static_cast<int>(image->GetWidth()) / info->frameCount;
    info->height = static_cast<int>(image->GetHeight());
    info->image = std::move(image);
    return info;
}

// The bytes of a "ttf" resource of the library's own module.
bool LibraryFont(unsigned id, const void** data, DWORD* size)
{
    // Only the library's own module is searched, under the resource type "ttf". It fails when the
    // resource is missing, cannot be locked or is empty; the bytes stay in the module's resource
    // memory and are not copied or freed here.
    HINSTANCE module = TarnUIInstance();
    HRSRC res = FindResourceW(module, MAKEINTRESOURCEW(id), L"ttf");
    if (!res)
        return false;
    *data = LockResource(LoadResource(module, res));
    *size = SizeofResource(module, res);
    return *data && *size;
}

} // namespace

// Images are cached by the name exactly as passed, while the load itself prefixes the skin folder.
// frames matters only on the first load of a name; later calls return that first entry whatever
// frames they give. The returned pointer belongs to the map and stays valid until ClearImgResInfo.
ImgResInfo* PaintManager::AddImgResInfo(const wchar_t* file, int frames)
{
    if (!file || !*file)
        return nullptr;
    std::lock_guard lock(m_imageLock);
    auto found = m_fileImages.find(file);
    if (found != m_fileImages.end())
        return found->second.get();
    auto info = MakeInfo(MRender::LoadImageFromFile(Manager::GetSkinFolder() + file), frames);
    if (!info)
        return nullptr;
    info->name = file;
    return (m_fileImages[file] = std::move(info)).get();
}

ImgResInfo* PaintManager::AddImgResInfo(unsigned id, const CString& type, int frames, int fromProgram)
{
    std::lock_guard lock(m_imageLock);
    // Program and library resources have separate caches, so the same id in both modules gives two
    // different entries.
    auto& cache = fromProgram ? m_programImages : m_libraryImages;
    auto found = cache.find(id);
    if (found != cache.end())
        return found->second.get();
    HINSTANCE module = fromProgram ? Manager::GetInstance() : TarnUIInstance();
    auto info = MakeInfo(MRender::LoadImageFromIDResource(id, type, module), frames);
    if (!info)
        return nullptr;
    info->resourceId = id;
    return (cache[id] = std::move(info)).get();
}

// Every ImgResInfo pointer handed out earlier is destroyed here.
void PaintManager::ClearImgResInfo()
{
    std::lock_guard lock(m_imageLock);
    m_fileImages.clear();
    m_programImages.clear();
    m_libraryImages.clear();
}

const gp::FontFamily* PaintManager::AddTempFont(const wchar_t* family, const wchar_t* file)
{
    if (!family || !file)
        return nullptr;
    // Each call builds a new private collection, even for a family name that is already cached.
    auto collection = std::make_unique<gp::PrivateFontCollection>();
    if (collection->AddFontFile(file) != gp::Ok)
        return nullptr;
    return CacheFirstFamily(family, std::move(collection));
}

const gp::FontFamily* PaintManager::AddTempFont(const wchar_t* family, unsigned resourceId)
{
    const void* data = nullptr;
    DWORD size = 0;
    if (!family || !LibraryFont(resourceId, &data, &size))
        return nullptr;
    auto collection = std::make_unique<gp::PrivateFontCollection>();
    // The resource bytes are passed in place; LibraryFont reads only the library's own module.
    if (collection->AddMemoryFont(data, static_cast<gp::INT>(size)) != gp::Ok)
        return nullptr;
    return CacheFirstFamily(family, std::move(collection));
}

const gp::FontFamily* PaintManager::CacheFirstFamily(const wchar_t* family,
                                                     std::unique_ptr<gp::PrivateFontCollection> collection)
{
    // Only the first family of the collection is kept. The collection is moved into the same entry
    // as the family, so both live and die together.
    if (collection->GetFamilyCount() < 1)
        return nullptr;
    gp::FontFamily first;
    gp::INT found = 0;
    collection->GetFamilies(1, &first, &found);
    auto entry = std::make_unique<TempFont>();
    entry->family = std::make_unique<gp::FontFamily>(first);
    entry->collection = std::move(collection);
    // The lock covers only the map write; the font loading above runs outside it. Caching a family
    // name a second time replaces the earlier entry, and a pointer returned for it earlier then no
    // longer belongs to the cache.
    std::lock_guard lock(m_fontLock);
    return (m_tempFonts[family] = std::move(entry))->family.get();
}

int PaintManager::AddGDITempFont(unsigned resourceId)
{
    const void* data = nullptr;
    DWORD size = 0;
    if (!LibraryFont(resourceId, &data, &size))
        return 0;
    DWORD fonts = 0;
    // Fonts added from memory this way are private to the process; the handle is kept so
    // ClearTempFont can remove them.
    HANDLE handle = AddFontMemResourceEx(data, size, nullptr, &fonts);
    if (!handle)
        return 0;
    std::lock_guard lock(m_fontLock);
    m_gdiFonts.push_back(handle);
    return 1;
}

// Every control draws in the library's default family, whatever family it names; a family the
// system does not have is not replaced by another.
const gp::FontFamily* PaintManager::FindTempFont(const wchar_t*)
{
    // The cache is keyed by the default font name. A system family found by name is cached with no
    // collection; one that is not found is not cached, so it is looked up again on the next call.
    const CString name = Manager::GetFontName();
    std::lock_guard lock(m_fontLock);
    auto found = m_tempFonts.find(name.str());
    if (found != m_tempFonts.end())
        return found->second->family.get();
    auto family = gp::FontFamily::FromName(name.GetString());
    if (!family)
        return nullptr;
    auto entry = std::make_unique<TempFont>();
    entry->family = std::move(family);
    return (m_tempFonts[name.str()] = std::move(entry))->family.get();
}

// Destroys every cached family and its collection, and removes every GDI memory font added by
// AddGDITempFont.
void PaintManager::ClearTempFont()
{
    std::lock_guard lock(m_fontLock);
    m_tempFonts.clear();
    for (HANDLE h : m_gdiFonts)
        RemoveFontMemResourceEx(h);
    m_gdiFonts.clear();
}

HBITMAP PaintManager::GenerateBitmap(MControl* control, const CRect& rect)
{
    // The control is drawn over a copy of the current offscreen picture.
    return PictureOf(control, rect, nullptr);
}

HBITMAP PaintManager::GetDropBitmap(MControl* control, const CRect& rect, COLORREF back)
{
    // The control is drawn over the solid back colour instead of the offscreen picture.
    return PictureOf(control, rect, &back);
}

// The control draws in window coordinates, so it draws onto a window-sized scratch picture
// that is then cut to the rect.
HBITMAP PaintManager::PictureOf(MControl* control, const CRect& rect, const COLORREF* back)
{
    const CSize size = m_offscreen.Size();
    CRect cut;
    // The rect is clipped to the offscreen picture: (-10, -10, 50, 50) on a 400×300 picture gives
    // (0, 0, 50, 50). A rect wholly outside it, a null control or a missing offscreen DC gives
    // nullptr.
    if (!control || !m_offscreen.DC() || !cut.IntersectRect(rect, CRect(0, 0, size.cx, size.cy)))
        return nullptr;
    MemoryCanvas scratch;
    scratch.Create(m_offscreen.DC(), size.cx, size.cy, true);
    if (back)
        MRender::FillSolidRect(scratch.DC(), 0, 0, size.cx, size.cy, *back);
    else
        scratch.CopyFrom(m_offscreen, 0, 0, size.cx, size.cy, 0, 0);
    HDC dc = scratch.DC();
    // The clipped rect is given to the control as the area to draw.
    control->DrawControl(dc, cut);
    HDC out = CreateCompatibleDC(dc);
    // The caller owns the returned bitmap; it is never deleted here.
    HBITMAP picture = MRender::CreateARGB32Bitmap(out, cut.Width(), cut.Height(), nullptr);
    HGDIOBJ old = SelectObject(out, picture);
    ::tarn::BitBlt(out, 0, 0, cut.Width(), cut.Height(), dc, cut.left, cut.top, SRCCOPY);
    // The old object is selected back before DeleteDC so that the picture does not stay selected
    // into a deleted DC.
    SelectObject(out, old);
    DeleteDC(out);
    return picture;
}

} // namespace TarnUI
