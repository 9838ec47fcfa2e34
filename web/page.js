// The page around kavenzo5.js: the canvas, the keys, the pointer, the beep, the text layer, and
// the working folder kept in the browser's storage (IndexedDB). The program calls into Kav5Page
// from platform/web_presenter.cpp; it waits for keys through keyQueued(), which resolves when a
// listener below queues one, so a page waiting for a key runs nothing.
'use strict';

const WORK_DIR = '/kav5';

const Kav5Page = (() => {
  const canvas = document.getElementById('screen');
  const context = canvas.getContext('2d');
  const screenText = document.getElementById('screen-text');
  const statusLine = document.getElementById('status');
  const keys = [];
  let wake = null;
  let audio = null;
  let state = 'loading';  // 'running' once the program starts, 'ended' when it has ended

  function queue(key) {
    keys.push(key);
    if (wake) {
      const resume = wake;
      wake = null;
      resume();
    }
  }

  // Key kinds as platform/presenter.h numbers them: character, extended, function key, click.
  const CHARACTER = 0, EXTENDED = 1, FUNCTION = 2, CLICK = 3;
  const EXTENDED_KEYS = {
    ArrowUp: 72, ArrowDown: 80, ArrowLeft: 75, ArrowRight: 77, Home: 71, End: 79,
    PageUp: 73, PageDown: 81, Insert: 82, Delete: 83,
  };
  const CONTROL_CHARACTERS = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };

  function KeyOf(event) {
    const plain = !event.ctrlKey && !event.altKey && !event.metaKey;
    const f = /^F([1-9]|10)$/.exec(event.key);
    if (f && plain) return { kind: FUNCTION, code: Number(f[1]) };
    if (event.key in EXTENDED_KEYS && plain) return { kind: EXTENDED, code: EXTENDED_KEYS[event.key] };
    if (event.key in CONTROL_CHARACTERS && plain) return { kind: CHARACTER, code: CONTROL_CHARACTERS[event.key] };
    if (event.ctrlKey && !event.altKey && !event.metaKey && (event.key === 'q' || event.key === 'Q'))
      return { kind: CHARACTER, code: 17 };
    if (event.key.length === 1 && plain) {
      const code = event.key.charCodeAt(0);
      if (code >= 32 && code < 127) return { kind: CHARACTER, code: code };
    }
    return null;
  }

  // The first key or touch lets the page make sounds.
  function WakeAudio() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }

  document.addEventListener('keydown', event => {
    if (event.target.closest && event.target.closest('#controls')) return;
    if (event.target === typingInput && event.key.length === 1 && !event.ctrlKey && !event.metaKey) {
      // Printable keys typed into the hidden input arrive through its input event.
      return;
    }
    const key = KeyOf(event);
    if (!key) return;
    // F1 help, F5 reload, the arrows' scrolling and the like are the program's while it has the page.
    event.preventDefault();
    WakeAudio();
    if (state === 'running') queue(key);
  });

  // A press of the primary button or a touch, at a pixel of the picture.
  canvas.addEventListener('pointerdown', event => {
    if (event.button !== 0) return;
    event.preventDefault();
    canvas.focus();
    WakeAudio();
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
    if (state === 'running') queue({ kind: CLICK, code: 0, x: x, y: y });
  });

  // Typing on a touch device: while the program reads a typed line, the hidden input takes the
  // focus, which raises the on-screen keyboard (and the Keyboard button raises it again). Keys
  // pressed there reach the listener above; what a keyboard only reports as input (many
  // on-screen ones) is queued from the input event.
  const typingInput = document.getElementById('typing');
  const keyboardButton = document.getElementById('keyboard');
  const touchDevice = window.matchMedia && window.matchMedia('(pointer: coarse)').matches;
  typingInput.addEventListener('input', event => {
    if (event.inputType === 'deleteContentBackward') queue({ kind: CHARACTER, code: 8 });
    for (const c of event.data || '') {
      const code = c.charCodeAt(0);
      if (code >= 32 && code < 127 && state === 'running') queue({ kind: CHARACTER, code: code });
    }
    typingInput.value = '';
  });
  keyboardButton.addEventListener('click', () => typingInput.focus());
  function Typing(active) {
    keyboardButton.hidden = !(active && touchDevice);
    if (active) {
      typingInput.focus();
    } else if (document.activeElement === typingInput) {
      canvas.focus();
    }
  }

  // The picture fills the monitor at 4:3, as a monitor of the time showed either mode.
  function Fit() {
    const monitor = document.getElementById('monitor');
    const width = Math.min(monitor.clientWidth, monitor.clientHeight * 4 / 3);
    canvas.style.width = Math.floor(width) + 'px';
    canvas.style.height = Math.floor(width * 3 / 4) + 'px';
  }
  window.addEventListener('resize', Fit);
  Fit();

  // ---- the working folder in IndexedDB -------------------------------------------------------
  // Loaded before the program starts; saved after every file the program writes, renames or
  // deletes (one save at a time; a write during a save asks for another).
  let saving = false, saveAgain = false, savesDone = 0;
  function SaveWorkingFolder() {
    if (saving) {
      saveAgain = true;
      return;
    }
    saving = true;
    Module.FS.syncfs(false, error => {
      saving = false;
      if (error) statusLine.textContent = 'Your files could not be kept in this browser: ' + error;
      ++savesDone;
      if (saveAgain) {
        saveAgain = false;
        SaveWorkingFolder();
      }
    });
  }
  let saveScheduled = false;
  function FileChanged() {
    if (saveScheduled) return;
    saveScheduled = true;
    setTimeout(() => {
      saveScheduled = false;
      SaveWorkingFolder();
    }, 0);
  }
  function MountWorkingFolder() {
    const FS = Module.FS;
    FS.mkdir(WORK_DIR);
    FS.mount(Module.IDBFS, {}, WORK_DIR);
    Module.addRunDependency('working-folder');
    FS.syncfs(true, error => {
      if (error) statusLine.textContent = 'Your files could not be read from this browser: ' + error;
      Module.removeRunDependency('working-folder');
    });
    const rename = FS.rename, close = FS.close, unlink = FS.unlink;
    FS.rename = function () { const r = rename.apply(this, arguments); FileChanged(); return r; };
    FS.unlink = function () { const r = unlink.apply(this, arguments); FileChanged(); return r; };
    FS.close = function (stream) {
      const written = (stream.flags & 3) !== 0;  // opened for writing
      const r = close.apply(this, arguments);
      if (written) FileChanged();
      return r;
    };
  }

  function ReadWorkingFile(name) {
    return Module.FS.readFile(WORK_DIR + '/' + name);
  }

  function Download(name) {
    let bytes;
    try {
      bytes = ReadWorkingFile(name);
    } catch (e) {
      statusLine.textContent = name + ' does not exist yet.';
      return;
    }
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  for (const button of document.querySelectorAll('button[data-file]'))
    button.addEventListener('click', () => Download(button.dataset.file));
  const bookChoice = document.getElementById('book-choice');
  for (const colour of ['wht', 'blk'])
    for (let n = 1; n <= 21; ++n) {
      const option = document.createElement('option');
      option.textContent = option.value = colour + n + '.pos';
      bookChoice.appendChild(option);
    }
  document.getElementById('download-book').addEventListener('click', () => Download(bookChoice.value));

  // Reset: every file of the working folder goes; the next start copies the supplied ones again.
  document.getElementById('reset').addEventListener('click', () => {
    if (!confirm('Delete your saved game, books, names and settings, and start again from the supplied files?'))
      return;
    if (!confirm('Really delete them? This cannot be undone.')) return;
    const FS = Module.FS;
    for (const name of FS.readdir(WORK_DIR)) {
      if (name === '.' || name === '..') continue;
      FS.unlink(WORK_DIR + '/' + name);
    }
    saveScheduled = true;  // no save of its own: the one below reloads when done
    Module.FS.syncfs(false, () => location.reload());
  });

  // Upload: the program's own readers check the file (kav5_check_upload) before it replaces
  // anything; the program reads it at its next new game.
  // The reader is called directly: ccall would take it for an asynchronous call while the program
  // waits for a key (Asyncify keeps the program's stack aside then) and hand back a promise.
  function CheckUpload(name, staged) {
    const strings = [name, staged].map(text => {
      const size = Module.lengthBytesUTF8(text) + 1;
      const at = Module._malloc(size);
      Module.stringToUTF8(text, at, size);
      return at;
    });
    const problem = Module.UTF8ToString(Module._kav5_check_upload(strings[0], strings[1]));
    strings.forEach(at => Module._free(at));
    return problem;
  }
  const uploadInput = document.getElementById('upload-file');
  document.getElementById('upload').addEventListener('click', () => uploadInput.click());
  uploadInput.addEventListener('change', async () => {
    const file = uploadInput.files[0];
    uploadInput.value = '';
    if (!file) return;
    const name = file.name.toLowerCase();
    const bytes = new Uint8Array(await file.arrayBuffer());
    const staged = '/upload/' + name;
    if (!Module.FS.analyzePath('/upload').exists) Module.FS.mkdir('/upload');
    Module.FS.writeFile(staged, bytes);
    const problem = CheckUpload(name, staged);
    if (problem) {
      Module.FS.unlink(staged);
      statusLine.textContent = 'Not taken: ' + problem;
      return;
    }
    Module.FS.unlink(staged);
    // Written beside the file and renamed over it, as the program rewrites its files.
    const temporary = WORK_DIR + '/.' + name + '.upload';
    Module.FS.writeFile(temporary, bytes);
    Module.FS.rename(temporary, WORK_DIR + '/' + name);
    statusLine.textContent = name + ' taken; it is read at the next new game.';
  });

  const search = new URLSearchParams(location.search);
  const programArguments = [];
  if (search.has('cga')) programArguments.push('--cga');
  if (search.has('seed')) programArguments.push('--seed', search.get('seed'));

  window.Module = {
    arguments: programArguments,
    preRun: [MountWorkingFolder],
    onRuntimeInitialized: () => {
      state = 'running';
      statusLine.textContent = '';
      canvas.focus();
    },
    print: text => console.log(text),
    printErr: text => {
      console.warn(text);
      statusLine.textContent = text;
    },
  };
  statusLine.textContent = 'Loading...';

  return {
    takeKey: () => keys.shift(),
    keyQueued: () => (keys.length ? Promise.resolve() : new Promise(resolve => { wake = resolve; })),
    // One turn of the event loop: a message to ourselves, which is not held back (clamped to
    // 4 ms and more) as a timer of zero is.
    yieldOnce: () => new Promise(resolve => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(0);
    }),
    showFrame: (rgba, width, height) => {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
      }
      context.putImageData(new ImageData(new Uint8ClampedArray(rgba), width, height), 0, 0);
    },
    setScreenText: text => { screenText.textContent = text; },
    typing: Typing,
    beep: () => {
      if (!audio || audio.state !== 'running') return;
      const tone = audio.createOscillator(), gain = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      gain.gain.value = 0.1;
      tone.connect(gain).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.15);
    },
    programEnded: status => {
      state = 'ended';
      if (status === 0) statusLine.textContent = 'The program has ended. Reload the page to play again.';
      SaveWorkingFolder();
    },
    // For tests and the curious: where the program is, and how many saves have finished.
    state: () => state,
    savesDone: () => savesDone,
    saving: () => saving || saveAgain || saveScheduled,
  };
})();
