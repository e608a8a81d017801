# cmake -DSOURCE=page-folder -DOUT=web-folder -DICONS=icon-folder -DTEXTS=page-texts.json
#       -DPACKAGES=packages.json -DFIRST_SCREENS=list -DWORDLESS_SCREENS=list -DCJK_LANGUAGES=list
#       -P CopyPage.cmake
# Copies the page's files and the app's icons (PNG for home screens that take no SVG, a
# full-bleed one they may mask, favicon.ico), puts the page's words in every language into
# index.html, names the service worker's cache by a digest of the module, the content's packages
# and the page, and tells the loader (loader.js) and the service worker (sw.js) what there is to fetch.
cmake_policy(SET CMP0057 NEW)
foreach(size 192 512)
    configure_file(${ICONS}/salon_${size}.png ${OUT}/icon-${size}.png COPYONLY)
endforeach()
configure_file(${ICONS}/salon_maskable_512.png ${OUT}/icon-maskable-512.png COPYONLY)
configure_file(${ICONS}/salon.svg ${OUT}/icon.svg COPYONLY)
configure_file(${ICONS}/salon.ico ${OUT}/favicon.ico COPYONLY)
set(icons icon-192.png icon-512.png icon-maskable-512.png icon.svg favicon.ico)
file(READ ${TEXTS} SALON_PAGE_TEXTS)
file(READ ${PACKAGES} SALON_WEB_PACKAGES)
string(SHA256 digest_input "${SALON_WEB_PACKAGES}")
foreach(file salon.js salon.wasm ${icons})
    file(SHA256 ${OUT}/${file} sum)
    string(APPEND digest_input ${sum})
endforeach()
# What the service worker keeps at its install: the page's files and icons (index.html it takes
# by the open page's address); the module and the content are kept by the loader as they arrive.
string(REPLACE ";" "\",\"" page_list "\"${icons}\"")
set(configured index.html sw.js loader.js)
file(GLOB page_files ${SOURCE}/*)
foreach(file ${page_files})
    file(SHA256 ${file} sum)
    string(APPEND digest_input ${sum})
    get_filename_component(name ${file} NAME)
    if(NOT name STREQUAL "sw.js" AND NOT name STREQUAL "index.html")
        string(APPEND page_list ",\"${name}\"")
    endif()
    if(NOT name IN_LIST configured)
        configure_file(${file} ${OUT}/${name} COPYONLY)
    endif()
endforeach()
string(SHA256 digest "${digest_input}")
string(SUBSTRING ${digest} 0 16 SALON_WEB_VERSION)
set(SALON_WEB_PAGE_FILES "[${page_list}]")

file(SIZE ${OUT}/salon.js js_size)
file(SIZE ${OUT}/salon.wasm wasm_size)
string(REPLACE ";" "\",\"" first_screens "${FIRST_SCREENS}")
string(REPLACE ";" "\",\"" cjk_languages "${CJK_LANGUAGES}")
string(REPLACE ";" "\",\"" wordless_screens "${WORDLESS_SCREENS}")
set(SALON_WEB_CONTENT "{\"version\":\"${SALON_WEB_VERSION}\",\"module\":{\"salon.js\":${js_size},\"salon.wasm\":${wasm_size}},\
\"packages\":${SALON_WEB_PACKAGES},\"firstScreens\":[\"${first_screens}\"],\"cjkLanguages\":[\"${cjk_languages}\"],\"wordlessScreens\":[\"${wordless_screens}\"]}")
foreach(name ${configured})
    configure_file(${SOURCE}/${name} ${OUT}/${name} @ONLY)
endforeach()
