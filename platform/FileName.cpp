/*
 * Rewrites the UTF-8 bytes in place. Multi-byte characters pass through unchanged, because none of
 * their bytes is '/' or NUL.
 */
#include "platform/FileName.h"

namespace corvane {

std::string SafeFileName(const tarn::CString& name)
{
    std::string text = name.ToUtf8();
    for (char& c : text) {
        if (c == '/' || c == '\0')
            c = '_';
    }
    return text;
}

} // namespace corvane
