#pragma once

// Compares a picture the editor tests wrote with its committed reference in
// tests/editor/reference/, pixel for pixel (decoded, so the PNG encoder's bytes
// do not matter), so that a rendering change fails a test. With
// FLARN_UPDATE_REFERENCES=1 in the environment the picture replaces its
// reference instead; tools/update-references.sh regenerates every reference.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "PictureCompare.h"

namespace editor_test {

inline bool UpdatingReferences()
{
  const char* value = std::getenv("FLARN_UPDATE_REFERENCES");
  return value && std::string(value) == "1";
}

inline void ExpectMatchesReference(const std::filesystem::path& written)
{
  const std::filesystem::path reference = std::filesystem::path(FLARN_EDITOR_REFERENCES) / written.filename();
  const bool exists = std::filesystem::exists(reference);
  const std::string difference = exists ? flarn_test::PictureDifference(written, reference) : std::string();
  if (UpdatingReferences())
  {
    // A reference showing the same picture keeps its bytes.
    if (!exists || !difference.empty())
      std::filesystem::copy_file(written, reference, std::filesystem::copy_options::overwrite_existing);
    return;
  }
  ASSERT_TRUE(exists) << reference << " is missing; regenerate with tools/update-references.sh";
  EXPECT_TRUE(difference.empty()) << written << " differs from " << reference << ": " << difference
                                  << "; if the change is meant, regenerate with tools/update-references.sh";
}

}  // namespace editor_test
