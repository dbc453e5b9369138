'use strict';
// The page around ZELLWERK: its terminal (xterm.js), the typed bytes, the
// files in the browser's storage (IndexedDB) and their way in and out.
(function () {
  const term = new Terminal({
    cols: 80,
    rows: 25,
    scrollback: 0,
    fontSize: 16,
    fontFamily: 'DejaVu Sans Mono, Liberation Mono, monospace',
    theme: { background: '#000000', foreground: '#aaaaaa' },
  });
  term.open(document.getElementById('screen'));
  term.focus();

  // What tests and users' scripts may read: the terminal, and whether the
  // files have reached the browser's storage.
  // The times, in milliseconds since the page began, are for the benchmark.
  const zellwerk = {
    terminal: term, storing: false, ended: null, frames: 0, firstFrame: 0, lastFrame: 0, lastInput: 0, lastTaken: 0,
  };
  window.zellwerk = zellwerk;

  const encoder = new TextEncoder();
  const input = [];
  let wake = null;
  function queue(bytes) {
    input.push(bytes);
    zellwerk.lastInput = performance.now();
    if (wake) wake();
  }
  term.onData((text) => queue(encoder.encode(text)));
  term.onBinary((text) => queue(Uint8Array.from(text, (c) => c.charCodeAt(0) & 0xff)));

  // The keys the browser keeps (Ctrl+PgUp/PgDn switch tabs) get a second
  // binding, sent as the terminal sends the first.
  const secondBindings = { PageUp: '\x1b[5;5~', PageDown: '\x1b[6;5~' };
  term.attachCustomKeyEventHandler((event) => {
    const sequence = secondBindings[event.key];
    if (!sequence || !event.altKey || event.ctrlKey) return true;
    if (event.type === 'keydown') queue(encoder.encode(sequence));
    event.preventDefault();
    return false;
  });

  let audio = null;
  term.onBell(() => {
    try {
      audio = audio || new AudioContext();
      const tone = audio.createOscillator();
      tone.frequency.value = 800;
      tone.connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.1);
    } catch (e) {
      // No sound in this browser: the beep is only missed.
    }
  });

  // Files: the program's current directory is the mounted storage.
  let storageDir = null;
  let storing = false;
  let storeAgain = false;
  const keptPrefix = 'zellwerk.kept:';

  function fs() { return Module.FS; }
  function fileNames() {
    return fs().readdir(storageDir)
      .filter((name) => !name.startsWith('.') && fs().isFile(fs().stat(storageDir + '/' + name).mode))
      .sort();
  }

  function download(name) {
    const bytes = fs().readFile(storageDir + '/' + name);
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function showFiles() {
    const list = document.getElementById('file-list');
    list.replaceChildren();
    for (const name of fileNames()) {
      const item = document.createElement('li');
      const label = document.createElement('span');
      label.textContent = name;
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = 'Herunterladen';
      button.title = name + ' herunterladen';
      button.addEventListener('click', () => { download(name); term.focus(); });
      item.append(label, button);
      list.append(item);
    }
  }

  function storeFiles() {
    if (!storageDir) return;
    if (storing) {
      storeAgain = true;
      return;
    }
    storing = zellwerk.storing = true;
    fs().syncfs(false, (error) => {
      if (error) console.warn('ZELLWERK: Speichern im Browser fehlgeschlagen', error);
      storing = false;
      showFiles();
      if (storeAgain) {
        storeAgain = false;
        storeFiles();
      } else {
        zellwerk.storing = false;
      }
    });
  }

  // A file a page that went away rescued, written where writing is at once.
  function keepFile(path) {
    const bytes = fs().readFile(path);
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    try {
      localStorage.setItem(keptPrefix + path.substring(path.lastIndexOf('/') + 1), text);
    } catch (e) {
      console.warn('ZELLWERK: Rettung nicht gespeichert', e);
    }
  }

  function takeKeptFiles() {
    for (let i = localStorage.length - 1; i >= 0; --i) {
      const key = localStorage.key(i);
      if (!key.startsWith(keptPrefix)) continue;
      const path = storageDir + '/' + key.substring(keptPrefix.length);
      if (!fs().analyzePath(path).exists) {
        const text = localStorage.getItem(key);
        fs().writeFile(path, Uint8Array.from(text, (c) => c.charCodeAt(0)));
      }
      localStorage.removeItem(key);
    }
  }

  // Files from the user's disk: the name they have, replacing one of the
  // same name in any case.
  async function addFiles(files) {
    for (const file of files) {
      const bytes = new Uint8Array(await file.arrayBuffer());
      const same = fileNames().find((name) => name.toUpperCase() === file.name.toUpperCase());
      fs().writeFile(storageDir + '/' + (same || file.name), bytes);
    }
    storeFiles();
    showFiles();
    term.focus();
  }
  document.getElementById('open-file').addEventListener('change', (event) => {
    addFiles(Array.from(event.target.files)).then(() => { event.target.value = ''; });
  });
  document.addEventListener('dragover', (event) => {
    event.preventDefault();
    document.body.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dropping'));
  document.addEventListener('drop', (event) => {
    event.preventDefault();
    document.body.classList.remove('dropping');
    if (storageDir) addFiles(Array.from(event.dataTransfer.files));
  });
  document.getElementById('restart').addEventListener('click', () => location.reload());

  // Nothing lost: a question first, and a rescue when the page goes anyway.
  window.addEventListener('beforeunload', (event) => {
    if (zellwerk.ended === null && Module._zellwerk_unsaved && Module._zellwerk_unsaved()) {
      event.preventDefault();
      event.returnValue = '';
    }
  });
  window.addEventListener('pagehide', () => {
    if (zellwerk.ended === null && Module._zellwerk_page_gone) Module._zellwerk_page_gone();
  });

  window.Module = {
    zellwerkPage: {
      write(bytes) {
        term.write(bytes);
        zellwerk.frames += 1;
        zellwerk.lastFrame = performance.now();
        if (!zellwerk.firstFrame) zellwerk.firstFrame = zellwerk.lastFrame;
      },
      takeInput(capacity) {
        const out = new Uint8Array(capacity);
        let length = 0;
        while (input.length && length < capacity) {
          const part = input[0];
          const n = Math.min(part.length, capacity - length);
          out.set(part.subarray(0, n), length);
          length += n;
          if (n === part.length) input.shift();
          else input[0] = part.subarray(n);
        }
        if (length) zellwerk.lastTaken = performance.now();
        return out.subarray(0, length);
      },
      wait(milliseconds) {
        if (input.length) return Promise.resolve();
        return new Promise((resolve) => {
          const done = () => {
            clearTimeout(timer);
            wake = null;
            resolve();
          };
          const timer = setTimeout(done, milliseconds);
          wake = done;
        });
      },
      storageOpened(dir) {
        storageDir = dir;
        takeKeptFiles();
        storeFiles();
        showFiles();
      },
      storeFiles,
      keepFile,
      ended(status) {
        zellwerk.ended = status;
        document.getElementById('ended').hidden = false;
      },
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
  };
})();
