# Precompiled headers for the native GCC builds. Most of a compile here is spent parsing the same
# third-party headers (nlohmann/json in every file that reads data, gtest in every test), so each of two
# small targets precompiles them once and every library, program and test reuses that. Only headers
# that are not ours go in: editing a game or engine header never rebuilds the precompiled one. The
# browser and fuzz builds (clang) compile without, which keeps every file's own includes honest.
option(EB_PCH "Precompile the heavy third-party headers (GCC builds)" ON)

set(EB_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional> <map> <memory> <optional>
    <sstream> <stdexcept> <string> <string_view> <vector> <nlohmann/json.hpp>)

if(EB_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT EMSCRIPTEN AND NOT EB_FUZZ)
    # SDL's pkg-config flags define _REENTRANT for whatever links SDL, and GCC refuses a precompiled
    # header built under other macros. Under g++ on glibc it changes nothing (_GNU_SOURCE is always on),
    # so every file gets it and one precompiled header serves them all.
    add_compile_definitions(_REENTRANT)
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/stubs/eb_pch.cpp "// holds the precompiled headers\n")
    add_library(eb_pch STATIC ${CMAKE_CURRENT_BINARY_DIR}/stubs/eb_pch.cpp)
    target_compile_options(eb_pch PRIVATE ${EB_WARNINGS})
    target_link_libraries(eb_pch PRIVATE nlohmann_json::nlohmann_json)
    target_precompile_headers(eb_pch PRIVATE ${EB_PCH_HEADERS})
endif()

# Makes `target` use the precompiled headers when they are built; a no-op otherwise.
function(eb_use_pch target)
    if(TARGET eb_pch)
        target_precompile_headers(${target} REUSE_FROM eb_pch)
    endif()
endfunction()

# The same for test programs, with gtest and gmock added.
function(eb_use_test_pch target)
    if(TARGET eb_pch AND NOT TARGET eb_test_pch)
        file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/stubs/eb_test_pch.cpp "// holds the precompiled headers\n")
        add_library(eb_test_pch STATIC ${CMAKE_CURRENT_BINARY_DIR}/stubs/eb_test_pch.cpp)
        target_compile_options(eb_test_pch PRIVATE ${EB_WARNINGS})
        target_link_libraries(eb_test_pch PRIVATE nlohmann_json::nlohmann_json GTest::gtest GTest::gmock)
        target_precompile_headers(eb_test_pch PRIVATE ${EB_PCH_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    if(TARGET eb_test_pch)
        target_precompile_headers(${target} REUSE_FROM eb_test_pch)
    endif()
endfunction()
