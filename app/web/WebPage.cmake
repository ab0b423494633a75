# The web page: emberblade.js and .wasm, the packed assets (emberblade.data) and our own page, all in
# EB_WEB_OUT (build/web with the `web` preset).
set(EB_WEB_OUT "${PROJECT_BINARY_DIR}/page" CACHE PATH "where the web page is written")
file(GLOB web_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
add_executable(emberblade ${web_srcs})
target_compile_options(emberblade PRIVATE ${EB_WARNINGS})
target_link_libraries(emberblade PRIVATE eb_app eb_backend_web)
set_target_properties(emberblade PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${EB_WEB_OUT}")

set(font "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
set(storage_js "${PROJECT_SOURCE_DIR}/engine/backend/web/BrowserStorage.js")
set(runtime_js "${PROJECT_SOURCE_DIR}/engine/backend/web/BrowserRuntime.js")
target_link_options(emberblade PRIVATE
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,FS
    -lidbfs.js
    "SHELL:--js-library ${runtime_js}"
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=eb_runtime_helpers
    "SHELL:--pre-js ${storage_js}"
    # The pixel-art sources are for the art tool, not the game.
    "SHELL:--exclude-file ${PROJECT_SOURCE_DIR}/assets/art"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
    # The text engine opens the desktop's font path; the page carries the file at the same place.
    "SHELL:--preload-file ${font}@${font}")
set_property(TARGET emberblade APPEND PROPERTY LINK_DEPENDS "${storage_js}" "${runtime_js}")

set(page_files index.html page.js page.css)
foreach(f ${page_files})
    add_custom_command(TARGET emberblade POST_BUILD
                       COMMAND ${CMAKE_COMMAND} -E copy_if_different
                               "${CMAKE_CURRENT_SOURCE_DIR}/web/${f}" "${EB_WEB_OUT}/${f}")
endforeach()
