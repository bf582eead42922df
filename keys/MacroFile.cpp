/*
 * Serializes one stored macro to XML and back. BuildDocument reads the macro's settings and events
 * from ConfigStore into a document. Its root "macro" holds a "macroinfo" element with the playback
 * attributes and a "macroitems" element filled by AddMacroItems. ExportText returns that text and
 * Write saves it. Read loads a file and hands it to ReadDocument, which stores a new macro first
 * and then adds its events, read back with ReadMacroItems.
 */
#include "keys/MacroFile.h"

#include "store/ConfigStore.h"
#include "store/MacroItemsXml.h"
#include "tarnui/platform/Numbers.h"
#include "xml/XmlDocument.h"

namespace corvane {

namespace {

int ReadInt(const XmlDocument& doc, std::string_view name)
{
    return tarn::ReadDecimal(doc.GetAttrib(name).view());
}

void BuildDocument(XmlDocument& doc, ConfigStore& store, int32_t macro)
{
    MacroRecord m;
    store.GetMacro(macro, m);
    std::vector<MacroEventRecord> events;
    store.GetMacroEvents(macro, events);

    doc.SetDoc(MacroFile::Declaration);
    doc.AddElem("macro");
    doc.IntoElem();
    doc.AddElem("macroinfo");
    doc.SetAttrib("name", m.name);
    doc.SetAttrib("times", m.play_times);
    doc.SetAttrib("type", m.delay_type);
    doc.SetAttrib("delaytime", m.delay_time);
    doc.AddElem("macroitems");
    doc.IntoElem();
    AddMacroItems(doc, events);
    doc.OutOfElem();
    doc.OutOfElem();
}

MacroFile::ImportResult WithStatus(MacroFile::Status status)
{
    MacroFile::ImportResult result;
    result.status = status;
    return result;
}

} // namespace

std::string MacroFile::ExportText(ConfigStore& store, int32_t macro)
{
    XmlDocument doc;
    BuildDocument(doc, store, macro);
    return doc.ToText();
}

bool MacroFile::Write(ConfigStore& store, int32_t macro, const std::filesystem::path& path)
{
    XmlDocument doc;
    BuildDocument(doc, store, macro);
    return doc.Save(path);
}

tarn::CString MacroFile::NameFromPath(const std::filesystem::path& path)
{
    const tarn::CString file = tarn::CString::FromUtf8(path.filename().string());
    const int dot = file.Find(L'.');
    return dot < 0 ? file : file.Left(dot);
}

MacroFile::ImportResult MacroFile::Read(ConfigStore& store, const std::filesystem::path& path)
{
    std::error_code ec;
    // A missing path, a non-regular file or a failed check all return the default result, whose
    // status is NotFound.
    if (!std::filesystem::is_regular_file(path, ec))
        return {};
    XmlDocument doc;
    if (!doc.Load(path))
        return WithStatus(Status::NotAMacro);
    return ReadDocument(store, doc, NameFromPath(path));
}

MacroFile::ImportResult MacroFile::ReadDocument(ConfigStore& store, XmlDocument& doc, const tarn::CString& name)
{
    ImportResult result = WithStatus(Status::NotAMacro);
    doc.ResetPos();
    // Each step must succeed in order. A document without a macro root holding macroinfo stays
    // NotAMacro, and nothing is stored.
    if (!doc.FindElem("macro") || !doc.IntoElem() || !doc.FindElem("macroinfo"))
        return result;
    MacroRecord macro;
    // The stored name is the one passed in, which Read takes from the file name. The document's
    // name attribute is not read.
    macro.name = name;
    macro.play_times = ReadInt(doc, "times");
    macro.delay_type = ReadInt(doc, "type");
    macro.delay_time = ReadInt(doc, "delaytime");
    result.name = name;
    result.macro = store.AddMacroWithSettings(macro);
    // An id of 0 or below means the store refused the row, and no events are added.
    if (result.macro <= 0) {
        result.status = Status::NotStored;
        return result;
    }
    result.status = Status::Imported;
    doc.ResetPos();
    doc.FindElem("macro");
    doc.IntoElem();
    // The macro row already exists at this point, so a document without macroitems still counts as
    // Imported, with no events.
    if (!doc.FindElem("macroitems") || !doc.IntoElem())
        return result;
    store.AddMacroEvents(ReadMacroItems(doc, result.macro));
    return result;
}

} // namespace corvane
