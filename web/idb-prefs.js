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
      if (!usable) return Promise.reject(new Error('the stored preferences could not be read at start'));
      return run('readwrite', function (s) { return s.put(bytes, KEY); });
    },
  };
})();

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  addRunDependency('cubiclove-prefs');
  FS.mkdirTree('/save');
  Module.cubicloveStore.load()
    .then(function (bytes) { if (bytes) FS.writeFile('/save/prefs.json', bytes); })
    .catch(function (e) { err('W [저장소] IndexedDB를 읽지 못함, 저장은 꺼 둠: ' + e); })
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
