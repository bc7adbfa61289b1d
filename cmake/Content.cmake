# Built-in content is compiled in. The phrase lists are plain data files under
# src/content/data, named by src/content/data/manifest.txt; glintmoss-content-gen turns them
# into a generated C++ source at build time, so editing a phrase file regenerates it.

set(GLINTMOSS_CONTENT_DIR ${PROJECT_SOURCE_DIR}/src/content/data)
set(GLINTMOSS_CONTENT_MANIFEST ${GLINTMOSS_CONTENT_DIR}/manifest.txt)

# The generator runs on the build machine.
add_executable(glintmoss-content-gen ${PROJECT_SOURCE_DIR}/tools/content_gen.cpp)
target_compile_options(glintmoss-content-gen PRIVATE ${GLINTMOSS_WARNINGS})

# A change to the manifest re-runs the configuration, so the list of data files stays current.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${GLINTMOSS_CONTENT_MANIFEST})

# The data files the manifest names (its third field). Files that do not exist are left out here
# and reported with the manifest's line by the generator.
set(GLINTMOSS_CONTENT_FILES)
file(STRINGS ${GLINTMOSS_CONTENT_MANIFEST} _glintmoss_manifest_lines)
foreach(_line IN LISTS _glintmoss_manifest_lines)
  if(_line MATCHES "^#" OR _line STREQUAL "")
    continue()
  endif()
  string(REPLACE "|" ";" _fields "${_line}")
  list(LENGTH _fields _count)
  if(_count EQUAL 4)
    list(GET _fields 2 _file)
    if(EXISTS ${GLINTMOSS_CONTENT_DIR}/${_file})
      list(APPEND GLINTMOSS_CONTENT_FILES ${GLINTMOSS_CONTENT_DIR}/${_file})
    endif()
  endif()
endforeach()

# Adds the generated content to a target. Called from the directory that defines the target,
# so that the target carries the rule that generates the file.
function(glintmoss_add_content target)
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/generated/content_data.cpp)
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND glintmoss-content-gen ${GLINTMOSS_CONTENT_MANIFEST} ${_out}
    DEPENDS glintmoss-content-gen ${GLINTMOSS_CONTENT_MANIFEST} ${GLINTMOSS_CONTENT_FILES}
    COMMENT "Generating the compiled-in puzzle content"
    VERBATIM)
  target_sources(${target} PRIVATE ${_out})
endfunction()
