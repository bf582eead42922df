#pragma once

#include "tarnui/platform/CString.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace corvane {

class ConfigStore;
class ProfileFileViews;
class ProfileList;
class TextLookup;
class XmlDocument;

// Profile files: one profile's layer-0 key assignments with every macro they play, as XML.
class ProfileFile {
public:
    static constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

    enum class ImportStatus {
        Imported,
        Cancelled,    // the dialog was cancelled
        NotFound,     // no file at the path
        NotAProfile,  // not XML, or its root is not a profile
        NotStored,    // the profile row could not be stored
    };

    struct ImportResult {
        ImportStatus status = ImportStatus::NotFound;
        int32_t profile = 0;
        tarn::CString name;
        // (the file's macro_id, the macro made for it), in file order.
        std::vector<std::pair<int32_t, int32_t>> macros;
    };

    ProfileFile(ConfigStore& store, TextLookup& texts, ProfileFileViews& views);

    // The export button: the selected profile to a file the user names. False when nothing was
    // selected, the dialog was cancelled, the user kept an existing file, or writing failed.
    bool Export(const ProfileList& list);
    // The import button: a file the user chooses becomes a new, current profile. A file that is
    // not a profile imports nothing and the window says nothing of it.
    ImportResult Import(ProfileList& list);

    // The document of `profile`, whose `profileinfo` carries `shownName`.
    static std::string ExportText(ConfigStore& store, int32_t profile, const tarn::CString& shownName);
    // Writes it through a temporary file that replaces `path` only once complete.
    static bool Write(ConfigStore& store, int32_t profile, const tarn::CString& shownName,
                      const std::filesystem::path& path);
    // Reads a profile file into the store: its macros (unless the same name and number exist
    // already), then its assignments under a new profile named after the file. Each created
    // macro is told to `views` when given.
    static ImportResult Read(ConfigStore& store, const std::filesystem::path& path, ProfileFileViews* views);
    // The same for a document already loaded, with the new profile's name given.
    static ImportResult ReadDocument(ConfigStore& store, XmlDocument& doc, const tarn::CString& name,
                                     ProfileFileViews* views);
    // The file's name cut before its first ".": "Gaming.v2.xml" gives "Gaming".
    static tarn::CString NameFromPath(const std::filesystem::path& path);

private:
    ConfigStore& m_store;
    TextLookup& m_texts;
    ProfileFileViews& m_views;
};

} // namespace corvane
