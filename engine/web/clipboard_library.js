// The page's clipboard and files, for the game's save code: the clipboard through
// navigator.clipboard (a hidden text area and the copy command where it is missing), a text
// handed to the player as a downloaded file, and a text file the player picks.
//
// C++ calls the hl_clipboard_* and hl_file_* functions (engine/web/web_clipboard.cpp); a
// text read or opened comes back later through the exported hl_on_text_arrived.

var LibraryHeroLineClipboard = {
  $HLClip__deps: ['malloc', 'free'],
  $HLClip: {
    // Hands `text` (or null: nothing arrived) back to the request `id`.
    deliver: function(id, text) {
      if (text === null || text === undefined) {
        Module['_hl_on_text_arrived'](id, 0, 0);
        return;
      }
      var length = lengthBytesUTF8(text) + 1;
      var p = _malloc(length);
      stringToUTF8(text, p, length);
      try { Module['_hl_on_text_arrived'](id, p, 1); } finally { _free(p); }
    },

    // The copy command on a hidden text area: browsers without the clipboard API, or a page
    // that may not use it (served over plain http to a phone).
    copyByCommand: function(text) {
      var area = document.createElement('textarea');
      area.value = text;
      area.setAttribute('readonly', '');
      area.style.position = 'fixed';
      area.style.opacity = '0';
      document.body.appendChild(area);
      area.select();
      var done = false;
      try { done = document.execCommand('copy'); } catch (err) {}
      document.body.removeChild(area);
      return done;
    },
  },

  hl_clipboard_write__deps: ['$HLClip'],
  hl_clipboard_write: function(text) {
    var t = UTF8ToString(text);
    if (navigator.clipboard && navigator.clipboard.writeText && window.isSecureContext) {
      navigator.clipboard.writeText(t).catch(function() { HLClip.copyByCommand(t); });
      return 1;
    }
    return HLClip.copyByCommand(t) ? 1 : 0;
  },

  hl_clipboard_read__deps: ['$HLClip'],
  hl_clipboard_read: function(id) {
    if (!navigator.clipboard || !navigator.clipboard.readText || !window.isSecureContext) {
      setTimeout(function() { HLClip.deliver(id, null); }, 0);
      return;
    }
    navigator.clipboard.readText().then(function(text) { HLClip.deliver(id, text ? text : null); },
                                        function() { HLClip.deliver(id, null); });
  },

  hl_file_offer: function(name, bytes, length) {
    var blob = new Blob([HEAPU8.slice(bytes, bytes + length)], {type: 'text/plain'});
    var link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    document.body.removeChild(link);
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  },

  hl_file_open__deps: ['$HLClip'],
  hl_file_open: function(id) {
    var input = document.createElement('input');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.style.display = 'none';
    var settled = false;
    var settle = function(text) {
      if (settled) return;
      settled = true;
      if (input.parentNode) input.parentNode.removeChild(input);
      HLClip.deliver(id, text);
    };
    input.addEventListener('change', function() {
      var file = input.files && input.files[0];
      // A code is a few hundred characters; a large file is not one.
      if (!file || file.size > (1 << 20)) return settle(null);
      file.text().then(settle, function() { settle(null); });
    });
    input.addEventListener('cancel', function() { settle(null); });
    document.body.appendChild(input);
    input.click();
  },
};

mergeInto(LibraryManager.library, LibraryHeroLineClipboard);
