/*
 * Converts one profile between the store and an XML document. Export writes a profile element
 * holding profileinfo, keyitems for Fn layer 0, and one macroinfo with its events for each macro a
 * key plays. Import reads that back in two passes. The first creates the macros not already stored
 * under the same name and id, and maps file ids to new ids. The second stores a new profile and
 * its assignments, rewriting macro references through that map.
 */
#include "profiles/ProfileFile.h"

#include "profiles/ProfileFileViews.h"
#include "profiles/ProfileList.h"
#include "store/ConfigStore.h"
#include "store/MacroItemsXml.h"
#include "store/TextLookup.h"
#include "tarnui/platform/Numbers.h"
#include "xml/XmlDocument.h"

#include <algorithm>
#include <map>

namespace corvane {

namespace {

// A key row with this macro_type plays the macro whose id is in macro_value.
constexpr int MacroType = 3;
constexpr int NoSelectionText = 151;
constexpr int NoSelectionCaption = 152;

// A result carrying only a status, with profile 0, an empty name and no macros.
ProfileFile::ImportResult WithStatus(ProfileFile::ImportStatus status)
{
    ProfileFile::ImportResult result;
    result.status = status;
    return result;
}

int ReadInt(const XmlDocument& doc, std::string_view name)
{
    return tarn::ReadDecimal(doc.GetAttrib(name).view());
}

// Each call adds an item as a sibling at the cursor's current level, so calling it in a loop lists
// the rows one after another.
void AddKeyItem(XmlDocument& doc, const KeyMacroRecord& r)
{
    doc.AddElem("item");
    doc.SetAttrib("fn_layer", r.fn_layer);
    doc.SetAttrib("key_code", r.key_code);
    doc.SetAttrib("layout_value", r.layout_value);
    doc.SetAttrib("layout_desc", r.layout_desc);
    doc.SetAttrib("macro_type", r.macro_type);
    doc.SetAttrib("macro_value", r.macro_value);
    doc.SetAttrib("macro_value2", r.macro_value2);
    doc.SetAttrib("macro_value3", r.macro_value3);
    doc.SetAttrib("macro_desc", r.macro_desc);
}

// Nests macroitems inside macroinfo, then steps out twice so the cursor is back at the level where
// the next macroinfo is added.
void AddMacroInfo(XmlDocument& doc, ConfigStore& store, int32_t macro)
{
    MacroRecord m;
    store.GetMacro(macro, m);
    doc.AddElem("macroinfo");
    doc.SetAttrib("name", m.name);
    doc.SetAttrib("macro_id", macro);
    doc.SetAttrib("times", m.play_times);
    doc.SetAttrib("type", m.delay_type);
    doc.SetAttrib("delaytime", m.delay_time);
    doc.IntoElem();
    doc.AddElem("macroitems");
    doc.IntoElem();
    std::vector<MacroEventRecord> events;
    store.GetMacroEvents(macro, events);
    AddMacroItems(doc, events);
    doc.OutOfElem();
    doc.OutOfElem();
}

// Runs with the cursor inside the profile element. Each created macro goes into map under its file
// id, so the key pass can point keys at the new id.
void ImportMacros(XmlDocument& doc, ConfigStore& store, ProfileFileViews* views, ProfileFile::ImportResult& result,
                  std::map<int32_t, int32_t>& map)
{
    std::vector<MacroRecord> existing;
    store.GetMacros(existing);
    while (doc.FindElem("macroinfo")) {
        const tarn::CString name = doc.GetAttrib("name");
        const int32_t fileId = ReadInt(doc, "macro_id");
        // A macro already stored with this name and id is reused. It gets no map entry, so keys
        // keep the file's id, which already names it.
        const bool same = std::any_of(existing.begin(), existing.end(),
                                      [&](const MacroRecord& m) { return m.name == name && m.macro_id == fileId; });
        if (same)
            continue;
        MacroRecord macro;
        macro.name = name;
        macro.play_times = ReadInt(doc, "times");
        macro.delay_type = ReadInt(doc, "type");
        macro.delay_time = ReadInt(doc, "delaytime");
        const int32_t created = store.AddMacroWithSettings(macro);
        map[fileId] = created;
        // Events without a stored macro would belong to nothing.
        if (created <= 0)
            continue;
        // Only macros the store created reach the result and the views.
        result.macros.emplace_back(fileId, created);
        if (views)
            views->AddMacroToList(name, created);
        // Steps into this macroinfo to find its macroitems, then back out so the next FindElem
        // continues with the following macroinfo.
        doc.IntoElem();
        if (doc.FindElem("macroitems")) {
            doc.IntoElem();
            store.AddMacroEvents(ReadMacroItems(doc, created));
            doc.OutOfElem();
        }
        doc.OutOfElem();
    }
}

} // namespace

// Holds references only, so the store, texts and views must outlive this object.
ProfileFile::ProfileFile(ConfigStore& store, TextLookup& texts, ProfileFileViews& views)
    : m_store(store), m_texts(texts), m_views(views)
{
}

namespace {

void BuildDocument(XmlDocument& doc, ConfigStore& store, int32_t profile, const tarn::CString& shownName)
{
    doc.SetDoc(ProfileFile::Declaration);
    doc.AddElem("profile");
    doc.IntoElem();
    doc.AddElem("profileinfo");
    doc.SetAttrib("name", shownName);
    doc.AddElem("keyitems");
    doc.IntoElem();
    std::vector<KeyMacroRecord> rows;
    // Only Fn layer 0 is read. The items are added inside keyitems, and the cursor then steps out
    // so the macroinfo elements become siblings of keyitems.
    store.GetLayerAssignments(profile, 0, rows);
    std::vector<int32_t> macros;
    for (const KeyMacroRecord& r : rows) {
        AddKeyItem(doc, r);
        // One entry per key that plays a macro, in row order, so a macro used by two keys is
        // written twice.
        if (r.macro_type == MacroType)
            macros.push_back(r.macro_value);
    }
    doc.OutOfElem();
    for (int32_t macro : macros)
        AddMacroInfo(doc, store, macro);
}

} // namespace

std::string ProfileFile::ExportText(ConfigStore& store, int32_t profile, const tarn::CString& shownName)
{
    XmlDocument doc;
    BuildDocument(doc, store, profile, shownName);
    return doc.ToText();
}

bool ProfileFile::Write(ConfigStore& store, int32_t profile, const tarn::CString& shownName,
                        const std::filesystem::path& path)
{
    XmlDocument doc;
    BuildDocument(doc, store, profile, shownName);
    return doc.Save(path);
}

// Cuts at the first dot. A name with no dot, such as "Gaming", gives an empty name, and ".xml"
// gives one too, since the dot is at 0.
tarn::CString ProfileFile::NameFromPath(const std::filesystem::path& path)
{
    const tarn::CString file = tarn::CString::FromUtf8(path.filename().string());
    const int dot = file.Find(L'.');
    return dot < 0 ? tarn::CString() : file.Left(dot);
}

ProfileFile::ImportResult ProfileFile::Read(ConfigStore& store, const std::filesystem::path& path,
                                            ProfileFileViews* views)
{
    std::error_code ec;
    // A missing path, or anything but a regular file, returns the default result, whose status is
    // NotFound; ec keeps the check from throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        return {};
    XmlDocument doc;
    if (!doc.Load(path))
        return WithStatus(ImportStatus::NotAProfile);
    return ReadDocument(store, doc, NameFromPath(path), views);
}

ProfileFile::ImportResult ProfileFile::ReadDocument(ConfigStore& store, XmlDocument& doc, const tarn::CString& name,
                                                    ProfileFileViews* views)
{
    // The status stays NotAProfile unless a profile root is found and entered.
    ImportResult result = WithStatus(ImportStatus::NotAProfile);
    doc.ResetPos();
    if (!doc.FindElem("profile") || !doc.IntoElem())
        return result;
    std::map<int32_t, int32_t> map;
    ImportMacros(doc, store, views, result, map);

    // The second pass starts from the top again.
    doc.ResetPos();
    doc.FindElem("profile");
    doc.IntoElem();
    // From here a failure reports NotStored; macros created in the first pass remain in the store.
    result.status = ImportStatus::NotStored;
    ProfileRecord record;
    // The new profile is named after the file; the name in profileinfo is not read.
    record.name = name;
    result.name = name;
    result.profile = store.AddProfile(record);
    if (result.profile <= 0)
        return result;
    // Imported even when the file has no keyitems, giving a profile with no assignments.
    result.status = ImportStatus::Imported;
    if (doc.FindElem("keyitems")) {
        doc.IntoElem();
        while (doc.FindElem("item")) {
            KeyMacroRecord r;
            r.profile = result.profile;
            r.fn_layer = ReadInt(doc, "fn_layer");
            r.key_code = ReadInt(doc, "key_code");
            r.layout_value = ReadInt(doc, "layout_value");
            r.layout_desc = doc.GetAttrib("layout_desc");
            r.macro_type = ReadInt(doc, "macro_type");
            r.macro_value = ReadInt(doc, "macro_value");
            r.macro_value2 = ReadInt(doc, "macro_value2");
            r.macro_value3 = ReadInt(doc, "macro_value3");
            r.macro_desc = doc.GetAttrib("macro_desc");
            // Only references with a map entry are rewritten; reused or unknown macro ids keep the
            // number from the file.
            if (r.macro_type == MacroType) {
                if (const auto it = map.find(r.macro_value); it != map.end())
                    r.macro_value = it->second;
            }
            store.SaveKeyAssignment(r);
        }
        doc.OutOfElem();
    }
    return result;
}

bool ProfileFile::Export(const ProfileList& list)
{
    const ProfileList::Entry* entry = list.SelectedEntry();
    if (!entry) {
        // Nothing is selected, so the user is told through the plain system message box and no
        // dialog opens.
        m_views.ShowSystemMessage(m_texts.LoadText(L"KB.DIALOG", NoSelectionText),
                                  m_texts.LoadText(L"KB.DIALOG", NoSelectionCaption));
        return false;
    }
    const std::optional<std::filesystem::path> path = m_views.ChooseFile(true, L"Profile (*.xml)", L"*.xml");
    if (!path)
        return false;
    std::error_code ec;
    // With ec, a failed existence check counts as no file, so the write goes ahead without asking.
    if (std::filesystem::exists(*path, ec) && !m_views.ConfirmOverwrite(*path))
        return false;
    // The entry's shown text becomes the name in profileinfo.
    return Write(m_store, entry->profile, entry->text, *path);
}

ProfileFile::ImportResult ProfileFile::Import(ProfileList& list)
{
    const std::optional<std::filesystem::path> path = m_views.ChooseFile(false, L"Custom Key (*.xml)", L"*.xml");
    if (!path)
        return WithStatus(ImportStatus::Cancelled);
    ImportResult result = Read(m_store, *path, &m_views);
    // Only a stored profile joins the list; any other status is returned without a message.
    if (result.status == ImportStatus::Imported)
        list.AddImported(result.name, result.profile);
    return result;
}

} // namespace corvane
