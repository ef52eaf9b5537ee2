# The browser edition's program: lumo.js and lumo.wasm. Its data package (lumo.data) and the
# page around it come from scripts/web.
file(WRITE "${CMAKE_BINARY_DIR}/web_runtime_functions.rsp"
     "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall\n")
target_link_options(lumo PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=268435456
  -sFETCH=1 -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXIT_RUNTIME=0
  # SDL's audio wants these from the runtime, which 3.1.6 leaves out otherwise; in a response
  # file, since every shell and generator on the way reads '$' its own way.
  "@${CMAKE_BINARY_DIR}/web_runtime_functions.rsp"
  "-sEXPORTED_RUNTIME_METHODS=callMain,UTF8ToString"
  # The page's test asks the game through the probes (src/app/browser_page_probe.cpp), and the
  # page has it save before writing the save folder back (src/engine/runtime/browser_page_save.cpp).
  "-sEXPORTED_FUNCTIONS=_main,_lumo_probe_controls,_lumo_probe_follow_rounds,_lumo_probe_touches,\
_lumo_probe_round,_lumo_probe_jewels,_lumo_page_save")
