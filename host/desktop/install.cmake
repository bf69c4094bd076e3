# What `cmake --install` puts in place: the game, its assets, its menu entry
# with icons in the hicolor theme, and its manual page.
install(TARGETS chalkstudio-desktop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CHALK_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/chalkstudio
  PATTERN "chalkstudio_icon_*.png" EXCLUDE)
foreach(size 48 64 128 256)
  install(FILES ${CHALK_ASSETS_DIR}/chalkstudio_icon_${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME chalkstudio.png)
endforeach()
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/desktop/chalkstudio.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${CMAKE_CURRENT_SOURCE_DIR}/desktop/chalkstudio.6.in ${CMAKE_CURRENT_BINARY_DIR}/chalkstudio.6 @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/chalkstudio.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
