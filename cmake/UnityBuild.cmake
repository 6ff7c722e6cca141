# Each folder's sources of a target are compiled as one translation unit: the
# standard library, Qt and GoogleTest headers are then read once per folder
# instead of once per file, which cuts a cold build to a fraction. A name
# defined for one file alone must therefore be unique within its folder.
#
# The generated files include the sources by their path in the tree (found
# through the source folder's include path), never by an absolute path, so
# clones in other folders still share the compiler cache.
option(ZOL_UNITY "Compile the sources of each folder as one unit" ON)

# A source that cannot share a unit (a data file of the same shape as its
# neighbours, say) is marked by its folder with
#   set_source_files_properties(... TARGET_DIRECTORY <target> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
function(zol_unity_build target)
  if(NOT ZOL_UNITY)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(target_dir ${target} SOURCE_DIR)
  set(groups "")
  foreach(src IN LISTS sources)
    if(NOT src MATCHES "\\.cpp$")
      continue()
    endif()
    get_filename_component(abs "${src}" ABSOLUTE BASE_DIR "${target_dir}")
    file(RELATIVE_PATH rel "${CMAKE_SOURCE_DIR}" "${abs}")
    if(rel MATCHES "^\\.\\./")
      continue()
    endif()
    get_source_file_property(skip "${abs}" TARGET_DIRECTORY ${target} SKIP_UNITY_BUILD_INCLUSION)
    if(skip)
      continue()
    endif()
    get_filename_component(dir "${rel}" DIRECTORY)
    string(MAKE_C_IDENTIFIER "g_${dir}" group)
    if(NOT group IN_LIST groups)
      list(APPEND groups ${group})
      set(${group}_files "")
    endif()
    list(APPEND ${group}_files "${rel}")
  endforeach()
  foreach(group IN LISTS groups)
    list(LENGTH ${group}_files count)
    if(count LESS 2)
      continue()
    endif()
    set(content "/* Generated: the sources of one folder as one unit. */\n")
    foreach(rel IN LISTS ${group}_files)
      string(APPEND content "#include \"${rel}\"\n")
      set_source_files_properties("${CMAKE_SOURCE_DIR}/${rel}" TARGET_DIRECTORY ${target}
                                  PROPERTIES HEADER_FILE_ONLY ON)
    endforeach()
    set(unit "${CMAKE_BINARY_DIR}/unity/${target}/${group}.cpp")
    file(CONFIGURE OUTPUT "${unit}" CONTENT "${content}" @ONLY)
    target_sources(${target} PRIVATE "${unit}")
  endforeach()
  # GCC takes the included sources for headers and warns of every test
  # fixture in an anonymous namespace that a test derives from.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
