# moc finds the classes it reads (Q_OBJECT, signals, slots, properties) in the
# file it is given; it follows #include only to learn macros, and none of the
# project's moc'ed files needs one from another file (no Q_INTERFACES, no
# Q_NAMESPACE, no #if in them). Given the target's include paths it reads
# the Qt and project headers behind every #include all the same: about 5
# processor-seconds a file, eight files at once, hundreds of processor-seconds
# for a library with thirty Q_OBJECT headers. automoc therefore runs moc through
# a wrapper that drops the include paths (cmake/moc.sh.in). Its output is the
# same but for an #include of <QtGui/qtextcursor.h> that moc carried over from
# the Qt widget headers it no longer reads, which the code generated for the
# project's classes does not need. -DNORELSA_MOC_INCLUDES=ON goes back to moc with the include paths, e.g.
# for a file that needs a macro from another header.
option(NORELSA_MOC_INCLUDES "Give moc the include paths of the target" OFF)

function(norelsa_light_moc)
  if(NORELSA_MOC_INCLUDES)
    return()
  endif()
  get_target_property(moc Qt6::moc LOCATION)
  set(NORELSA_MOC ${moc})
  set(wrapper ${CMAKE_BINARY_DIR}/moc-without-includes.sh)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/moc.sh.in ${wrapper} @ONLY
                 FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                                  WORLD_EXECUTE)
  norelsa_collect_targets(${PROJECT_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(automoc ${t} AUTOMOC)
    if(automoc)
      set_target_properties(${t} PROPERTIES AUTOMOC_EXECUTABLE ${wrapper})
    endif()
  endforeach()
endfunction()
