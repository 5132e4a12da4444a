# Shared compile settings. The shipped module is built for baseline x86-64 with
# strict IEEE arithmetic: no -march=native, no fast-math.
if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "" FORCE)
endif()

add_compile_options(-Wall -Wextra -Wno-unused-parameter -fno-fast-math -ffp-contract=off)

if(WIN32)
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)
  # Static C and C++ runtime: the module imports Windows system DLLs only.
  add_link_options(-static -static-libgcc -static-libstdc++)
  # Every data object in a section of its own, so that the module's link can
  # drop the ones nothing in it uses (--gc-sections, flarn_add_module). Not
  # functions: ld keeps each one through its unwind entry all the same.
  add_compile_options(-fdata-sections)
endif()

if(FLARN_SANITIZE)
  add_compile_options(-fsanitize=${FLARN_SANITIZE} -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=${FLARN_SANITIZE})
  if(FLARN_SANITIZE MATCHES "undefined")
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

# Helper: register a GoogleTest executable with CTest, every test once.
#   flarn_add_gtest(<name> [CONCURRENCY <gtest filter>] <source>...)
# Tests matching the CONCURRENCY filter carry the label concurrency instead of
# unit: the ThreadSanitizer run selects them with -L concurrency.
function(flarn_add_gtest name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "CONCURRENCY" "")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  include(GoogleTest)
  if(arg_CONCURRENCY)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "-${arg_CONCURRENCY}"
      PROPERTIES LABELS unit)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_FILTER "${arg_CONCURRENCY}"
      PROPERTIES LABELS concurrency)
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
  endif()
endfunction()
