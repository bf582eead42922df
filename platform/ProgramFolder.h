#pragma once

#include <filesystem>

namespace corvane {

// The folder of the running executable, where config.xml, the layouts and the language files lie.
// Falls back to the current folder when /proc cannot tell.
std::filesystem::path ProgramFolder();
// The running executable itself; empty when /proc cannot tell.
std::filesystem::path ProgramFile();

} // namespace corvane
