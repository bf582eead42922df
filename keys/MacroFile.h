#pragma once

#include "tarnui/platform/CString.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace corvane {

class ConfigStore;
class XmlDocument;

// Macro files: one macro with its playback settings and events, as XML.
class MacroFile {
public:
    static constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

    enum class Status {
        Imported,
        NotFound,   // no file at the path
        NotAMacro,  // not XML, or its root is not a macro
        NotStored,  // the macro row could not be stored
    };

    struct ImportResult {
        Status status = Status::NotFound;
        int32_t macro = 0;
        tarn::CString name;
    };

    // The document of `macro` as stored.
    static std::string ExportText(ConfigStore& store, int32_t macro);
    // Writes it through a temporary file that replaces `path` only once complete.
    [[nodiscard]] static bool Write(ConfigStore& store, int32_t macro, const std::filesystem::path& path);
    // A new macro named after the file, with the file's settings and events stored as read.
    static ImportResult Read(ConfigStore& store, const std::filesystem::path& path);
    static ImportResult ReadDocument(ConfigStore& store, XmlDocument& doc, const tarn::CString& name);
    // The file's name cut before its first ".": "Combo.v2.xml" gives "Combo".
    static tarn::CString NameFromPath(const std::filesystem::path& path);
};

} // namespace corvane
