/*
 * Reads config.xml in the program folder into a table of keyboard models, a table of their
 * connection modes and the software texts, handing each entry to a CatalogueSink as it is read.
 * Read begins with Clear, so the tables only ever hold one file's contents, and the lookups scan
 * them in file order. ReadDeviceName and DeviceName are static and open the file themselves, apart
 * from any Read.
 */
#include "catalogue/Catalogue.h"

#include "catalogue/CatalogueSink.h"
#include "tarnui/platform/Defaults.h"
#include "tarnui/platform/Numbers.h"
#include "xml/XmlDocument.h"

namespace corvane {

using tarn::CString;

std::optional<CString> Catalogue::ReadDeviceName(const std::filesystem::path& programDir)
{
    XmlDocument doc;
    // A file that fails to load or has no config root gives no name at all, which DeviceName turns
    // into the default.
    if (!doc.Load(programDir / FileName) || !doc.FindElem("config"))
        return std::nullopt;
    doc.IntoElem();
    if (!doc.FindElem("software"))
        return std::nullopt;
    return doc.GetAttrib("name");
}

CString Catalogue::DeviceName(const std::filesystem::path& programDir)
{
    const std::optional<CString> name = ReadDeviceName(programDir);
    return name && !name->IsEmpty() ? *name : CString(tarn::DefaultDeviceName);
}

void Catalogue::Clear()
{
    m_models.clear();
    m_modes.clear();
    m_version.Empty();
    m_website.Empty();
    m_store.Empty();
    m_upgrade.Empty();
    m_copyright.Empty();
}

void Catalogue::Read(const std::filesystem::path& programDir, CatalogueSink& sink)
{
    Clear();
    XmlDocument doc;
    if (!doc.Load(programDir / FileName) || !doc.FindElem("config"))
        return;
    doc.IntoElem();

    if (doc.FindElem("device.info")) {
        doc.IntoElem();
        while (doc.FindElem("keyboard")) {
            DeviceRecord record;
            record.name = doc.GetAttrib("name");
            record.device_type = tarn::ReadDecimal(doc.GetAttrib("device_type").view());
            record.device_info = doc.GetAttrib("device_info");
            // The model is stored before its modes are read, so m_models keeps the keyboard's own
            // name while the mode copies below take product_name in its place.
            m_models.push_back(record);
            // The sink gets zero ids for the model itself; the real vid and pid only arrive with
            // each mode.
            sink.AddDevice(record.name, 0, 0, record.device_type, false);

            // Every mode overwrites the six fields in the same record, present or not.
            doc.IntoElem();
            while (doc.FindElem("mode")) {
                record.mode = tarn::ReadDecimal(doc.GetAttrib("value").view());
                record.desc = doc.GetAttrib("desc");
                record.vid = tarn::ReadHex(doc.GetAttrib("vid").view());
                record.pid = tarn::ReadHex(doc.GetAttrib("pid").view());
                record.name = doc.GetAttrib("product_name");
                record.hid_interface = doc.GetAttrib("hid_interface");
                // Each mode copy also keeps the keyboard's device_type and device_info, which the
                // mode loop never touches.
                m_modes.push_back(record);
                sink.AddModel(record.vid, record.pid, record.name, record.device_type, record.mode, record.hid_interface);
            }
            doc.OutOfElem();
        }
        doc.OutOfElem();
    }

    // The search runs on from device.info, so a software element before it is not seen.
    if (!doc.FindElem("software"))
        return;
    m_version = doc.GetAttrib("version");
    sink.SetVersionText(CString::Formatted(L"Ver: %s", m_version));
    doc.IntoElem();
    // These four are looked for from the same running position, one after the other, as the
    // software search is.
    if (doc.FindElem("website"))
        m_website = doc.GetAttrib("url");
    if (doc.FindElem("store"))
        m_store = doc.GetAttrib("url");
    if (doc.FindElem("upgrade"))
        m_upgrade = doc.GetAttrib("url");
    if (doc.FindElem("copyright")) {
        m_copyright = doc.GetAttrib("info");
        sink.SetCopyrightText(m_copyright);
    }
}

int Catalogue::FirstModeOf(uint16_t vid, uint16_t pid) const
{
    for (const DeviceRecord& m : m_modes) {
        // m_modes is in file order, so when ids repeat the earliest mode listed wins.
        if (m.vid == vid && m.pid == pid)
            return m.mode;
    }
    return -1;
}

const DeviceRecord* Catalogue::FindModel(int device_type) const
{
    // The pointer points into m_models, so Clear or another Read leaves it dangling.
    for (const DeviceRecord& model : m_models) {
        if (model.device_type == device_type)
            return &model;
    }
    return nullptr;
}

} // namespace corvane
