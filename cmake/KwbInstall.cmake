# cmake --install: the program with its HTTPS module, the installation helper, and below
# <prefix>/share the desktop entry, the MIME types and the icons. The entry names the program
# at its installed path; an installed program then writes nothing into the user's own
# desktop folders. Without DESTDIR (a staged package refreshes them when it is unpacked) the
# desktop's databases below <prefix>/share are refreshed, where their tools are installed.
include(GNUInstallDirs)
install(TARGETS Tarvola-Dozave KWB_SW_Check RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS kwb_https LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/Tarvola-Dozave)
install(DIRECTORY ${PROJECT_BINARY_DIR}/shell/icons/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(CODE "
  set(kwb_stage \"${PROJECT_BINARY_DIR}/shell/desktop-files\")
  file(REMOVE_RECURSE \"\${kwb_stage}\")
  execute_process(COMMAND \"$<TARGET_FILE:kwb_desktop_files>\"
                    \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/Tarvola-Dozave\" \"\${kwb_stage}\"
                  RESULT_VARIABLE kwb_result)
  if(NOT kwb_result EQUAL 0)
    message(FATAL_ERROR \"The desktop entry could not be written.\")
  endif()
  set(kwb_share \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}\")
  file(INSTALL DESTINATION \"\${kwb_share}/applications\" TYPE FILE FILES
       \"\${kwb_stage}/applications/KWB.TarvolaZadade.1285.3.desktop\")
  file(INSTALL DESTINATION \"\${kwb_share}/mime/packages\" TYPE FILE FILES
       \"\${kwb_stage}/mime/packages/KWB.TarvolaZadade.1285.3.xml\")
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
