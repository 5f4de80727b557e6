# The page as an installable web app: its manifest and icons next to index.html, and a service
# worker stamped with the hash of every file of this build (scripts/web/stamp_site), written
# each time the page links so it always describes the files beside it.
find_program(RP_RSVG_CONVERT rsvg-convert REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(rp_icon_source ${CMAKE_SOURCE_DIR}/packaging/riverpaddle.svg)
add_custom_command(TARGET riverpaddle POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RP_WEB_SITE}/icons
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/app/web/manifest.webmanifest ${RP_WEB_SITE}/
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${rp_icon_source} ${RP_WEB_SITE}/icons/icon.svg
  COMMAND ${RP_RSVG_CONVERT} -w 192 -h 192 ${rp_icon_source} -o ${RP_WEB_SITE}/icons/icon-192.png
  COMMAND ${RP_RSVG_CONVERT} -w 512 -h 512 ${rp_icon_source} -o ${RP_WEB_SITE}/icons/icon-512.png
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/scripts/web/stamp_site ${RP_WEB_SITE}
  VERBATIM)
