# Compiles resource files into a C++ table for builds without a resource
# section (Linux): each file becomes {type, stored name, bytes} with the type
# being its extension in capitals and the stored name its file name in
# capitals between double quotes, as the Windows resource script stores them.
#
#   flarn_embed_resources(<target> <file>...)
# adds a generated source to <target> that registers the table with the
# graphics layer at load time. The table is regenerated when a file changes.

set(_FLARN_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_FILE})

function(flarn_embed_resources target)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/${target}_EmbeddedResources.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DFLARN_EMBED_OUTPUT=${out} "-DFLARN_EMBED_FILES=${ARGN}"
            -P ${_FLARN_EMBED_SCRIPT}
    DEPENDS ${ARGN} ${_FLARN_EMBED_SCRIPT}
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()

# The type and the stored name (without its quotes) of a resource file.
function(flarn_resource_type_and_name file type_var name_var)
  get_filename_component(name ${file} NAME)
  get_filename_component(ext ${file} LAST_EXT)
  string(SUBSTRING "${ext}" 1 -1 ext)
  string(TOUPPER "${ext}" type)
  string(TOUPPER "${name}" stored)
  set(${type_var} ${type} PARENT_SCOPE)
  set(${name_var} ${stored} PARENT_SCOPE)
endfunction()

# Script mode: write the table.
if(CMAKE_SCRIPT_MODE_FILE AND FLARN_EMBED_OUTPUT)
  set(body "// Generated from the resource files; do not edit.\n")
  string(APPEND body "#include \"igraphics/IGraphicsResources.h\"\n\nnamespace {\n\n")
  set(entries "")
  set(index 0)
  foreach(file IN LISTS FLARN_EMBED_FILES)
    flarn_resource_type_and_name(${file} type stored)
    file(READ ${file} hex HEX)
    string(LENGTH "${hex}" hexlen)
    math(EXPR size "${hexlen} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND body "const uint8_t kBytes${index}[] = {${bytes}};\n")
    string(APPEND entries "  {\"${type}\", \"\\\"${stored}\\\"\", kBytes${index}, ${size}},\n")
    math(EXPR index "${index} + 1")
  endforeach()
  string(APPEND body "\nconst iplug::igraphics::EmbeddedResource kTable[] = {\n${entries}};\n\n")
  string(APPEND body "struct Registrar\n{\n  Registrar() { iplug::igraphics::RegisterEmbeddedResources(kTable, ${index}); }\n};\n")
  string(APPEND body "const Registrar kRegistrar;\n\n} // namespace\n")
  file(WRITE ${FLARN_EMBED_OUTPUT}.tmp "${body}")
  file(RENAME ${FLARN_EMBED_OUTPUT}.tmp ${FLARN_EMBED_OUTPUT})
endif()
