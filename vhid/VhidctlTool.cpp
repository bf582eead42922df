/*
 * Turns a vhidctl command line into words and runs the driver folder's vhidctl with them, then
 * waits for it to end. The only thing reported back is whether the tool could be started.
 */
#include "vhid/VhidctlTool.h"

#include "platform/ProcessSpawn.h"

namespace corvane {

std::vector<std::string> VhidctlTool::SplitCommandLine(const std::string& line)
{
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    bool any = false;
    // A double quote toggles quoting and marks a word as present, so "" gives an empty word. Runs
    // of spaces outside quotes give no empty words. For example, ` install "a b" x` gives install,
    // a b, x.
    for (char c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (c == ' ' && !quoted) {
            if (any)
                words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any)
        words.push_back(word);
    return words;
}

bool VhidctlTool::Run(const std::string& arguments)
{
    std::vector<std::string> argv = SplitCommandLine(arguments);
    argv.insert(argv.begin(), m_folder + "/vhidctl");
    // Only -1 from RunAndWait counts as failure, so a tool that exits with status 3 still gives
    // true.
    return ProcessSpawn::RunAndWait(argv) != -1;
}

} // namespace corvane
