# The program in a web page: paycalc.html, one file that holds the WASI
# module, the page's script and its style (console/web/), and asks for
# nothing else. The page runs the module in the browser, which has no
# blocking read: the module is made able to stop at a read and go on from
# there once a line is typed (binaryen's Asyncify), here, after linking, so
# that the module the tests run is the one the page holds.
find_program(PAYCALC_WASM_OPT wasm-opt)
if(NOT PAYCALC_WASM_OPT)
  message(FATAL_ERROR "wasm-opt not found: apt-get install binaryen")
endif()
# Only the standard input's reads stop the module; the debugging
# information of the C library and the compilers' names go.
add_custom_command(TARGET paycalc POST_BUILD
  COMMAND ${PAYCALC_WASM_OPT} $<TARGET_FILE:paycalc> --strip-debug --strip-producers
          --asyncify --pass-arg=asyncify-imports@wasi_snapshot_preview1.fd_read -O2
          -o $<TARGET_FILE:paycalc>
  VERBATIM)

set(web ${PROJECT_SOURCE_DIR}/console/web)
set(page ${PROJECT_BINARY_DIR}/paycalc.html)
add_custom_command(OUTPUT ${page}
  COMMAND ${CMAKE_COMMAND} -Dmodule=$<TARGET_FILE:paycalc> -Dtemplate=${web}/paycalc.html.in
          -Dscript=${web}/paycalc.js -Dstyle=${web}/paycalc.css -Doutput=${page}
          -P ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake
  DEPENDS paycalc ${web}/paycalc.html.in ${web}/paycalc.js ${web}/paycalc.css
          ${PROJECT_SOURCE_DIR}/cmake/inline_page.cmake
  COMMENT "Writing the web page paycalc.html" VERBATIM)
add_custom_target(paycalc_page ALL DEPENDS ${page})
