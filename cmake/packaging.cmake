# Installing the game like any other desktop program: `cmake --install` lays out bin/ and
# share/, and `cpack -G DEB` wraps the same layout in a Debian package. The installed executable
# finds share/riverpaddle/content from its own location (app/content_location.cpp).
include(GNUInstallDirs)

set(rp_app_id io.riverpaddle.Riverpaddle)

install(TARGETS riverpaddle RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/ DESTINATION ${CMAKE_INSTALL_DATADIR}/riverpaddle/content
        PATTERN "README.md" EXCLUDE)

install(FILES packaging/${rp_app_id}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
string(TIMESTAMP RP_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file(packaging/${rp_app_id}.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/${rp_app_id}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${rp_app_id}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# One vector icon, rendered to the sizes desktops look for. Without rsvg-convert (scripts/setup
# --package installs it) only the scalable icon is installed.
install(FILES packaging/riverpaddle.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${rp_app_id}.svg)
find_program(RP_RSVG_CONVERT rsvg-convert)
if(RP_RSVG_CONVERT)
  set(rp_icons)
  foreach(size 32 48 64 128 256)
    set(png ${CMAKE_BINARY_DIR}/packaging/icons/${size}/${rp_app_id}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/icons/${size}
      COMMAND ${RP_RSVG_CONVERT} -w ${size} -h ${size} ${CMAKE_SOURCE_DIR}/packaging/riverpaddle.svg -o ${png}
      DEPENDS ${CMAKE_SOURCE_DIR}/packaging/riverpaddle.svg VERBATIM)
    list(APPEND rp_icons ${png})
    install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(rp_icons ALL DEPENDS ${rp_icons})
endif()

set(CPACK_PACKAGE_NAME riverpaddle)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "paddling race game: cross rivers and race through checkpoint rings")
set(CPACK_PACKAGE_CONTACT "Riverpaddle developers <dev@riverpaddle.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the executable links are found by dpkg-shlibdeps; the rest is what it
# opens at run time: the font, Mesa's GL drivers, and xdg-open for web links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libegl-mesa0, libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
