#include <emscripten.h>

#include "engine/runtime/page_save.h"

// The page calls this just before it writes the save folder back (web/page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void lumo_page_save() { engine::RunPageSave(); }
