# Set-up of the browser build (emscripten), included by the top-level CMakeLists.txt:
#   emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release   (scripts/web.sh does it)
#
# emscripten compiles against its own C library, so the host's include folder is off
# limits; only the header-only JSON library is taken from it, through a folder of its own.
find_path(HEROLINE_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(HEROLINE_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${HEROLINE_HOST_HEADERS})
if(NOT EXISTS ${HEROLINE_HOST_HEADERS}/nlohmann)
  file(CREATE_LINK ${HEROLINE_JSON_INCLUDE}/nlohmann ${HEROLINE_HOST_HEADERS}/nlohmann SYMBOLIC)
endif()
add_library(nlohmann_json INTERFACE)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${HEROLINE_HOST_HEADERS})

# The optimizer passes of emscripten's linker run on node and need its JavaScript parser;
# Debian installs it where node does not look by itself.
find_path(HEROLINE_NODE_MODULES acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH
          REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${HEROLINE_NODE_MODULES})

# Lean: -O2, and C++ exceptions caught as on the desktop (the table loaders throw). The
# routines hand over from one coroutine to the next as tail calls, which WebAssembly has
# as a feature of its own (in every current browser: Chrome 112, Firefox 121, Safari 18.2).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
add_compile_options(-fexceptions -mtail-call -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions -mtail-call $<$<CONFIG:Release>:-O2>)
