# The build settings every Haulroad project shares: the main build (with bench/), the long runs
# of bench/soak and the fuzz targets of tests/fuzz.
#   include(<root>/cmake/Haulroad.cmake)
#   hr_compile_flags()     the compiler flags, for the calling folder and the folders below it
#   hr_game_libraries()    one static library hr_<folder> per folder of src/, with its links
include_guard(GLOBAL)

get_filename_component(HR_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
set(HR_SRC ${HR_ROOT}/src)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

option(HAULROAD_WERROR "Treat warnings as errors" OFF)
option(HAULROAD_SANITIZE "Build with address and undefined-behaviour sanitizers" OFF)
option(HAULROAD_DESKTOP "Build the SDL/OpenGL desktop host" ON)
# Invariant checks (HR_ASSERT) are on in every build but the optimised ones.
if(CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(hr_asserts_default OFF)
else()
  set(hr_asserts_default ON)
endif()
option(HAULROAD_ASSERTS "Stop at once when an invariant of the code is broken" ${hr_asserts_default})

function(hr_compile_flags)
  add_compile_options(-Wall -Wextra -Wpedantic)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports -Wrestrict falsely on "literal" + std::string at -O2 and above.
    add_compile_options(-Wno-restrict)
  endif()
  if(HAULROAD_WERROR)
    add_compile_options(-Werror)
  endif()
  if(HAULROAD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
  endif()
  if(HAULROAD_ASSERTS)
    add_compile_definitions(HAULROAD_ASSERTS=1)
  endif()
endfunction()

# hr_folder_library(<name> <folder> [DEPS ...] [PRIVATE_DEPS ...] [EXTRA_FOLDERS ...]): one
# static library from the .cpp files of a folder of src/ (and of any extra folders). Code includes
# "platform/core/Engine.h", rooted at src/, yet a library sees only its own folders and those of
# the libraries it links: each one exports an include root of its own that holds just its folders.
# The third-party libraries a folder uses inside go in PRIVATE_DEPS, so that their headers reach no
# library above it.
function(hr_folder_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS;EXTRA_FOLDERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  set(sources)
  foreach(f ${folder} ${ARG_EXTRA_FOLDERS})
    get_filename_component(parent ${root}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT IS_SYMLINK ${root}/${f})
      file(CREATE_LINK ${HR_SRC}/${f} ${root}/${f} SYMBOLIC)
    endif()
    file(GLOB folder_sources CONFIGURE_DEPENDS ${HR_SRC}/${f}/*.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS} ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# A macro, so that the packages it finds are seen by the caller's targets. A library whose
# target the caller has already made (the browser build makes them all from source) is not
# looked for.
macro(hr_game_libraries)
  find_package(PkgConfig REQUIRED)
  if(NOT TARGET glm::glm)
    find_package(glm CONFIG REQUIRED)
  endif()
  if(NOT TARGET nlohmann_json::nlohmann_json)
    find_package(nlohmann_json 3.11 CONFIG REQUIRED)
  endif()
  if(NOT TARGET SQLite::SQLite3)
    find_package(SQLite3 REQUIRED)
  endif()
  if(NOT TARGET PkgConfig::BULLET)
    pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
  endif()

  # The platform: a small engine of our own.
  hr_folder_library(hr_log platform/log)
  # The store's own tests reach into the database file, so the database comes as a target of ours.
  add_library(hr_sqlite INTERFACE)
  target_link_libraries(hr_sqlite INTERFACE SQLite::SQLite3)
  hr_folder_library(hr_data platform/data DEPS nlohmann_json::nlohmann_json glm::glm)
  hr_folder_library(hr_core platform/core DEPS hr_log glm::glm)
  # The core's services of the layers above it: each puts itself in an engine's directory and
  # hooks its per-frame work into the frame; the standard engine is the core with both.
  hr_folder_library(hr_store platform/store DEPS hr_log hr_core PRIVATE_DEPS hr_sqlite)
  hr_folder_library(hr_adnet platform/adnet DEPS hr_log hr_data hr_core)
  hr_folder_library(hr_services platform/services DEPS hr_store hr_adnet)
  hr_folder_library(hr_physics platform/physics DEPS hr_core PRIVATE_DEPS PkgConfig::BULLET)
  hr_folder_library(hr_vehicle platform/vehicle DEPS hr_physics hr_data PRIVATE_DEPS PkgConfig::BULLET)
  # Triangle meshes made in code, below both the scenes that make them and the host that draws
  # them.
  hr_folder_library(hr_mesh platform/mesh DEPS hr_core glm::glm)
  # The chase camera's framing and what stops its view, without a window.
  hr_folder_library(hr_camera platform/camera DEPS hr_core hr_physics)

  # The game: never includes SDL, OpenGL, Bullet or SQLite.
  hr_folder_library(hr_state state DEPS hr_core hr_store)
  hr_folder_library(hr_ads ads DEPS hr_core hr_adnet)
  hr_folder_library(hr_levels levels DEPS hr_state hr_ads hr_core hr_vehicle)
  hr_folder_library(hr_objectives objectives DEPS hr_levels hr_state hr_core hr_vehicle)
  hr_folder_library(hr_frontend frontend DEPS hr_state hr_ads hr_levels hr_core)
  hr_folder_library(hr_presentation presentation DEPS hr_state hr_core hr_physics)

  # The content: the world, the levels and the trucks as loaded from data/, and their checks.
  hr_folder_library(hr_content content DEPS hr_levels hr_state hr_vehicle hr_physics hr_data)
  # The two scenes of the game, built in code from the content, and their pieces.
  hr_folder_library(hr_scenes scenes DEPS hr_content hr_levels hr_objectives hr_frontend hr_mesh
                    hr_presentation hr_ads hr_vehicle hr_data)
  # What drives the game without a player: the autopilot, scripted and headless runs, the
  # budget tool.
  hr_folder_library(hr_tools tools DEPS hr_scenes hr_content hr_services)

  if(HAULROAD_DESKTOP)
    # The window, GL and widget libraries of the host, as one target that the host's own tests
    # and benchmarks link too (the browser build makes its own from source).
    if(NOT TARGET hr_window_libraries)
      find_package(SDL2 CONFIG REQUIRED)
      pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
      pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
      pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
      add_library(hr_window_libraries INTERFACE)
      target_link_libraries(hr_window_libraries INTERFACE SDL2::SDL2 PkgConfig::IMGUI
                            PkgConfig::EPOXY PkgConfig::STB)
    endif()
    # The host in rooms: the 3D picture, the widgets over it, the sound, the keys and pointers,
    # and the window (or the page) that runs them. In a browser the host has the page's own
    # code beside it.
    hr_folder_library(hr_render platform/render DEPS hr_core hr_mesh hr_camera
                      PRIVATE_DEPS hr_window_libraries)
    hr_folder_library(hr_audio platform/audio DEPS hr_core PRIVATE_DEPS hr_window_libraries)
    hr_folder_library(hr_input platform/input DEPS hr_core hr_vehicle
                      PRIVATE_DEPS hr_window_libraries)
    hr_folder_library(hr_ui platform/ui DEPS hr_core hr_adnet hr_input hr_render
                      PRIVATE_DEPS hr_window_libraries)
    set(host_extra)
    if(EMSCRIPTEN)
      set(host_extra EXTRA_FOLDERS platform/host/web)
    endif()
    hr_folder_library(hr_desktop platform/host/desktop DEPS hr_core hr_store hr_vehicle hr_render hr_ui
                      hr_audio hr_input hr_camera PRIVATE_DEPS hr_window_libraries ${host_extra})
  endif()
endmacro()
