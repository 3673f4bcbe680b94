// The page's side of the browser backend (engine/web/page_library.js), as C++ calls it.
// Everything runs on the page's one thread; no call keeps a pointer after it returns.
#pragma once

extern "C" {

// ---- Page ---------------------------------------------------------------------------
// Starts listening to the canvas (by element id) and the page, and puts the debug hook
// and the log download on window.heroline. `dataFolder` is the folder of the saves.
void hl_page_open(const char* canvasId, const char* dataFolder);
// The canvas's drawing-buffer size in device pixels, resized first to fill its element, and
// the safe area's insets in the same pixels (left, top, right, bottom).
void hl_canvas_size(int* width, int* height, float* safeInsets);
// The text fields on screen: a JSON list of {x, y, w, h (canvas buffer pixels), text, focused}.
void hl_text_fields(const char* list);
// True (once) when the canvas lost its pixels or a texture filled in after it was drawn.
int hl_take_late(void);
// The game cannot go on: the page says why (a "heroline-failed" event with the text).
void hl_page_failed(const char* why);
// Asks the browser to keep the page's storage for good (ask = 1), or only whether it does
// (ask = 0); the answer to `question` comes later through hl_on_storage_kept.
void hl_storage_keep(int question, int ask);

// ---- Painting -----------------------------------------------------------------------
void hl_sprite_open(int sprite, const char* bytes, int length, int svg);
void hl_sprite_raster(int texture, int sprite, int width, int height);
int hl_text_measure(int pixels, int bold, const char* utf8, int length);
void hl_font_metrics(int pixels, int bold, int* lineSkip, int* height);
// `layout`: JSON of the lines, segments, colours and outline (web_paint_device.cpp).
void hl_text_raster(int texture, const char* layout);
void hl_white(int texture);
void hl_texture_free(int texture);
// kQuadFloats floats per quad: texture (an int32 in a float's place), sx, sy, sw, sh, x, y, w, h, angle, pivotX,
// pivotY, flips (1: x, 2: y), r, g, b, a, unclipped (1: drawn past the clip).
// `area`: `areaCount` rectangles (x, y, w, h) the frame changes, the rest of the canvas kept;
// none: the whole canvas.
void hl_present(const float* quads, int count, int width, int height, int clipX, int clipY, int clipW, int clipH,
                const int* area, int areaCount);

// ---- Sound --------------------------------------------------------------------------
// `file`: the sound's file in the page's file system; Web Audio starts on the first touch.
void hl_audio_effect(int index, const char* file);
void hl_audio_music(int playing, const char* file);

// ---- Storage (the browser's persistent storage) -------------------------------------
// Takes the lease of the one tab that plays on this address: 0 when another tab of the game
// holds it. From then on every write checks the lease first, and refuses (and calls
// hl_on_tab_lost once) when another tab has taken it.
int hl_claim_tab(void);
// A JSON array of the keys, malloc'd; the caller frees it.
char* hl_storage_keys(void);
// The value's bytes, malloc'd (the caller frees them), or null when there is none.
char* hl_storage_get(const char* key, int* length);
int hl_storage_put(const char* key, const char* bytes, int length);
void hl_storage_remove(const char* key);

}  // extern "C"

namespace engine::web {
constexpr int kQuadFloats = 18;
}
