# Unity builds: each target's .cpp files are compiled in batches of up to
# NORELSA_UNITY_BATCH files, one translation unit a batch, which parses the Qt
# and project headers once a batch instead of once a file. scripts/unity-groups.py
# makes the batches so that a file-local name (a function in an anonymous
# namespace, a static, a constant) meets no name of the same spelling that
# another file of its batch defines or includes; the batches are made again
# whenever CMake configures (scripts/build.sh configures on every call).
# Off with -DNORELSA_UNITY=OFF, e.g. for a working tree where one file is
# edited and rebuilt over and over.
option(NORELSA_UNITY "Compile each target's sources in unity batches" ON)
set(NORELSA_UNITY_BATCH 16 CACHE STRING "The most .cpp files one unity batch holds")
# Files compiled on their own whatever the scan finds (paths from the project root).
set(NORELSA_UNITY_SKIP_FILES "")
if(NORELSA_UNITY)
  # A batch includes its .cpp files as headers, and gcc warns of every class
  # there whose member has a type from the file's anonymous namespace.
  add_compile_options(-Wno-subobject-linkage)
endif()

function(norelsa_collect_targets dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    norelsa_collect_targets(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(norelsa_unity_build)
  if(NOT NORELSA_UNITY)
    return()
  endif()
  norelsa_collect_targets(${PROJECT_SOURCE_DIR} targets)
  set(skipped "")
  foreach(f IN LISTS NORELSA_UNITY_SKIP_FILES)
    list(APPEND skipped ${PROJECT_SOURCE_DIR}/${f})
  endforeach()
  set(input ${CMAKE_BINARY_DIR}/unity-sources.txt)
  set(output ${CMAKE_BINARY_DIR}/unity-groups.txt)
  file(WRITE ${input} "")
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
      continue()
    endif()
    get_target_property(dir ${t} SOURCE_DIR)
    get_target_property(sources ${t} SOURCES)
    set(files "")
    foreach(s IN LISTS sources)
      if(s MATCHES "\\.cpp$" AND NOT s MATCHES "\\$<")
        cmake_path(ABSOLUTE_PATH s BASE_DIRECTORY ${dir} NORMALIZE OUTPUT_VARIABLE path)
        if(path MATCHES "^${PROJECT_SOURCE_DIR}/" AND EXISTS ${path} AND NOT path IN_LIST skipped)
          list(APPEND files ${path})
        endif()
      endif()
    endforeach()
    list(LENGTH files count)
    if(count GREATER 1)
      string(JOIN ";" line ${t} ${files})
      file(APPEND ${input} "${line}\n")
    endif()
  endforeach()
  execute_process(COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/unity-groups.py ${input} ${output}
                          ${NORELSA_UNITY_BATCH}
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "scripts/unity-groups.py failed")
  endif()
  file(STRINGS ${output} groups)
  set(grouped "")
  foreach(entry IN LISTS groups)
    string(REGEX MATCH "^([^|]+)\\|([^|]+)\\|([^|]+)$" _ "${entry}")
    set(t ${CMAKE_MATCH_1})
    set_source_files_properties(${CMAKE_MATCH_2} TARGET_DIRECTORY ${t} PROPERTIES UNITY_GROUP ${CMAKE_MATCH_3})
    if(NOT t IN_LIST grouped)
      list(APPEND grouped ${t})
      set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    endif()
  endforeach()
endfunction()
