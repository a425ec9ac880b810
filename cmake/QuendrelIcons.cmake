# The program icon: packaging/icons/quendrel.svg, drawn for this program, and
# its PNG renders at the sizes desktops use. The window embeds the same renders
# (":/icons/quendrel-N.png"), so window, tray, About box and menu entry agree.
find_program(QUENDREL_RSVG_CONVERT rsvg-convert)
if(NOT QUENDREL_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the program icon: install librsvg2-bin (scripts/install-deps.sh)")
endif()

set(QUENDREL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(quendrel_icon_svg ${PROJECT_SOURCE_DIR}/packaging/icons/quendrel.svg)
set(quendrel_icon_pngs "")
foreach(size IN LISTS QUENDREL_ICON_SIZES)
  set(png ${PROJECT_BINARY_DIR}/icons/quendrel-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${QUENDREL_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${quendrel_icon_svg}
    DEPENDS ${quendrel_icon_svg}
    COMMENT "Rendering the ${size}x${size} program icon"
    VERBATIM)
  list(APPEND quendrel_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quendrel.png)
endforeach()
install(FILES ${quendrel_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
add_custom_target(quendrel_icons ALL DEPENDS ${quendrel_icon_pngs})

if(TARGET quendrel_gui)
  qt_add_resources(quendrel_gui "quendrel_icons"
    PREFIX "/icons"
    BASE ${PROJECT_BINARY_DIR}/icons
    FILES ${quendrel_icon_pngs})
endif()
