# Every library comes from Debian's packages (scripts/setup installs them). The browser build
# takes its own copies, built for the web from the same Debian sources (cmake/web.cmake).
if(EMSCRIPTEN)
  include(cmake/web.cmake)
  return()
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(SQLITE REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(glm REQUIRED)

add_library(rp_deps INTERFACE)
target_include_directories(rp_deps INTERFACE /usr/include/stb)
target_compile_definitions(rp_deps INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL)
target_link_libraries(rp_deps INTERFACE
  SDL2::SDL2 PkgConfig::BULLET PkgConfig::SQLITE PkgConfig::GLES
  nlohmann_json::nlohmann_json glm::glm Threads::Threads stb)
