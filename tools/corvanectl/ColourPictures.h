#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace corvane::ctl {

// Colour values (red in the low byte), row by row: one line per row of tab-separated RRGGBB.
void PrintColourRows(const uint32_t* colours, int width, int height, std::FILE* out);
template <class Image> void PrintImage(const Image& image, std::FILE* out)
{
    PrintColourRows(image.data(), 256, static_cast<int>(image.size() / 256), out);
}
// Writes colour values (red in the low byte), row by row, as an opaque PNG.
bool WriteImagePng(const std::string& path, const uint32_t* colours, int width, int height);
// Reads a PNG as 0xAARRGGBB pixels, row by row.
bool ReadImagePng(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height);

} // namespace corvane::ctl
