# Libraries taken from another build folder: the sanitizer build links the
# libraries that only tst_columnwidths needs (it reads every module's column
# lists) from the build of the program as it ships instead of compiling them
# once more under the sanitizers (scripts/sanitize.sh). Such a library keeps its
# target, with its include paths and the libraries it links, but compiles only
# an empty file; whatever links it links the other folder's archive of it
# first. Code built without the sanitizers runs beside instrumented code: it is
# only not checked. NORELSA_PREBUILT_DIR names the folder (built first, with the
# same sources), NORELSA_PREBUILT_LIBRARIES the libraries.
set(NORELSA_PREBUILT_DIR "" CACHE PATH "A build folder whose archives of NORELSA_PREBUILT_LIBRARIES are linked")
set(NORELSA_PREBUILT_LIBRARIES "" CACHE STRING "Libraries linked from NORELSA_PREBUILT_DIR instead of compiled")

function(norelsa_prebuilt_libraries)
  if(NOT NORELSA_PREBUILT_DIR OR NOT NORELSA_PREBUILT_LIBRARIES)
    return()
  endif()
  set(stub ${CMAKE_BINARY_DIR}/prebuilt-library.cpp)
  if(NOT EXISTS ${stub})
    file(WRITE ${stub} "// The code of this library comes from another build folder (cmake/prebuilt.cmake).\n")
  endif()
  foreach(t IN LISTS NORELSA_PREBUILT_LIBRARIES)
    get_target_property(type ${t} TYPE)
    if(NOT type STREQUAL "STATIC_LIBRARY")
      message(FATAL_ERROR "NORELSA_PREBUILT_LIBRARIES: ${t} is not a static library")
    endif()
    get_target_property(binary ${t} BINARY_DIR)
    file(RELATIVE_PATH folder ${CMAKE_BINARY_DIR} ${binary})
    set(archive ${NORELSA_PREBUILT_DIR}/${folder}/${CMAKE_STATIC_LIBRARY_PREFIX}${t}${CMAKE_STATIC_LIBRARY_SUFFIX})
    get_target_property(links ${t} INTERFACE_LINK_LIBRARIES)
    if(NOT links)
      set(links "")
    endif()
    set_target_properties(${t} PROPERTIES SOURCES ${stub} AUTOMOC OFF AUTOUIC OFF AUTORCC OFF
                                          INTERFACE_LINK_LIBRARIES "${archive};${links}")
  endforeach()
endfunction()
