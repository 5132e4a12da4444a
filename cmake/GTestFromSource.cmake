# GoogleTest built from the Debian source package (package googletest), for
# builds that have no prebuilt GTest: the mingw-w64 cross build. Provides the
# same target names as find_package(GTest): GTest::gtest and GTest::gtest_main.
include_guard(GLOBAL)

if(TARGET GTest::gtest)
  return()
endif()

set(FLARN_GTEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH "GoogleTest sources (Debian package googletest)")
if(NOT EXISTS ${FLARN_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${FLARN_GTEST_SOURCE_DIR}; install the package googletest")
endif()

# Linked into a static executable together with our own code: same runtime, no DLL.
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(BUILD_SHARED_LIBS OFF)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${FLARN_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/_deps/googletest EXCLUDE_FROM_ALL)

foreach(lib gtest gtest_main)
  # Third-party code: keep our warning set out of its build log.
  target_compile_options(${lib} PRIVATE -w)
  set_target_properties(${lib} PROPERTIES CXX_CLANG_TIDY "")
  if(NOT TARGET GTest::${lib})  # GoogleTest 1.11+ defines these aliases itself
    add_library(GTest::${lib} ALIAS ${lib})
  endif()
endforeach()
