/*
 * Prints config.xml's catalogue as tab-separated text: a header row, a row for each keyboard model
 * and each device mode, then one name-value row for each catalogue string. It first checks a
 * config.xml that is present and names on err why it cannot be used, then reads and prints anyway.
 */
#include "catalogue/Catalogue.h"
#include "tools/corvanectl/CommandRegistry.h"
#include "tools/corvanectl/Commands.h"
#include "tools/corvanectl/Session.h"
#include "tools/corvanectl/SilentViews.h"
#include "xml/XmlDocument.h"

namespace corvane::ctl {

namespace {

void PrintRecord(std::FILE* out, const char* kind, const DeviceRecord& r)
{
    // Columns follow the header printed by RunCatalogue; vid and pid are masked to 16 bits and
    // printed as four lowercase hex digits, so a vid of 0x1a2b prints 1a2b.
    std::fprintf(out, "%s\t%s\t%d\t%s\t%d\t%04x\t%04x\t%s\t%s\n", kind, r.name.ToUtf8().c_str(), r.device_type,
                 r.device_info.ToUtf8().c_str(), r.mode, static_cast<unsigned>(r.vid) & 0xFFFFu,
                 static_cast<unsigned>(r.pid) & 0xFFFFu, r.desc.ToUtf8().c_str(), r.hid_interface.ToUtf8().c_str());
}

void PrintValue(std::FILE* out, const char* name, const tarn::CString& value)
{
    std::fprintf(out, "%s\t%s\n", name, value.ToUtf8().c_str());
}

} // namespace

int RunCatalogue(const CommandLine& cmd, std::FILE* out, std::FILE* err)
{
    if (!cmd.args.empty()) {
        std::fprintf(err, "corvanectl: catalogue takes no arguments\n");
        return 2;
    }
    // A missing config.xml is an empty catalogue; one that is there but cannot be read is named.
    const std::filesystem::path file = cmd.programDir / Catalogue::FileName;
    std::error_code ec;
    // The error_code form keeps a failed check from throwing; such a failure counts as a missing
    // file.
    if (std::filesystem::exists(file, ec)) {
        std::string problem = Session::FileProblem(file);
        XmlDocument doc;
        // Checks stop at the first problem, in order: the file's own access, then well-formedness,
        // then a root element named config.
        if (problem.empty() && !doc.Load(file))
            problem = "not a well-formed XML file";
        else if (problem.empty() && !doc.FindElem("config"))
            problem = "its root element is not config";
        // Only reported: nothing returns here, so the tables are still read and printed and the
        // status stays 0.
        if (!problem.empty())
            std::fprintf(err, "corvanectl: cannot read %s: %s\n", file.c_str(), problem.c_str());
    }
    Catalogue catalogue;
    // corvanectl shows the tables afterwards; the live consumers are the program's controls.
    SilentViews sink;
    catalogue.Read(cmd.programDir, sink);
    const tarn::CString deviceName = Catalogue::DeviceName(cmd.programDir);

    std::fprintf(out, "kind\tname\tdevice_type\tdevice_info\tmode\tvid\tpid\tdesc\thid_interface\n");
    for (const DeviceRecord& r : catalogue.KeyboardModels())
        PrintRecord(out, "keyboard", r);
    for (const DeviceRecord& r : catalogue.DeviceModes())
        PrintRecord(out, "mode", r);
    PrintValue(out, "version", catalogue.Version());
    PrintValue(out, "website", catalogue.Website());
    PrintValue(out, "store", catalogue.Store());
    PrintValue(out, "upgrade", catalogue.Upgrade());
    PrintValue(out, "copyright", catalogue.Copyright());
    PrintValue(out, "device_name", deviceName);
    return 0;
}

namespace {

// Empty usage keeps --help to the bare name; with no define, any word after the name reaches
// cmd.args and fails the check at the top of RunCatalogue with status 2.
const RegisterCommand catalogueCommand{
    {"catalogue", "", "list the keyboard models and device modes of config.xml", RunCatalogue}};

} // namespace

} // namespace corvane::ctl
