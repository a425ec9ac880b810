# The program icon: packaging/icons/quendrel.svg, drawn for this program, and
# its PNG renders at the sizes desktops use. The window embeds the same renders
# (":/icons/quendrel-N.png"), so window, tray, About box and menu entry agree.
find_program(QUENDREL_RSVG_CONVERT rsvg-convert)
if(NOT QUENDREL_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the program icon: install librsvg2-bin (scripts/install-deps.sh)")
endif()

set(QUENDREL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(quendrel_icon_svg ${PROJECT_SOURCE_DIR}/packaging/icons/quendrel.svg)
set(quendrel_icon_dir ${PROJECT_BINARY_DIR}/icons)
set(quendrel_icon_pngs "")

# Rendered while configuring, as plain files: they are then no target's output,
# so the targets that embed or install them cannot race to render them (as two
# targets listing one custom command's outputs do under make). A changed SVG
# configures again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${quendrel_icon_svg})
file(MAKE_DIRECTORY ${quendrel_icon_dir})
foreach(size IN LISTS QUENDREL_ICON_SIZES)
  set(png ${quendrel_icon_dir}/quendrel-${size}.png)
  if(NOT EXISTS ${png} OR ${quendrel_icon_svg} IS_NEWER_THAN ${png})
    execute_process(
      COMMAND ${QUENDREL_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${quendrel_icon_svg}
      RESULT_VARIABLE rendered)
    if(NOT rendered EQUAL 0)
      file(REMOVE ${png})
      message(FATAL_ERROR "rsvg-convert could not render the ${size}x${size} program icon")
    endif()
  endif()
  list(APPEND quendrel_icon_pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quendrel.png)
endforeach()
install(FILES ${quendrel_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

if(TARGET quendrel_gui)
  qt_add_resources(quendrel_gui "quendrel_icons"
    PREFIX "/icons"
    BASE ${quendrel_icon_dir}
    FILES ${quendrel_icon_pngs})
endif()
