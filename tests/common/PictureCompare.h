#pragma once

// Compares two PNG files by the picture they hold, not by their bytes: both are
// decoded to straight RGBA, so another build of the PNG encoder (other filters
// or compression) still matches, while any changed pixel or size does not.

#include <filesystem>
#include <string>

namespace flarn_test {

// Empty when both files decode to the same size and pixels; otherwise what
// differs: the sizes, or how many pixels differ, by how much, and the first one.
std::string PictureDifference(const std::filesystem::path& actual, const std::filesystem::path& expected);

}  // namespace flarn_test
