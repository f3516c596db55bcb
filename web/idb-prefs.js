// The page's side of the preference store: the file's bytes in one IndexedDB record, loaded into the
// page's file system before the game starts and written back by every flush and when the page hides.
Module.cubicloveStore = (function () {
  const DB = 'cubiclove', STORE = 'prefs', KEY = 'prefs.json';
  let opened = null;
  // False when the stored record could not be read: writing then would replace saves never seen.
  let usable = true;
  function open() {
    if (!opened) {
      opened = new Promise(function (resolve, reject) {
        const request = indexedDB.open(DB, 1);
        request.onupgradeneeded = function () { request.result.createObjectStore(STORE); };
        request.onsuccess = function () { resolve(request.result); };
        request.onerror = function () { reject(request.error); };
        request.onblocked = function () { reject(new Error('IndexedDB blocked')); };
      });
    }
    return opened;
  }
  // Runs one request in its own transaction; settles when the transaction has committed.
  function run(mode, makeRequest) {
    return open().then(function (db) {
      return new Promise(function (resolve, reject) {
        const tx = db.transaction(STORE, mode, { durability: 'strict' });
        const request = makeRequest(tx.objectStore(STORE));
        tx.oncomplete = function () { resolve(request.result); };
        tx.onabort = tx.onerror = function () { reject(tx.error || request.error || new Error('aborted')); };
      });
    });
  }
  return {
    load: function () {
      return run('readonly', function (s) { return s.get(KEY); })
        .then(function (value) { return value ? new Uint8Array(value) : null; })
        .catch(function (e) { usable = false; throw e; });
    },
    put: function (bytes) {
      if (!usable) {
        Module.cubicloveStorageAtRisk();
        return Promise.reject(new Error('the stored preferences could not be read at start'));
      }
      return run('readwrite', function (s) { return s.put(bytes, KEY); })
        .then(function (result) { Module.cubicloveAskToKeep(); return result; },
              function (e) { Module.cubicloveStorageAtRisk(); throw e; });
    },
  };
})();

// The browser may clear a site's storage when space runs short unless the site's storage is persistent:
// at the first save the page asks for that, and when the browser says no, or there is no storage at all
// (a private window), the player is told once, with the way to keep the saves safe.
(function () {
  const TOLD = 'cubiclove-storage-told';
  let asked = false, told = false;
  function tell() {
    if (told) return;
    told = true;
    try { if (localStorage.getItem(TOLD)) return; localStorage.setItem(TOLD, '1'); } catch (e) { /* private */ }
    const note = document.createElement('div');
    note.id = 'storage-note';
    note.setAttribute('role', 'status');
    note.textContent = '이 브라우저는 저장을 오래 지켜 주지 않을 수 있습니다. 타이틀의 설정에서 ' +
      '\u201c저장 내보내기\u201d로 저장을 파일로 남겨 두세요.';
    // Over the story's picture, clear of the game's buttons, and never in the way of a tap.
    note.style.cssText = 'position:fixed;left:8%;right:8%;top:22%;z-index:10;padding:14px 18px;' +
      'pointer-events:none;background:rgba(30,30,40,0.92);color:#fff;font:16px/1.5 sans-serif;' +
      'border-radius:10px;text-align:center';
    if (document.body) document.body.appendChild(note);
    else document.addEventListener('DOMContentLoaded', function () { document.body.appendChild(note); });
    setTimeout(function () { note.remove(); }, 10000);
    err('W [저장소] 브라우저가 저장을 오래 지켜 주지 않을 수 있음: 저장 내보내기를 알림');
  }
  Module.cubicloveStorageAtRisk = tell;
  Module.cubicloveAskToKeep = function () {
    if (asked) return;
    asked = true;
    if (!navigator.storage || !navigator.storage.persist) { tell(); return; }
    navigator.storage.persisted()
      .then(function (already) { return already || navigator.storage.persist(); })
      .then(function (granted) { if (!granted) tell(); })
      .catch(function () { tell(); });
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency('cubiclove-prefs');
  FS.mkdirTree('/save');
  Module.cubicloveStore.load()
    .then(function (bytes) { if (bytes) FS.writeFile('/save/prefs.json', bytes); })
    .catch(function (e) {
      err('W [저장소] IndexedDB를 읽지 못함, 저장은 꺼 둠: ' + e);
      Module.cubicloveStorageAtRisk();
    })
    .finally(function () { removeRunDependency('cubiclove-prefs'); });
});

// Hidden (another tab, the home screen, closing): the store is written without waiting.
Module.cubiclovePageHidden = function () {
  if (!runtimeInitialized || !Module['_cubiclove_page_hidden']) return;
  // A flush already waiting for its commit will finish on its own.
  if (typeof Asyncify === 'object' && Asyncify.currData) return;
  try { Module['_cubiclove_page_hidden'](); } catch (e) { err('W [저장소] ' + e); }
};
document.addEventListener('visibilitychange', function () {
  if (document.visibilityState === 'hidden') Module.cubiclovePageHidden();
});
window.addEventListener('pagehide', function () { Module.cubiclovePageHidden(); });
