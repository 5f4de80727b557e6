# The browser build: emscripten 3.1.6, WebGL2, one thread. SDL2 and Bullet come from
# scripts/web/build_libs (Debian's sources built with emscripten) in RP_WEB_DEPS; the header-only
# libraries (GLM, nlohmann-json, stb) are Debian's own headers, seen through a folder that holds
# only them so that no other desktop header can reach the web compile.
set(RP_WEB_DEPS "${CMAKE_SOURCE_DIR}/build/web/deps/prefix" CACHE PATH
    "Libraries built for the web by scripts/web/build_libs")
if(NOT EXISTS "${RP_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "No web libraries in ${RP_WEB_DEPS}: run scripts/build_web")
endif()

set(rp_web_headers "${CMAKE_BINARY_DIR}/system-headers")
file(MAKE_DIRECTORY "${rp_web_headers}")
foreach(dir nlohmann glm stb)
  file(CREATE_LINK "/usr/include/${dir}" "${rp_web_headers}/${dir}" SYMBOLIC)
endforeach()

# The game catches errors from scene files and JSON, so exceptions must work. Routines use the
# experimental coroutine header (engine/core/coro.h), which this clang calls deprecated.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

add_library(rp_deps INTERFACE)
target_include_directories(rp_deps SYSTEM INTERFACE
  "${RP_WEB_DEPS}/include/SDL2" "${RP_WEB_DEPS}/include/bullet" "${rp_web_headers}"
  "${rp_web_headers}/stb")
target_compile_definitions(rp_deps INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(rp_deps INTERFACE
  "${RP_WEB_DEPS}/lib/libSDL2.a" "${RP_WEB_DEPS}/lib/libBulletDynamics.a"
  "${RP_WEB_DEPS}/lib/libBulletCollision.a" "${RP_WEB_DEPS}/lib/libLinearMath.a")

# SDL's page code calls these library helpers without asking for them. They are named in a file
# because their "$" would not survive the build tool's shell.
set(rp_sdl_js_helpers "${CMAKE_BINARY_DIR}/sdl_js_helpers.json")
file(WRITE "${rp_sdl_js_helpers}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")

# Where the page and its files go: one folder of static files.
set(RP_WEB_SITE "${CMAKE_BINARY_DIR}/site" CACHE PATH "The folder the page is written to")
set(rp_web_link_options
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free,_rp_probe -sEXPORTED_RUNTIME_METHODS=ccall,cwrap
  -sMINIFY_HTML=0 -sENVIRONMENT=web
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${rp_sdl_js_helpers}"
  "SHELL:--shell-file ${CMAKE_SOURCE_DIR}/app/web/shell.html"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
