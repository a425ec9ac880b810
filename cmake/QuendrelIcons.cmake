# The program's pictures, drawn as SVG and rendered to PNG by rsvg-convert:
# - the program icon, packaging/icons/quendrel.svg, at the sizes desktops use;
#   the window embeds the same renders (":/icons/quendrel-N.png"), so window,
#   tray, About box and menu entry agree;
# - the window's own pictures, res/pictures/*.svg (the trees' nodes, the
#   project form's buttons, the drag picture, the toolbar's and the status
#   bar's pictures), embedded as ":/pictures/NAME-N.png" at the sizes the window shows them at one, one and
#   a half and two device pixels per point.
find_program(QUENDREL_RSVG_CONVERT rsvg-convert)
if(NOT QUENDREL_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the program's icon and pictures: install librsvg2-bin (scripts/install-deps.sh)")
endif()

# Renders SVG at each of SIZES (square) into FOLDER as NAME-SIZE.png and appends
# the files to the list OUT. Rendered while configuring, as plain files: they
# are then no target's output, so the targets that embed or install them cannot
# race to render them (as two targets listing one custom command's outputs do
# under make). A changed SVG configures again.
function(quendrel_render_svg svg name folder sizes out)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${svg})
  file(MAKE_DIRECTORY ${folder})
  set(pngs ${${out}})
  foreach(size IN LISTS sizes)
    set(png ${folder}/${name}-${size}.png)
    if(NOT EXISTS ${png} OR ${svg} IS_NEWER_THAN ${png})
      execute_process(
        COMMAND ${QUENDREL_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${svg}
        RESULT_VARIABLE rendered)
      if(NOT rendered EQUAL 0)
        file(REMOVE ${png})
        message(FATAL_ERROR "rsvg-convert could not render ${svg} at ${size}x${size}")
      endif()
    endif()
    list(APPEND pngs ${png})
  endforeach()
  set(${out} ${pngs} PARENT_SCOPE)
endfunction()

set(QUENDREL_ICON_SIZES 16 22 24 32 48 64 128 256)
set(quendrel_icon_svg ${PROJECT_SOURCE_DIR}/packaging/icons/quendrel.svg)
set(quendrel_icon_dir ${PROJECT_BINARY_DIR}/icons)
set(quendrel_icon_pngs "")
quendrel_render_svg(${quendrel_icon_svg} quendrel ${quendrel_icon_dir} "${QUENDREL_ICON_SIZES}" quendrel_icon_pngs)
foreach(size IN LISTS QUENDREL_ICON_SIZES)
  install(FILES ${quendrel_icon_dir}/quendrel-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME quendrel.png)
endforeach()
install(FILES ${quendrel_icon_svg} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The sizes of each kind of picture; the code that loads them names the same
# sizes (gui/remote/NodePictures.h, gui/project/ProjectIcons.h, gui/GuiIcons.cpp).
set(quendrel_node_picture_sizes 16 24 32 48)
set(quendrel_button_picture_sizes 40 60 80)
set(quendrel_drag_picture_sizes 32 64)
set(quendrel_bar_picture_sizes 16 24 32 48)
set(quendrel_picture_src ${PROJECT_SOURCE_DIR}/res/pictures)
set(quendrel_picture_dir ${PROJECT_BINARY_DIR}/pictures)
set(quendrel_picture_pngs "")
foreach(name computer terminal removable harddisk cdrom folder file)
  quendrel_render_svg(${quendrel_picture_src}/node-${name}.svg node-${name} ${quendrel_picture_dir}
    "${quendrel_node_picture_sizes}" quendrel_picture_pngs)
endforeach()
foreach(name status send receive setup)
  quendrel_render_svg(${quendrel_picture_src}/project-${name}.svg project-${name} ${quendrel_picture_dir}
    "${quendrel_button_picture_sizes}" quendrel_picture_pngs)
endforeach()
foreach(name offline activity-1 activity-2 activity-3 activity-4 toolbar-add toolbar-receive toolbar-firmware)
  quendrel_render_svg(${quendrel_picture_src}/${name}.svg ${name} ${quendrel_picture_dir}
    "${quendrel_bar_picture_sizes}" quendrel_picture_pngs)
endforeach()
quendrel_render_svg(${quendrel_picture_src}/several-files.svg several-files ${quendrel_picture_dir}
  "${quendrel_drag_picture_sizes}" quendrel_picture_pngs)

if(TARGET quendrel_gui)
  qt_add_resources(quendrel_gui "quendrel_icons"
    PREFIX "/icons"
    BASE ${quendrel_icon_dir}
    FILES ${quendrel_icon_pngs})
  qt_add_resources(quendrel_gui "quendrel_pictures"
    PREFIX "/pictures"
    BASE ${quendrel_picture_dir}
    FILES ${quendrel_picture_pngs})
endif()
