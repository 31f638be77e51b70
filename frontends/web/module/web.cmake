# The browser build: the game, the web platform pieces and the module's
# bindings in one WebAssembly module, written with the files the page fetches
# into build/web/site. Only frontends/web/module/ and platform/web/ are its own;
# the native pieces (pugixml, files, the link opener) stay out.

set(NE_WEB_SITE ${CMAKE_BINARY_DIR}/site)
file(MAKE_DIRECTORY ${NE_WEB_SITE}/Lang)

# nlohmann-json is header-only: a folder holding just a link to Debian's copy,
# so nothing else of the host's include folder reaches em++.
set(NE_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${NE_WEB_HOST_INCLUDE})
if(NOT EXISTS ${NE_WEB_HOST_INCLUDE}/nlohmann)
  file(CREATE_LINK /usr/include/nlohmann ${NE_WEB_HOST_INCLUDE}/nlohmann SYMBOLIC)
endif()

# English travels inside the module (the first start and every text's fallback);
# the page fetches the other languages when they are chosen. The game's own
# texts are in the module as their English table already (platform/player_texts.cpp),
# so the embedded file leaves them out: 5 KB less to download, and fewer
# entries to read at the start.
file(GLOB NESTEGG_LANG_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Lang/*)
set(NE_WEB_EMBEDDED ${CMAKE_BINARY_DIR}/generated/resources_embedded.cpp)
add_custom_command(
  OUTPUT ${NE_WEB_EMBEDDED}
  COMMAND ${CMAKE_COMMAND} -DOUT=${NE_WEB_EMBEDDED} -DDIR=${CMAKE_SOURCE_DIR}/Lang -DONLY=EN -DNS=ne::embedded -DWITHOUT_PROJECT_KEYS=ON
          -P ${CMAKE_SOURCE_DIR}/tools/embed_resources.cmake
  DEPENDS ${CMAKE_SOURCE_DIR}/Lang/EN ${CMAKE_SOURCE_DIR}/tools/embed_resources.cmake
  COMMENT "Embedding the English language file")

file(GLOB NE_WEB_PLATFORM_SRC CONFIGURE_DEPENDS platform/*.cpp platform/web/*.cpp)
list(REMOVE_ITEM NE_WEB_PLATFORM_SRC
  ${CMAKE_SOURCE_DIR}/platform/xml_pugi.cpp
  ${CMAKE_SOURCE_DIR}/platform/links_native.cpp
  ${CMAKE_SOURCE_DIR}/platform/fs.cpp)
file(GLOB NE_WEB_GAME_SRC CONFIGURE_DEPENDS
  core/*.cpp news/*.cpp bank/*.cpp business/*.cpp person/*.cpp save/*.cpp lang/*.cpp
  charts/*.cpp menu/*.cpp screens/*.cpp play/*.cpp)
# The native programs' Licences list stays out: the page shows its own.
list(REMOVE_ITEM NE_WEB_GAME_SRC ${CMAKE_SOURCE_DIR}/menu/licences.cpp)
list(APPEND NE_WEB_GAME_SRC ${CMAKE_SOURCE_DIR}/frontends/web/module/licences_web.cpp)
# The page's session and the day's bots it plays: the lab's players and policies.
file(GLOB NE_WEB_HEADLESS_SRC CONFIGURE_DEPENDS headless/*.cpp)
list(APPEND NE_WEB_GAME_SRC ${NE_WEB_HEADLESS_SRC})

# Size first; exceptions are the game's way of reporting failures inside a month,
# thrown as WebAssembly exceptions rather than through JavaScript: a smaller
# module and glue. Every browser the page runs in has them (Chrome 95, Firefox
# 100, Safari 15.2; the page already needs later ones).
set(NE_WEB_FLAGS -Oz -flto -fwasm-exceptions)

add_library(nestegg_web_game STATIC ${NE_WEB_PLATFORM_SRC} ${NE_WEB_GAME_SRC} ${NE_WEB_EMBEDDED})
target_include_directories(nestegg_web_game PUBLIC ${CMAKE_SOURCE_DIR})
target_include_directories(nestegg_web_game SYSTEM PUBLIC ${NE_WEB_HOST_INCLUDE})
target_compile_options(nestegg_web_game PRIVATE ${NESTEGG_WARNINGS} ${NE_WEB_FLAGS})
# The page drives the module through its bindings, never by the console's names.
target_compile_definitions(nestegg_web_game PUBLIC NESTEGG_CONSOLE_NAMES=0)
nestegg_english_texts(nestegg_web_game)

set(NE_WEB_POST_JS ${CMAKE_SOURCE_DIR}/frontends/web/module/module_api.js)
set(NE_WEB_PRE_JS ${CMAKE_SOURCE_DIR}/frontends/web/module/log_pre.js)
add_executable(nestegg_web frontends/web/module/module.cpp)
target_compile_options(nestegg_web PRIVATE ${NESTEGG_WARNINGS} ${NE_WEB_FLAGS})
target_link_libraries(nestegg_web PRIVATE nestegg_web_game)
target_link_options(nestegg_web PRIVATE ${NE_WEB_FLAGS}
  -sMODULARIZE=1 -sEXPORT_ES6=1 -sEXPORT_NAME=createNestEgg -sENVIRONMENT=web
  -sFILESYSTEM=0 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=16777216 -sMALLOC=emmalloc -sSUPPORT_LONGJMP=0
  -sEXPORTED_FUNCTIONS=_malloc,_free -sINCOMING_MODULE_JS_API=locateFile,print,printErr
  # The size passes again until they change nothing more (about 1 KB gzip).
  -sBINARYEN_EXTRA_PASSES=--converge
  # Two modules (split.mjs): the loader learns to take in the second, and the
  # link keeps the functions' names for choosing what goes there.
  -sSPLIT_MODULE=1 -Wno-experimental --profiling-funcs
  --pre-js ${NE_WEB_PRE_JS} --post-js ${NE_WEB_POST_JS} ${NESTEGG_WEB_LINK_EXTRA})
set_target_properties(nestegg_web PROPERTIES
  OUTPUT_NAME nestegg SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${NE_WEB_SITE}
  LINK_DEPENDS "${NE_WEB_PRE_JS};${NE_WEB_POST_JS};${CMAKE_SOURCE_DIR}/frontends/web/module/split.mjs")
# What the title never runs goes into nestegg.deferred.wasm, fetched once the
# title is up (the link leaves the whole module as nestegg.wasm.orig).
find_program(NE_NODE node REQUIRED)
add_custom_command(TARGET nestegg_web POST_BUILD
  COMMAND ${NE_NODE} ${CMAKE_SOURCE_DIR}/frontends/web/module/split.mjs
          ${NE_WEB_SITE}/nestegg.wasm.orig ${NE_WEB_SITE}/nestegg.wasm ${NE_WEB_SITE}/nestegg.deferred.wasm
  COMMAND ${CMAKE_COMMAND} -E remove ${NE_WEB_SITE}/nestegg.wasm.orig
  COMMENT "Splitting off what the title does not need")

# The other twelve language files beside the module, and every file of the site
# also gzip-compressed for servers that send precompressed files.
set(NE_WEB_LANG_COPIES "")
foreach(f ${NESTEGG_LANG_FILES})
  get_filename_component(code ${f} NAME)
  if(code STREQUAL "EN")
    continue()
  endif()
  list(APPEND NE_WEB_LANG_COPIES ${NE_WEB_SITE}/Lang/${code})
  add_custom_command(OUTPUT ${NE_WEB_SITE}/Lang/${code}
    COMMAND ${CMAKE_COMMAND} -E copy ${f} ${NE_WEB_SITE}/Lang/${code}
    DEPENDS ${f})
endforeach()
add_custom_target(nestegg_web_lang ALL DEPENDS ${NE_WEB_LANG_COPIES})
add_custom_target(nestegg_web_site ALL
  COMMAND ${CMAKE_COMMAND} -DSITE=${NE_WEB_SITE} -P ${CMAKE_SOURCE_DIR}/tools/precompress.cmake
  DEPENDS nestegg_web nestegg_web_lang
  COMMENT "Compressing the site's files")
