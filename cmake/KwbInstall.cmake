# cmake --install: the program with its HTTPS module, the installation helper, their manual
# pages, and below <prefix>/share the desktop entry, the MIME types, the AppStream metainfo
# and the icons. The entry names the program at its installed path, so it is written at
# install time, straight into the prefix: an install writes nothing into the build tree (but
# CMake's own install_manifest.txt), so a build tree that is read-only to the installing
# user installs as well. An installed program then writes nothing into the user's own
# desktop folders. Without DESTDIR (a staged package refreshes them when it is unpacked) the
# desktop's databases below <prefix>/share are refreshed, where their tools are installed.
include(GNUInstallDirs)
install(TARGETS Tarvola-Dozave KWB_SW_Check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kwb_https LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/Tarvola-Dozave)
install(DIRECTORY ${PROJECT_BINARY_DIR}/shell/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)

# The manual pages and the metainfo carry the build's version number.
foreach(page Tarvola-Dozave KWB_SW_Check)
  configure_file(${PROJECT_SOURCE_DIR}/resources/man/${page}.1.in ${PROJECT_BINARY_DIR}/man/${page}.1 @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/man/${page}.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# Software centres know the program by a reverse domain name of the maker's; the entry it
# launches is named after the application id.
set(KWB_DESKTOP_ID "KWB.TarvolaZadade.1285.3")
set(KWB_METAINFO_ID "example.jvn_software.tarvola_dozave")
configure_file(${PROJECT_SOURCE_DIR}/resources/desktop/metainfo.xml.in
               ${PROJECT_BINARY_DIR}/metainfo/${KWB_METAINFO_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/metainfo/${KWB_METAINFO_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

install(CODE "
  set(kwb_share \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
  set(kwb_files \"\${kwb_share}/applications/${KWB_DESKTOP_ID}.desktop\"
                \"\${kwb_share}/mime/packages/${KWB_DESKTOP_ID}.xml\")
  foreach(kwb_file IN LISTS kwb_files)
    message(STATUS \"Writing: \${kwb_file}\")
  endforeach()
  execute_process(COMMAND \"$<TARGET_FILE:kwb_desktop_files>\"
                    \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Tarvola-Dozave\" \"\${kwb_share}\"
                  RESULT_VARIABLE kwb_result)
  if(NOT kwb_result EQUAL 0)
    message(FATAL_ERROR \"The desktop entry could not be written.\")
  endif()
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \${kwb_files})
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(kwb_update_desktop update-desktop-database)
    find_program(kwb_update_mime update-mime-database)
    if(kwb_update_desktop)
      execute_process(COMMAND \"\${kwb_update_desktop}\" \"\${kwb_share}/applications\")
    endif()
    if(kwb_update_mime)
      execute_process(COMMAND \"\${kwb_update_mime}\" \"\${kwb_share}/mime\")
    endif()
  endif()
")
