#pragma once

// Compares a picture the editor tests wrote with its committed reference in
// tests/editor/reference/, byte for byte (the PNG writer is deterministic), so
// that a rendering change fails a test. With FLARN_UPDATE_REFERENCES=1 in the
// environment the picture replaces its reference instead:
//   FLARN_UPDATE_REFERENCES=1 ctest --test-dir <build> -R "Editor|Hook|Pointer|Artwork"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace editor_test {

inline bool UpdatingReferences()
{
  const char* value = std::getenv("FLARN_UPDATE_REFERENCES");
  return value && std::string(value) == "1";
}

inline std::vector<char> FileBytes(const std::filesystem::path& path)
{
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void ExpectMatchesReference(const std::filesystem::path& written)
{
  const std::filesystem::path reference = std::filesystem::path(FLARN_EDITOR_REFERENCES) / written.filename();
  if (UpdatingReferences())
  {
    std::filesystem::copy_file(written, reference, std::filesystem::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(reference))
      << reference << " is missing; regenerate with FLARN_UPDATE_REFERENCES=1";
  EXPECT_TRUE(FileBytes(written) == FileBytes(reference))
      << written << " differs from " << reference
      << "; if the change is meant, regenerate with FLARN_UPDATE_REFERENCES=1";
}

}  // namespace editor_test
