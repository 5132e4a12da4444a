// host_test [gtest flags] [module path]; without a path, FLARN_MODULE is used.
#include <gtest/gtest.h>

#include <cstdlib>

#include "module_path.h"

int main(int argc, char** argv)
{
  ::testing::InitGoogleTest(&argc, argv);  // removes the gtest flags
  if (argc > 1)
  {
    host_test::setModulePath(argv[1]);
  }
  else if (const char* env = std::getenv("FLARN_MODULE"))
  {
    host_test::setModulePath(env);
  }
  return RUN_ALL_TESTS();
}
