# Takes the few values the build needs from a plug-in's info header, where
# the code reads them too, so that each is written once.
#
#   flarn_info_text(<var> <header> <constant>)
#     the text of the line 'constexpr const char* <constant> = "<text>"; // [cmake]'
#   flarn_info_resources(<var> <header>)
#     the texts of the lines marked '// [resource]', in file order
#
# A value that is not found stops the configuration. Editing the header
# configures again.

include(${CMAKE_CURRENT_LIST_DIR}/EmbedResources.cmake)

function(flarn_info_text var header constant)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(STRINGS ${header} lines REGEX "^constexpr const char\\* ${constant} = \"[^\"]*\"; *// \\[cmake\\]$")
  list(LENGTH lines count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "${header}: expected one line 'constexpr const char* ${constant} = \"...\"; // [cmake]', found ${count}")
  endif()
  string(REGEX REPLACE "^[^\"]*\"([^\"]*)\".*$" "\\1" text "${lines}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(flarn_info_resources var header)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${header})
  file(STRINGS ${header} lines REGEX "// \\[resource\\]$")
  set(files "")
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "= \"([^\"]+)\"; *// \\[resource\\]$")
      message(FATAL_ERROR "${header}: a resource line holds no file name: ${line}")
    endif()
    list(APPEND files "${CMAKE_MATCH_1}")
  endforeach()
  if(NOT files)
    message(FATAL_ERROR "${header}: no line marked '// [resource]'")
  endif()
  set(${var} "${files}" PARENT_SCOPE)
endfunction()

#   flarn_resource_script(<out> <header> <template> <file>...)
#     generates the Windows resource script <out> from <template>: the
#     version block from the header's kFileVersionText ("major.minor.patch"),
#     kFileCompanyName and kFileProductName, and one resource line per file
#     (type = extension in capitals, name = file name in capitals between
#     double quotes, written doubled). The files and the manifest are found
#     in the template's folder.
function(flarn_resource_script out header template)
  flarn_info_text(FLARN_FILE_VERSION ${header} kFileVersionText)
  flarn_info_text(FLARN_FILE_COMPANY ${header} kFileCompanyName)
  flarn_info_text(FLARN_FILE_PRODUCT ${header} kFileProductName)
  if(NOT FLARN_FILE_VERSION MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+$")
    message(FATAL_ERROR "${header}: kFileVersionText is not major.minor.patch: ${FLARN_FILE_VERSION}")
  endif()
  string(REPLACE "." "," FLARN_FILE_VERSION_WORDS "${FLARN_FILE_VERSION},0")
  set(FLARN_RESOURCE_LINES "")
  foreach(file IN LISTS ARGN)
    get_filename_component(name ${file} NAME)
    flarn_resource_type_and_name(${file} type stored)
    string(APPEND FLARN_RESOURCE_LINES "\"\"\"${stored}\"\"\" ${type} ${name}\n")
  endforeach()
  string(STRIP "${FLARN_RESOURCE_LINES}" FLARN_RESOURCE_LINES)
  configure_file(${template} ${out} @ONLY)
  # The resource compiler looks for the named files in its include folders.
  get_filename_component(dir ${template} DIRECTORY)
  set_source_files_properties(${out} PROPERTIES INCLUDE_DIRECTORIES ${dir})
endfunction()
