# Libraries and flags of the browser build (the `web` preset, driven by ./web). The dependencies come
# from the static prefix that tools/web/build-deps.sh builds from Debian's source packages.
set(EB_WEB_PREFIX "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "the browser dependencies")
list(APPEND CMAKE_FIND_ROOT_PATH "${EB_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${EB_WEB_PREFIX}")

find_package(box2d CONFIG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)

# Header-only; the prefix holds a private copy so the system include folder never reaches this compile.
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE "${EB_WEB_PREFIX}/include")
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)

# The SDL libraries are plain archives (build-deps.sh compiles them without their CMake scripts).
add_library(eb_sdl2 INTERFACE)
target_include_directories(eb_sdl2 SYSTEM INTERFACE "${EB_WEB_PREFIX}/include/SDL2")
target_link_libraries(eb_sdl2 INTERFACE "${EB_WEB_PREFIX}/lib/libSDL2_ttf.a" "${EB_WEB_PREFIX}/lib/libSDL2_image.a"
                                        "${EB_WEB_PREFIX}/lib/libSDL2.a" Freetype::Freetype ZLIB::ZLIB)

# The browser's C++ library (libc++ 13) has coroutines only under <experimental/>: a small <coroutine>
# of ours brings them into std. Exceptions are off there unless asked for, and our loaders throw.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
# Box2D there is built with engine/compat/web/b2_user_settings.h (64-bit user data for handles).
add_compile_definitions(B2_USER_SETTINGS)
include_directories(SYSTEM "${PROJECT_SOURCE_DIR}/engine/compat/web")
add_link_options(-fexceptions)
