# ZELLWERK as a static web page (build-web/site): the platform, engine and ui
# libraries built with emscripten, the page's machine in place of the
# terminal, xterm.js from the npm package in package-lock.json.

# The browser machine shares the terminal's bytes out, its bytes in, the
# graphics screen in characters and the printer ports as files: the
# terminal's library, of which the page links what it uses.
zellwerk_library(zellwerk_terminal FOLDERS platform/posix SEES platform)
target_link_libraries(zellwerk_terminal PUBLIC zellwerk_platform)
zellwerk_library(zellwerk_page FOLDERS platform/web SEES platform)
target_link_libraries(zellwerk_page PUBLIC zellwerk_terminal)

set(SITE ${CMAKE_BINARY_DIR}/site)
zellwerk_program(zellwerk ui/web)
target_link_libraries(zellwerk PRIVATE zellwerk_ui zellwerk_page)
set_target_properties(zellwerk PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${SITE})
target_link_options(zellwerk PRIVATE
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=web
  -sEXPORTED_RUNTIME_METHODS=FS
  -lidbfs.js "SHELL:--js-library ${PROJECT_SOURCE_DIR}/src/platform/web/file_sync.js"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/share/ZELLWERK.CFG@/share/ZELLWERK.CFG"
  "SHELL:--embed-file ${PROJECT_SOURCE_DIR}/share/ZELLWERK.DOC@/share/ZELLWERK.DOC")
set_property(TARGET zellwerk APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/file_sync.js
  ${PROJECT_SOURCE_DIR}/share/ZELLWERK.CFG ${PROJECT_SOURCE_DIR}/share/ZELLWERK.DOC)

# xterm.js comes from npm: installed once from the lock file, then copied.
set(XTERM ${PROJECT_SOURCE_DIR}/node_modules/@xterm/xterm)
find_program(NPM_PROGRAM npm REQUIRED)
add_custom_command(OUTPUT ${XTERM}/lib/xterm.js ${XTERM}/css/xterm.css
  COMMAND ${NPM_PROGRAM} ci --no-audit --no-fund
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  DEPENDS ${PROJECT_SOURCE_DIR}/package-lock.json
  COMMENT "Installing xterm.js from package-lock.json")
set(PAGE_DIR ${PROJECT_SOURCE_DIR}/src/platform/web/page)
set(SITE_FILES)
foreach(file index.html page.js page.css)
  add_custom_command(OUTPUT ${SITE}/${file} COMMAND ${CMAKE_COMMAND} -E copy ${PAGE_DIR}/${file} ${SITE}/${file}
                     DEPENDS ${PAGE_DIR}/${file})
  list(APPEND SITE_FILES ${SITE}/${file})
endforeach()
foreach(file lib/xterm.js css/xterm.css)
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${SITE}/${name} COMMAND ${CMAKE_COMMAND} -E copy ${XTERM}/${file} ${SITE}/${name}
                     DEPENDS ${XTERM}/${file})
  list(APPEND SITE_FILES ${SITE}/${name})
endforeach()
add_custom_target(site ALL DEPENDS ${SITE_FILES})

# The number vectors under node, for the web tests to compare with the
# native build's byte for byte.
set_target_properties(number_vectors PROPERTIES SUFFIX .js)
target_link_options(number_vectors PRIVATE -sENVIRONMENT=node -sWASM_ASYNC_COMPILATION=0 -sALLOW_MEMORY_GROWTH=1)
