// The page's side of the browser backend: the canvas (textures made from our SVG sprites
// and from text in the browser's own fonts, frames of textured quads), the finger (touch
// and mouse), focus, Web Audio, and the persistent storage the saves live in.
//
// C++ calls the hl_* functions (engine/web/js_calls.h); the page's events call back into
// the exported hl_on_* functions of engine/web/web_page.cpp.

var LibraryHeroLinePage = {
  $HL__deps: ['$FS', 'malloc', 'free'],
  $HL: {
    canvas: null,
    ctx: null,
    safeArea: null,  // an element laid out inside the safe-area insets (index.html)
    dataFolder: '',
    late: false,
    // Made in hl_page_open: the library's objects are copied into the script as text.
    textures: null,  // Map: id -> {canvas, ready, tints: Map}
    sprites: null,   // Map: sprite id -> {image, ready, failed, waiting: Set of texture ids}
    measure: null,        // a 2D context for measuring text
    fontFamily: '"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Noto Sans SC", "PingFang SC", ' +
                '"Hiragino Sans GB", "Microsoft YaHei", sans-serif',
    pointer: null,        // id of the pointer that is the finger while it is down
    firstFrameMs: -1,     // page time of the first frame with every sprite in it
    framesPresented: 0,
    partFrames: 0,        // of those, the ones that drew only what changed
    partPixels: 0,        // pixels drawn by all frames presented

    font: function(pixels, bold) { return (bold ? 'bold ' : '') + pixels + 'px ' + HL.fontFamily; },

    newCanvas: function(width, height) {
      var c = document.createElement('canvas');
      c.width = Math.max(1, width);
      c.height = Math.max(1, height);
      return c;
    },

    callString: function(fn, text) {
      var length = lengthBytesUTF8(text) + 1;
      var p = _malloc(length);
      stringToUTF8(text, p, length);
      try { fn(p); } finally { _free(p); }
    },

    // ---- The finger -------------------------------------------------------------------
    // Device pixels of the canvas's drawing buffer, where the painter letterboxes.
    sendPointer: function(action, e) {
      var rect = HL.canvas.getBoundingClientRect();
      var x = (e.clientX - rect.left) * HL.canvas.width / Math.max(rect.width, 1);
      var y = (e.clientY - rect.top) * HL.canvas.height / Math.max(rect.height, 1);
      Module['_hl_on_pointer'](action, x, y);
    },

    listen: function() {
      var canvas = HL.canvas;
      // Touch and mouse are one finger: the first one down is it until it lifts.
      canvas.addEventListener('pointerdown', function(e) {
        HL.unlockAudio();
        e.preventDefault();
        if (HL.pointer !== null || !e.isPrimary || (e.pointerType === 'mouse' && e.button !== 0)) return;
        HL.pointer = e.pointerId;
        try { canvas.setPointerCapture(e.pointerId); } catch (err) {}
        HL.sendPointer(0, e);
      });
      canvas.addEventListener('pointermove', function(e) {
        if (e.pointerId !== HL.pointer) return;
        e.preventDefault();
        HL.sendPointer(1, e);
      });
      var up = function(e) {
        HL.unlockAudio();  // a lifted finger counts as the touch that may start sound
        if (e.pointerId !== HL.pointer) return;
        e.preventDefault();
        HL.pointer = null;
        if (e.type === 'pointerup') HL.typeInto(e);  // here, in the tap's own handler, as phones require
        HL.sendPointer(2, e);
      };
      canvas.addEventListener('pointerup', up);
      canvas.addEventListener('pointercancel', up);
      // No scrolling, zooming, selecting or context menu on the game.
      var block = function(e) { e.preventDefault(); };
      ['touchstart', 'touchmove', 'touchend', 'gesturestart', 'gesturechange', 'dblclick', 'contextmenu',
       'selectstart', 'dragstart'].forEach(function(name) {
        canvas.addEventListener(name, block, {passive: false});
      });
      document.addEventListener('gesturestart', block, {passive: false});
      document.addEventListener('touchend', HL.unlockAudio);

      document.addEventListener('keydown', function(e) {
        HL.unlockAudio();
        if (e.ctrlKey || e.metaKey || e.altKey) return;
        if (document.activeElement === HL.typing && HL.typingKey(e)) return;
        if (e.key === 'Escape') Module['_hl_on_key'](0, 0);
        else if (e.key === 'Backspace') Module['_hl_on_key'](1, 0);
        else if (e.key === 'Enter') Module['_hl_on_key'](2, 0);
        else if (e.key.length === 1 || (e.key.length === 2 && e.key.codePointAt(0) > 0xFFFF))
          HL.callString(function(p) { Module['_hl_on_key'](3, p); }, e.key);
      });

      // A hidden tab or a page going away is a focus loss: the game saves, and the saves
      // reach the browser's storage before the handler returns.
      document.addEventListener('visibilitychange', function() {
        if (!HL.ownsTab()) return;  // another tab plays now: this one stays stopped
        Module['_hl_on_visibility'](document.visibilityState === 'visible' ? 1 : 0);
      });
      window.addEventListener('pagehide', function(e) {
        Module['_hl_on_page_hide']();
        // Closing the page lets the lease go, once its saves are stored; a page kept for the
        // back button keeps it.
        if (!e.persisted && HL.tabId && HL.ownsTab()) HL.storage().removeItem(HL.tabKey);
      });
      window.addEventListener('resize', function() { HL.late = true; });
      // A canvas the browser took back comes back blank: draw it whole.
      canvas.addEventListener('contextrestored', function() { HL.late = true; });
    },

    // ---- The phone's keyboard ----------------------------------------------------------
    // A real text box (index.html's #typing) laid over the game's text field that a tap
    // lands on, focused in the tap's handler, so the phone opens its keyboard. What it
    // holds goes to the game's focused field whole; the game draws the text and the caret.
    typing: null,
    fields: [],       // the game's text fields on screen, from hl_text_fields
    typingAt: -1,     // page time of the last focus, for the grace below

    typeInto: function(e) {
      if (!HL.typing) return;
      var rect = HL.canvas.getBoundingClientRect();
      var sx = HL.canvas.width / Math.max(rect.width, 1), sy = HL.canvas.height / Math.max(rect.height, 1);
      var x = (e.clientX - rect.left) * sx, y = (e.clientY - rect.top) * sy;
      var field = HL.fields.find(function(f) { return x >= f.x && x < f.x + f.w && y >= f.y && y < f.y + f.h; });
      if (!field) return;
      var style = HL.typing.style;
      style.left = (rect.left + field.x / sx) + 'px';
      style.top = (rect.top + field.y / sy) + 'px';
      style.width = (field.w / sx) + 'px';
      style.height = (field.h / sy) + 'px';
      HL.typing.value = field.text;
      HL.typing.focus({preventScroll: true});
      HL.typingAt = performance.now();
      // The tap may have landed on something over the field: then the game focuses none.
      setTimeout(HL.keepTyping, 400);
    },

    // Closes the keyboard once the game has no focused field (after a short grace, for the
    // tap that focuses one to arrive).
    keepTyping: function() {
      if (document.activeElement !== HL.typing || performance.now() - HL.typingAt < 300) return;
      if (!HL.fields.some(function(f) { return f.focused; })) HL.typing.blur();
    },

    // Keys while the box is focused: Enter and Escape end the typing; text and deletions are
    // the box's own (its input event).
    typingKey: function(e) {
      if (e.key === 'Enter' || e.key === 'Escape') {
        e.preventDefault();
        HL.typing.blur();
        if (e.key === 'Escape') Module['_hl_on_key'](0, 0);
      }
      return true;
    },

    listenTyping: function() {
      HL.typing = document.getElementById('typing');
      if (!HL.typing) return;
      HL.typing.addEventListener('input', function() {
        HL.callString(function(p) { Module['_hl_on_key'](4, p); }, HL.typing.value);
      });
      // The keyboard closed (Enter, the phone's own button, a tap elsewhere): typing ends.
      HL.typing.addEventListener('blur', function() { Module['_hl_on_key'](2, 0); });
    },

    // ---- Textures ---------------------------------------------------------------------
    rasterSprite: function(texture) {
      var sprite = HL.sprites.get(texture.sprite);
      var ctx = texture.canvas.getContext('2d');
      ctx.clearRect(0, 0, texture.canvas.width, texture.canvas.height);
      ctx.drawImage(sprite.image, 0, 0, texture.canvas.width, texture.canvas.height);
      texture.ready = true;
      texture.tints.clear();
    },

    // A copy of a texture with its colours multiplied, as SDL's colour modulation does.
    tinted: function(texture, r, g, b) {
      var key = (r << 16) | (g << 8) | b;
      var copy = texture.tints.get(key);
      if (copy) return copy;
      copy = HL.newCanvas(texture.canvas.width, texture.canvas.height);
      var ctx = copy.getContext('2d');
      ctx.drawImage(texture.canvas, 0, 0);
      ctx.globalCompositeOperation = 'multiply';
      ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
      ctx.fillRect(0, 0, copy.width, copy.height);
      ctx.globalCompositeOperation = 'destination-in';
      ctx.drawImage(texture.canvas, 0, 0);
      if (texture.tints.size > 16) texture.tints.clear();
      texture.tints.set(key, copy);
      return copy;
    },

    // ---- Frames -----------------------------------------------------------------------
    // Draws `pass` of the picture: black, then every quad that reaches into it, clipped to
    // it (and to the canvas, `canvasClip`, unless the quad is a background drawn past it).
    // Returns how many quads had no texture ready yet.
    drawPass: function(q, ids, count, pass, canvasClip) {
      var ctx = HL.ctx, missing = 0;
      var cx = Math.max(pass.x, canvasClip.x), cy = Math.max(pass.y, canvasClip.y);
      var inCanvas = {x: cx, y: cy, w: Math.min(pass.x + pass.w, canvasClip.x + canvasClip.w) - cx,
                      h: Math.min(pass.y + pass.h, canvasClip.y + canvasClip.h) - cy};
      var clipTo = function(r) {
        ctx.restore();
        ctx.save();
        ctx.beginPath();
        ctx.rect(r.x, r.y, Math.max(r.w, 0), Math.max(r.h, 0));
        ctx.clip();
      };
      ctx.setTransform(1, 0, 0, 1, 0, 0);  // the clips below are in canvas pixels
      ctx.save();
      ctx.save();
      clipTo(pass);
      ctx.globalAlpha = 1;
      ctx.fillStyle = '#000';
      ctx.fillRect(pass.x, pass.y, pass.w, pass.h);  // the letterbox bars stay black
      clipTo(inCanvas);
      var clipped = true;
      for (var i = 0; i < count; ++i) {
        var o = i * 18;
        var texture = HL.textures.get(ids[o]);
        if (!texture || !texture.ready) {
          ++missing;
          continue;
        }
        if (!HL.reaches(q, o, pass)) continue;
        if ((q[o + 17] !== 0) === clipped) {  // a background reaching past the canvas, or back
          clipped = !clipped;
          clipTo(clipped ? inCanvas : pass);
        }
        var x = q[o + 5], y = q[o + 6], w = q[o + 7], h = q[o + 8];
        var angle = q[o + 9], flips = q[o + 12];
        var r = q[o + 13], g = q[o + 14], b = q[o + 15];
        ctx.globalAlpha = q[o + 16] / 255;
        if (angle === 0 && flips === 0) {
          ctx.setTransform(1, 0, 0, 1, x, y);
        } else {
          // Turned about the pivot; flips mirror the picture inside its rectangle.
          var px = q[o + 10], py = q[o + 11], rad = angle * Math.PI / 180;
          ctx.setTransform(1, 0, 0, 1, x + px, y + py);
          ctx.rotate(rad);
          ctx.translate(-px, -py);
          if (flips & 1) { ctx.translate(w, 0); ctx.scale(-1, 1); }
          if (flips & 2) { ctx.translate(0, h); ctx.scale(1, -1); }
        }
        if (texture.white) {
          ctx.fillStyle = 'rgb(' + r + ',' + g + ',' + b + ')';
          ctx.fillRect(0, 0, w, h);
          continue;
        }
        var source = (r === 255 && g === 255 && b === 255) ? texture.canvas : HL.tinted(texture, r, g, b);
        if (q[o + 3] > 0) ctx.drawImage(source, q[o + 1], q[o + 2], q[o + 3], q[o + 4], 0, 0, w, h);
        else ctx.drawImage(source, 0, 0, w, h);
      }
      ctx.restore();
      ctx.restore();
      return missing;
    },

    // Whether quad `o` may paint inside `rect`: its rectangle two pixels wider for smoothed
    // edges, or for a turned one the circle it turns in.
    reaches: function(q, o, rect) {
      var x = q[o + 5], y = q[o + 6], w = q[o + 7], h = q[o + 8], left, top, right, bottom;
      if (q[o + 9] === 0) {
        left = x - 2; top = y - 2; right = x + w + 2; bottom = y + h + 2;
      } else {
        var px = x + q[o + 10], py = y + q[o + 11];
        var reach = Math.max(Math.hypot(x - px, y - py), Math.hypot(x + w - px, y - py),
                             Math.hypot(x - px, y + h - py), Math.hypot(x + w - px, y + h - py)) + 2;
        left = px - reach; top = py - reach; right = px + reach; bottom = py + reach;
      }
      return right > rect.x && left < rect.x + rect.w && bottom > rect.y && top < rect.y + rect.h;
    },

    // ---- Sound ------------------------------------------------------------------------
    audio: null,  // {context, effects: Map by index, music, voices, played}

    // Browsers start sound only from a touch, a click or a key.
    unlockAudio: function() {
      var a = HL.audio;
      if (!a.context) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        try { a.context = new Context(); } catch (err) { return; }
        a.effects.forEach(function(effect, index) { HL.decodeEffect(index); });
      }
      if (a.context.state === 'suspended') a.context.resume();
      HL.updateMusic();
    },

    decode: function(file, done) {
      var bytes;
      try { bytes = FS.readFile(file); } catch (err) { console.error('sound: cannot read ' + file); return; }
      var buffer = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      HL.audio.context.decodeAudioData(buffer, done, function() { console.error('sound: cannot decode ' + file); });
    },

    decodeEffect: function(index) {
      var effect = HL.audio.effects.get(index);
      if (!HL.audio.context || effect.buffer || effect.decoding || !effect.file) return;
      effect.decoding = true;
      HL.decode(effect.file, function(buffer) { effect.buffer = buffer; });
    },

    updateMusic: function() {
      var a = HL.audio, m = a.music;
      if (!a.context) return;
      if (m.on && !m.buffer && !m.decoding && m.file) {
        m.decoding = true;
        HL.decode(m.file, function(buffer) { m.buffer = buffer; HL.updateMusic(); });
      }
      if (m.on && m.buffer && !m.source) {
        m.source = a.context.createBufferSource();
        m.source.buffer = m.buffer;
        m.source.loop = true;
        m.source.connect(a.context.destination);
        m.source.start();
      } else if (!m.on && m.source) {
        m.source.stop();
        m.source = null;
      }
    },

    // ---- Storage ----------------------------------------------------------------------
    // Values are byte strings (one character per byte), so any file comes back exactly.
    storage: function() {
      try { return window.localStorage; } catch (err) { return null; }
    },

    // ---- One tab at a time ------------------------------------------------------------
    // Two tabs of the game on one address would write over each other's saves. The tab that
    // plays holds a lease in the storage, {id, beat}, and renews its beat every two
    // seconds; a tab that starts while the lease is fresh and someone else's does not play.
    // A tab that finds the lease gone to another tab (its own was left to go stale in a
    // background tab, and another took it) stops before it writes anything more: every
    // write checks the lease first. The page's own lock API would be simpler, but it needs a
    // secure address, which a phone on the local network does not have.
    tabKey: 'heroline-tab',
    tabId: '',
    tabLost: false,
    tabFreshMs: 10000,
    lease: function() {
      var store = HL.storage();
      try { return store ? JSON.parse(store.getItem(HL.tabKey)) : null; } catch (err) { return null; }
    },
    writeLease: function() {
      try { HL.storage().setItem(HL.tabKey, JSON.stringify({id: HL.tabId, beat: Date.now()})); } catch (err) {}
    },
    // Whether this tab still holds the lease; the first time it finds it does not, the game
    // hears of it and stops.
    ownsTab: function() {
      if (HL.tabLost) return false;
      if (!HL.tabId) return true;  // no storage to share: nothing to guard
      var lease = HL.lease();
      if (lease && lease.id === HL.tabId) return true;
      HL.tabLost = true;
      Module['_hl_on_tab_lost']();
      return false;
    },

    download: function(name) {
      var bytes;
      try { bytes = FS.readFile(HL.dataFolder + '/' + name); } catch (err) { return false; }
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([bytes], {type: 'text/plain'}));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function() { URL.revokeObjectURL(link.href); }, 1000);
      return true;
    },
  },

  hl_page_open__deps: ['$HL'],
  hl_page_open: function(canvasId, dataFolder) {
    HL.textures = new Map();
    HL.sprites = new Map();
    HL.audio = {context: null, effects: new Map(), music: {file: '', on: false, buffer: null, source: null},
                voices: [], played: 0};
    HL.canvas = document.getElementById(UTF8ToString(canvasId));
    HL.safeArea = document.getElementById('safe-area');
    // Desynchronized: the browser need not copy the whole canvas for the screen after every
    // frame (in Chromium that copy cost more than drawing what changed).
    HL.ctx = HL.canvas.getContext('2d', {alpha: false, desynchronized: true});
    HL.dataFolder = UTF8ToString(dataFolder);
    HL.measure = HL.newCanvas(1, 1).getContext('2d');
    HL.listen();
    HL.listenTyping();
    var api = window.heroline = window.heroline || {};
    // For tests and the curious: read-only questions to the game, answered in JSON.
    api.debug = function(request) {
      var answer = '';
      HL.callString(function(p) {
        var out = Module['_hl_debug'](p);
        answer = UTF8ToString(out);
        _free(out);
      }, JSON.stringify(request));
      return JSON.parse(answer);
    };
    api.firstFrameMs = function() { return HL.firstFrameMs; };
    api.framesPresented = function() { return HL.framesPresented; };
    api.sound = function() {
      var a = HL.audio;
      return {state: a.context ? a.context.state : 'none', effectsPlayed: a.played, musicPlaying: !!a.music.source};
    };
    api.download = HL.download;
    // Draws the frame on screen again, whole, and counts the pixels that differ from what
    // drawing only the changed parts left: 0 when those parts were all it needed.
    api.drawStats = function() {
      return {frames: HL.framesPresented, partFrames: HL.partFrames, pixels: HL.partPixels,
              canvasPixels: HL.canvas.width * HL.canvas.height};
    };
    api.redrawCheck = function() {
      // A texture that filled in since the last frame makes the next one whole: ask again then.
      if (HL.late) return {late: true};
      var w = HL.canvas.width, h = HL.canvas.height;
      var kept = HL.ctx.getImageData(0, 0, w, h).data;
      Module['_hl_present_whole']();
      var whole = HL.ctx.getImageData(0, 0, w, h).data, differing = 0;
      var left = w, top = h, right = -1, bottom = -1, most = 0;
      for (var i = 0; i < kept.length; i += 4) {
        if (kept[i] === whole[i] && kept[i + 1] === whole[i + 1] && kept[i + 2] === whole[i + 2]) continue;
        ++differing;
        most = Math.max(most, Math.abs(kept[i] - whole[i]), Math.abs(kept[i + 1] - whole[i + 1]),
                        Math.abs(kept[i + 2] - whole[i + 2]));
        var x = (i / 4) % w, y = Math.floor(i / 4 / w);
        left = Math.min(left, x); right = Math.max(right, x); top = Math.min(top, y); bottom = Math.max(bottom, y);
      }
      return {differing: differing, pixels: w * h, frames: HL.framesPresented, partFrames: HL.partFrames,
              where: differing ? [left, top, right - left + 1, bottom - top + 1] : null, most: most};
    };
  },

  hl_canvas_size__deps: ['$HL'],
  hl_canvas_size: function(width, height, safeInsets) {
    var c = HL.canvas, ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(c.clientWidth * ratio)), h = Math.max(1, Math.round(c.clientHeight * ratio));
    if (c.width !== w || c.height !== h) {
      c.width = w;  // clears the canvas: the next frame must be presented
      c.height = h;
      HL.late = true;
    }
    HEAP32[width >> 2] = w;
    HEAP32[height >> 2] = h;
    // The safe area (index.html's #safe-area, laid out by the notch's insets) in the same pixels.
    var safe = HL.safeArea ? HL.safeArea.getBoundingClientRect() : null, f = safeInsets >> 2;
    var inset = function(v) { return Math.max(0, Math.round(v * ratio)); };
    HEAPF32[f] = safe ? inset(safe.left) : 0;
    HEAPF32[f + 1] = safe ? inset(safe.top) : 0;
    HEAPF32[f + 2] = safe ? inset(c.clientWidth - safe.right) : 0;
    HEAPF32[f + 3] = safe ? inset(c.clientHeight - safe.bottom) : 0;
  },

  hl_text_fields__deps: ['$HL'],
  hl_text_fields: function(list) {
    HL.fields = JSON.parse(UTF8ToString(list));
    HL.keepTyping();
  },

  hl_take_late__deps: ['$HL'],
  hl_take_late: function() {
    var late = HL.late;
    HL.late = false;
    return late ? 1 : 0;
  },

  hl_page_failed: function(why) {
    window.dispatchEvent(new CustomEvent('heroline-failed', {detail: UTF8ToString(why)}));
  },

  // ---- Keeping the storage ----------------------------------------------------------
  hl_storage_keep: function(question, ask) {
    var answer = function(kept) { Module['_hl_on_storage_kept'](question, kept ? 1 : 0); };
    var storage = navigator.storage;
    if (!storage || !storage.persisted) {
      setTimeout(function() { answer(false); }, 0);
      return;
    }
    storage.persisted().then(function(kept) {
      if (kept || !ask || !storage.persist) return kept;
      return storage.persist();
    }).then(answer, function(err) {
      console.error('storage: cannot ask to keep it: ' + err);
      answer(false);
    });
  },

  hl_sprite_open__deps: ['$HL'],
  hl_sprite_open: function(id, bytes, length, svg) {
    var data = HEAPU8.slice(bytes, bytes + length);
    var sprite = {image: new Image(), ready: false, failed: false, waiting: new Set()};
    HL.sprites.set(id, sprite);
    var url = URL.createObjectURL(new Blob([data], {type: svg ? 'image/svg+xml' : 'image/png'}));
    sprite.image.onload = function() {
      sprite.ready = true;
      URL.revokeObjectURL(url);
      sprite.waiting.forEach(function(textureId) {
        var texture = HL.textures.get(textureId);
        if (texture) HL.rasterSprite(texture);
      });
      sprite.waiting.clear();
      HL.late = true;
    };
    sprite.image.onerror = function() {
      sprite.failed = true;
      URL.revokeObjectURL(url);
      console.error('cannot decode sprite ' + id);
    };
    sprite.image.src = url;
  },

  hl_sprite_raster__deps: ['$HL'],
  hl_sprite_raster: function(id, spriteId, width, height) {
    var texture = {canvas: HL.newCanvas(width, height), ready: false, sprite: spriteId, tints: new Map()};
    HL.textures.set(id, texture);
    var sprite = HL.sprites.get(spriteId);
    if (sprite && sprite.ready) HL.rasterSprite(texture);
    else if (sprite && !sprite.failed) sprite.waiting.add(id);
  },

  hl_text_measure__deps: ['$HL'],
  hl_text_measure: function(pixels, bold, utf8, length) {
    HL.measure.font = HL.font(pixels, bold);
    return Math.ceil(HL.measure.measureText(UTF8ToString(utf8, length)).width);
  },

  hl_font_metrics__deps: ['$HL'],
  hl_font_metrics: function(pixels, bold, lineSkip, height) {
    HL.measure.font = HL.font(pixels, bold);
    var m = HL.measure.measureText('Hg中');
    var ascent = m.fontBoundingBoxAscent || pixels * 0.9, descent = m.fontBoundingBoxDescent || pixels * 0.25;
    var h = Math.ceil(ascent + descent);
    HEAP32[lineSkip >> 2] = h;
    HEAP32[height >> 2] = h;
  },

  hl_text_raster__deps: ['$HL'],
  hl_text_raster: function(id, layoutJson) {
    var t = JSON.parse(UTF8ToString(layoutJson));
    var canvas = HL.newCanvas(t.width, t.height);
    var ctx = canvas.getContext('2d');
    ctx.font = HL.font(t.pixels, t.bold);
    var m = ctx.measureText('Hg中');
    var ascent = m.fontBoundingBoxAscent || t.pixels * 0.9;
    ctx.textBaseline = 'alphabetic';
    ctx.lineJoin = 'round';
    t.lines.forEach(function(line) {
      var y = t.margin + line.y + ascent;
      if (t.outline) {
        ctx.strokeStyle = t.outline;
        ctx.lineWidth = 2 * t.margin;
        line.segments.forEach(function(s) { ctx.strokeText(s.text, t.margin + line.x + s.x, y); });
      }
      line.segments.forEach(function(s) {
        ctx.fillStyle = s.color;
        ctx.fillText(s.text, t.margin + line.x + s.x, y);
      });
    });
    HL.textures.set(id, {canvas: canvas, ready: true, tints: new Map()});
  },

  hl_white__deps: ['$HL'],
  hl_white: function(id) { HL.textures.set(id, {white: true, ready: true}); },

  hl_texture_free__deps: ['$HL'],
  hl_texture_free: function(id) {
    var texture = HL.textures.get(id);
    if (texture && texture.sprite) {
      var sprite = HL.sprites.get(texture.sprite);
      if (sprite) sprite.waiting.delete(id);
    }
    HL.textures.delete(id);
  },

  hl_present__deps: ['$HL'],
  hl_present: function(quads, count, width, height, clipX, clipY, clipW, clipH, area, areaCount) {
    var q = HEAPF32.subarray(quads >> 2, (quads >> 2) + count * 18);
    var ids = HEAP32.subarray(quads >> 2, (quads >> 2) + count * 18);
    var canvasClip = {x: clipX, y: clipY, w: clipW, h: clipH}, missing = 0;
    if (areaCount === 0) {
      missing = HL.drawPass(q, ids, count, {x: 0, y: 0, w: width, h: height}, canvasClip);
    } else {
      // Only the changed area: the rest of the canvas keeps its pixels. One pass a rectangle,
      // each clipped to that rectangle alone, which the canvas clips fastest.
      var rects = HEAP32.subarray(area >> 2, (area >> 2) + areaCount * 4);
      for (var k = 0; k < areaCount * 4; k += 4) {
        var pass = {x: rects[k], y: rects[k + 1], w: rects[k + 2], h: rects[k + 3]};
        missing += HL.drawPass(q, ids, count, pass, canvasClip);
        HL.partPixels += pass.w * pass.h;
      }
      ++HL.partFrames;
    }
    if (areaCount === 0) HL.partPixels += width * height;
    ++HL.framesPresented;
    if (missing === 0 && count > 0 && areaCount === 0 && HL.firstFrameMs < 0) {
      HL.firstFrameMs = performance.now();
      window.dispatchEvent(new Event('heroline-first-frame'));
    }
  },

  hl_audio_effect__deps: ['$HL'],
  hl_audio_effect: function(index, file) {
    var a = HL.audio, effect = a.effects.get(index);
    if (!effect) {
      effect = {file: UTF8ToString(file), buffer: null, decoding: false};
      a.effects.set(index, effect);
      HL.decodeEffect(index);
    }
    if (!a.context || a.context.state !== 'running' || !effect.buffer) return;  // not heard: never late
    var voice = a.context.createBufferSource();
    voice.buffer = effect.buffer;
    voice.connect(a.context.destination);
    voice.onended = function() {
      var at = a.voices.indexOf(voice);
      if (at >= 0) a.voices.splice(at, 1);
    };
    // Sixteen at once at most: the oldest gives way, so the newest is always heard.
    if (a.voices.length >= 16) a.voices.shift().stop();
    a.voices.push(voice);
    voice.start();
    ++a.played;
  },

  hl_audio_music__deps: ['$HL'],
  hl_audio_music: function(playing, file) {
    var m = HL.audio.music;
    m.on = !!playing;
    if (!m.file) m.file = UTF8ToString(file);
    HL.updateMusic();
  },

  hl_storage_keys__deps: ['$HL', 'malloc'],
  hl_storage_keys: function() {
    var store = HL.storage(), keys = [];
    if (store) for (var i = 0; i < store.length; ++i) keys.push(store.key(i));
    var text = JSON.stringify(keys), length = lengthBytesUTF8(text) + 1, p = _malloc(length);
    stringToUTF8(text, p, length);
    return p;
  },

  hl_storage_get__deps: ['$HL', 'malloc'],
  hl_storage_get: function(key, length) {
    var store = HL.storage();
    var value = store ? store.getItem(UTF8ToString(key)) : null;
    if (value === null) return 0;
    var p = _malloc(value.length + 1);
    for (var i = 0; i < value.length; ++i) HEAPU8[p + i] = value.charCodeAt(i) & 255;
    HEAP32[length >> 2] = value.length;
    return p;
  },

  hl_claim_tab__deps: ['$HL'],
  hl_claim_tab: function() {
    var store = HL.storage();
    if (!store) return 1;  // nothing is stored, so nothing can be written over
    var lease = HL.lease(), now = Date.now();
    if (lease && lease.id && Math.abs(now - lease.beat) < HL.tabFreshMs) return 0;
    HL.tabId = now.toString(36) + Math.random().toString(36).slice(2);
    HL.writeLease();
    var mine = HL.lease();
    if (!mine || mine.id !== HL.tabId) {  // another tab started in the same instant and won
      HL.tabId = '';
      return 0;
    }
    setInterval(function() { if (HL.ownsTab()) HL.writeLease(); }, 2000);
    // Another tab taking the lease is heard of at once, even by a hidden tab.
    window.addEventListener('storage', function(e) { if (e.key === HL.tabKey || e.key === null) HL.ownsTab(); });
    // A page kept for the back button checks the lease again when it comes back.
    window.addEventListener('pageshow', function(e) { if (e.persisted && HL.ownsTab()) HL.writeLease(); });
    return 1;
  },

  hl_storage_put__deps: ['$HL'],
  hl_storage_put: function(key, bytes, length) {
    var store = HL.storage();
    if (!store || !HL.ownsTab()) return 0;
    var parts = [], data = HEAPU8.subarray(bytes, bytes + length);
    for (var i = 0; i < length; i += 8192) parts.push(String.fromCharCode.apply(null, data.subarray(i, i + 8192)));
    try {
      store.setItem(UTF8ToString(key), parts.join(''));
      return 1;
    } catch (err) {
      console.error('storage: ' + err);
      return 0;
    }
  },

  hl_storage_remove__deps: ['$HL'],
  hl_storage_remove: function(key) {
    var store = HL.storage();
    if (store && HL.ownsTab()) store.removeItem(UTF8ToString(key));
  },
};

mergeInto(LibraryManager.library, LibraryHeroLinePage);
