// SPDX-License-Identifier: MIT
// The browser side of the web host (WebHost, WebSaves), included in vandrell.js.

// The store's folder in IndexedDB: read once before the game starts, then copied out after
// each write of the store, never two copies at once.
Module.vandrellSaves = {
  folder: '',
  persisted: false,
  busy: false,
  again: false,

  mount: function (folder) {
    var saves = this;
    saves.folder = folder;
    var ready = function (ok) {
      saves.persisted = ok;
      if (Module.vandrellStorage) Module.vandrellStorage(ok);
      Module._vandrell_saves_ready(ok ? 1 : 0);
    };
    try {
      FS.mkdir(folder);
      if (typeof indexedDB === 'undefined' || !indexedDB) return ready(false);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      return ready(false);
    }
    FS.syncfs(true, function (err) { ready(!err); });
  },

  sync: function () {
    var saves = this;
    if (!saves.persisted) return;
    if (saves.busy) {
      saves.again = true;
      return;
    }
    saves.busy = true;
    FS.syncfs(false, function (err) {
      saves.busy = false;
      if (err) console.warn('vandrell: saving to IndexedDB failed: ' + err);
      if (saves.again) {
        saves.again = false;
        saves.sync();
      } else if (Module.vandrellSaved) {
        Module.vandrellSaved();
      }
    });
  },

  // True while a copy is running or waiting (the test waits for this before a reload).
  pending: function () { return this.busy || this.again; },
};

// A link of the game's, in a new tab: an address, or one of the game's own pages (a full path
// in the preloaded files), shown from its bytes. False when the browser refused.
Module.vandrellOpen = function (url) {
  try {
    if (url.charAt(0) === '/') {
      var kind = /\.html?$/.test(url) ? 'text/html' : 'text/plain';
      url = URL.createObjectURL(new Blob([FS.readFile(url)], { type: kind }));
    }
    // With noopener the result is null even when the tab opens: only an exception fails.
    window.open(url, '_blank', 'noopener');
    return true;
  } catch (e) {
    return false;
  }
};
