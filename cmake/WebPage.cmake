# Writes the page's files into PAGE, beside zolke.js, zolke.wasm and
# zolke.data: index.html from SOURCE/index.html.in, with the sizes of the
# two large downloads for its progress bar and VERSION, and the page's
# script and style as they are.
# usage: cmake -DSOURCE=DIR -DPAGE=DIR -DVERSION=V -P WebPage.cmake
file(SIZE ${PAGE}/zolke.wasm ZOLKE_WASM_BYTES)
file(SIZE ${PAGE}/zolke.data ZOLKE_DATA_BYTES)
set(ZOLKE_VERSION ${VERSION})
configure_file(${SOURCE}/index.html.in ${PAGE}/index.html @ONLY)
configure_file(${SOURCE}/page.js ${PAGE}/page.js COPYONLY)
configure_file(${SOURCE}/page.css ${PAGE}/page.css COPYONLY)
