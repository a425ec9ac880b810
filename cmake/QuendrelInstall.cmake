# What `cmake --install` puts where a Debian system expects it (GNUInstallDirs,
# every destination relative to the prefix, so the same tree installs under
# /usr/local by hand and under /usr in the package): the three programs, their
# manual pages and bash completion, the desktop entry and AppStream metainfo,
# the udev rule, the systemd user unit and the documents. The icons are
# installed by QuendrelIcons.cmake, the translations by res/.

# The version as the programs print it ("2.20" for project version 2.2).
set(QUENDREL_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
string(LENGTH "${PROJECT_VERSION_MINOR}" minor_digits)
if(minor_digits EQUAL 1)
  string(APPEND QUENDREL_PACKAGE_VERSION "0")
endif()

# The date of the sources (the last commit), so a rebuild of the same sources
# writes the same pages and package; the build day outside a git checkout.
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cs WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE QUENDREL_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%cD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE QUENDREL_CHANGELOG_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
endif()
if(NOT QUENDREL_RELEASE_DATE OR NOT QUENDREL_CHANGELOG_DATE)
  string(TIMESTAMP QUENDREL_RELEASE_DATE "%Y-%m-%d" UTC)
  string(TIMESTAMP QUENDREL_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()

set(QUENDREL_PACKAGE_MAINTAINER "Quendrel maintainers <maintainers@quendrel.example>"
  CACHE STRING "Name and address in the package's Maintainer field and changelog")
set(QUENDREL_UDEV_RULES_DIR "lib/udev/rules.d" CACHE STRING "udev rules folder, below the prefix")
set(QUENDREL_SYSTEMD_USER_UNIT_DIR "lib/systemd/user" CACHE STRING "systemd user units folder, below the prefix")
set(QUENDREL_BASH_COMPLETION_DIR "${CMAKE_INSTALL_DATADIR}/bash-completion/completions"
  CACHE STRING "bash completions folder, below the prefix")
set(QUENDREL_APP_ID "com.veldanor.Quendrel") # the desktop entry's and metainfo's id
# Debian keeps a package's documents in /usr/share/doc/<package>, and the
# package is "quendrel" (GNUInstallDirs would take the project's name).
set(QUENDREL_DOC_DIR "${CMAKE_INSTALL_DATAROOTDIR}/doc/quendrel")

find_program(QUENDREL_GZIP gzip REQUIRED)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${generated})

# The programs.
set(quendrel_programs quendrel-cli quendrel-sim)
if(TARGET quendrel)
  list(PREPEND quendrel_programs quendrel)
endif()
install(TARGETS ${quendrel_programs} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (the package's, or `cmake --install --strip`) also drops the
# compiler's version notes (.comment), as Debian's own packages do (dh_strip);
# CMake's strip keeps them.
if(CMAKE_OBJCOPY)
  foreach(program IN LISTS quendrel_programs)
    install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/${program}\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
  endforeach()
endif()

# The manual pages, from each program's --help and its template, compressed as
# Debian keeps them (gzip -9n: no name or time stamp, so the same every build).
set(quendrel_generated_docs "")
foreach(program IN LISTS quendrel_programs)
  set(page ${generated}/${program}.1)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DTEMPLATE=${packaging}/man/${program}.1.in
      -DOUTPUT=${page} -DVERSION=${QUENDREL_PACKAGE_VERSION} -DDATE=${QUENDREL_RELEASE_DATE}
      -P ${PROJECT_SOURCE_DIR}/cmake/HelpToMan.cmake
    COMMAND ${QUENDREL_GZIP} -9nf ${page}
    DEPENDS ${program} ${packaging}/man/${program}.1.in ${PROJECT_SOURCE_DIR}/cmake/HelpToMan.cmake
    COMMENT "Writing the manual page ${program}(1)"
    VERBATIM)
  list(APPEND quendrel_generated_docs ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

# The bash completion, written by quendrel-cli from its option table.
set(completion ${generated}/quendrel-cli.bash)
add_custom_command(OUTPUT ${completion}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:quendrel-cli> -DARGS=--bash-completion -DOUTPUT=${completion}
    -P ${PROJECT_SOURCE_DIR}/cmake/RunToFile.cmake
  DEPENDS quendrel-cli ${PROJECT_SOURCE_DIR}/cmake/RunToFile.cmake
  COMMENT "Writing the bash completion of quendrel-cli"
  VERBATIM)
list(APPEND quendrel_generated_docs ${completion})
install(FILES ${completion} DESTINATION ${QUENDREL_BASH_COMPLETION_DIR} RENAME quendrel-cli)

# The Debian changelog of a package built here (a native package keeps it as
# changelog.gz beside the copyright).
configure_file(${packaging}/debian/changelog.in ${generated}/changelog @ONLY)
add_custom_command(OUTPUT ${generated}/changelog.gz
  COMMAND ${QUENDREL_GZIP} -9nkf ${generated}/changelog
  DEPENDS ${generated}/changelog
  VERBATIM)
list(APPEND quendrel_generated_docs ${generated}/changelog.gz)
add_custom_target(quendrel_docs ALL DEPENDS ${quendrel_generated_docs})

# The desktop: menu entry and AppStream metainfo.
if(TARGET quendrel)
  configure_file(${packaging}/desktop/${QUENDREL_APP_ID}.metainfo.xml.in ${generated}/${QUENDREL_APP_ID}.metainfo.xml
    @ONLY)
  install(FILES ${packaging}/desktop/${QUENDREL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${generated}/${QUENDREL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

# The cradles' device access and the daemon as a user service.
install(FILES ${packaging}/udev/60-quendrel-cradle.rules DESTINATION ${QUENDREL_UDEV_RULES_DIR})
install(FILES ${packaging}/systemd/quendrel-daemon@.service DESTINATION ${QUENDREL_SYSTEMD_USER_UNIT_DIR})

# The documents.
install(FILES ${packaging}/debian/copyright ${generated}/changelog.gz DESTINATION ${QUENDREL_DOC_DIR})
install(FILES README.md docs/CLI.md docs/DAEMON.md docs/CRADLE.md docs/SIMULATOR.md docs/PLATFORM.md
  DESTINATION ${QUENDREL_DOC_DIR})
