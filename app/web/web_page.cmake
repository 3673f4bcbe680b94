# The browser bundle: the game compiled to WebAssembly with the web backend, the resources
# packed beside it, and the page around it, all in <build>/site/ ready to be served.
file(GLOB ENGINE_WEB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/web/*.cpp)
add_library(engine_web STATIC ${ENGINE_WEB_SOURCES})
target_link_libraries(engine_web PUBLIC engine)

set(HEROLINE_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(heroline ${CMAKE_SOURCE_DIR}/app/play_web.cpp ${CMAKE_SOURCE_DIR}/app/session.cpp
                        ${CMAKE_SOURCE_DIR}/app/simulated_host.cpp ${CMAKE_SOURCE_DIR}/app/automation_inspect.cpp)
target_link_libraries(heroline PRIVATE content engine_web)
set_target_properties(heroline PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${HEROLINE_SITE})

set(PAGE_LIBRARY ${CMAKE_SOURCE_DIR}/engine/web/page_library.js)
set(CLIPBOARD_LIBRARY ${CMAKE_SOURCE_DIR}/engine/web/clipboard_library.js)
file(GLOB_RECURSE SHIPPED_RESOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/resources/*)
target_link_options(heroline PRIVATE
  "SHELL:--js-library ${PAGE_LIBRARY}"
  "SHELL:--js-library ${CLIPBOARD_LIBRARY}"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/resources@/resources"
  "SHELL:--exclude-file *.md"
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)
# Relinked (and the resources repacked) when the page's library or a resource changes.
set_property(TARGET heroline APPEND PROPERTY LINK_DEPENDS ${PAGE_LIBRARY} ${CLIPBOARD_LIBRARY} ${SHIPPED_RESOURCES})

# The page, its manifest and icons next to the bundle.
set(PAGE_FILES index.html manifest.webmanifest icon.svg icon-192.png icon-512.png)
foreach(file ${PAGE_FILES})
  add_custom_command(OUTPUT ${HEROLINE_SITE}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/app/web/${file} ${HEROLINE_SITE}/${file}
                     DEPENDS ${CMAKE_SOURCE_DIR}/app/web/${file})
  list(APPEND PAGE_OUTPUTS ${HEROLINE_SITE}/${file})
endforeach()

# The service worker: the bundle's version and the hash of every file it stores, made
# after the bundle and the page (app/web/make_service_worker.mjs).
find_program(HEROLINE_NODE node REQUIRED)
add_custom_command(OUTPUT ${HEROLINE_SITE}/sw.js
                   COMMAND ${HEROLINE_NODE} ${CMAKE_SOURCE_DIR}/app/web/make_service_worker.mjs ${HEROLINE_SITE}
                   DEPENDS heroline ${PAGE_OUTPUTS} ${CMAKE_SOURCE_DIR}/app/web/service_worker.js
                           ${CMAKE_SOURCE_DIR}/app/web/make_service_worker.mjs)
add_custom_target(web_page ALL DEPENDS ${PAGE_OUTPUTS} ${HEROLINE_SITE}/sw.js)
