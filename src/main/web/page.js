// The page around the show (the program's top is src/main/web/main.cpp).
// It downloads the program and its data with a progress bar, hands the
// query string's fields to the program as its arguments, shows the title
// card with its play button, goes fullscreen (in landscape on a phone held
// upright, where the browser can turn the screen) and starts the show on the
// click or tap, which also starts the sound, and offers to play again at
// the end. document.title says where the page stands: "ZOLKE" while
// loading and playing, "ZOLKE ended", "ZOLKE still T", "ZOLKE error". A
// failure is said in #message and on the console.
'use strict';

(() => {
  const element = (id) => document.getElementById(id);
  const stage = element('stage');
  const canvas = element('canvas');
  const query = new URLSearchParams(location.search);
  // The program's arguments: "name" or "name=value", decoded.
  const fields = [...query].map(([name, value]) => (value === '' ? name : `${name}=${value}`));
  // Lines the program wrote on its error stream.
  const reported = [];
  // How long the show waits for its audio context to run before it plays
  // without sound: Firefox's has been seen to take 1.9 s after the click on
  // a loaded machine, the others a few hundred milliseconds.
  const soundWaitMs = 5000;
  // How often the page looks whether the audio context's clock has moved.
  const soundPollMs = 20;
  let failedAlready = false;

  const showOnly = (...ids) => {
    for (const id of ['progress', 'play', 'again', 'message']) element(id).hidden = !ids.includes(id);
  };

  const failed = (text) => {
    failedAlready = true;
    console.error(text);
    document.title = 'ZOLKE error';
    document.body.classList.remove('still');
    element('card').hidden = false;
    element('message').textContent = text;
    showOnly('message');
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    if (window.Module && Module.pauseMainLoop) Module.pauseMainLoop();
  };

  // What the program tells the page (EM_JS in main.cpp).
  const page = {
    ready() {
      if (failedAlready) return;
      showOnly('play');
      element('play').focus();
    },
    playing() {
      document.title = 'ZOLKE';
      element('card').hidden = true;
    },
    // Resolves once the audio context runs and its clock moves, or after
    // soundWaitMs if it does not; at once without a context. Called within
    // the click, as resume() must be.
    soundRuns(context) {
      if (!context) return Promise.resolve();
      if (context.state !== 'running') context.resume().catch(() => {});
      const from = context.currentTime;
      const deadline = performance.now() + soundWaitMs;
      return new Promise((resolve) => {
        const look = () => {
          if ((context.state === 'running' && context.currentTime > from) || performance.now() >= deadline) {
            resolve();
          } else {
            setTimeout(look, soundPollMs);
          }
        };
        look();
      });
    },
    ended() {
      if (failedAlready) return;
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      canvas.style.cursor = '';
      element('card').hidden = false;
      showOnly('again');
      element('again').focus();
      document.title = 'ZOLKE ended';
    },
    // The frame is on the canvas once the browser has shown it.
    stillDrawn() {
      requestAnimationFrame(() => requestAnimationFrame(() => {
        document.title = `ZOLKE still ${query.get('at')}`;
      }));
    },
    noWebGl2() {
      failed('This page needs WebGL 2, which this browser does not offer.');
    },
    failed,
    failedAsReported() {
      failed(reported.length > 0 ? reported.join('\n') : 'The show could not be built.');
    },
  };

  // A phone held upright, whose picture would be a thin band.
  const upright = () => window.matchMedia('(orientation: portrait) and (pointer: coarse)').matches;

  const play = () => {
    // The sound first: asking for fullscreen uses up the click's standing
    // as a gesture in WebKit, which then leaves the audio context
    // suspended.
    Module._zolke_play();
    // Fullscreen is the browser's to grant; the show plays in the window
    // if it does not. Keyboard lock lets Escape reach the show, as on the
    // desktop, where browsers offer it; without it Escape leaves fullscreen,
    // and leaving fullscreen ends the show (the program's window takes it
    // for that Escape). A phone held upright is turned to landscape where
    // the browser can lock the screen's orientation; where it cannot, the
    // page says to turn the phone (page.css).
    if (stage.requestFullscreen) {
      stage.requestFullscreen()
        .then(() => {
          if (navigator.keyboard) navigator.keyboard.lock(['Escape']).catch(() => {});
          if (upright() && screen.orientation && screen.orientation.lock) {
            return screen.orientation.lock('landscape');
          }
          return undefined;
        })
        .catch(() => {});
    }
  };
  element('play').addEventListener('click', play);
  element('again').addEventListener('click', play);
  stage.addEventListener('contextmenu', (event) => event.preventDefault());
  canvas.addEventListener('webglcontextlost', () => {
    failed('The graphics context was lost: reload the page to play again.');
  });
  if (query.has('at')) document.body.classList.add('still');

  // Downloads `name` whole; `progress` is told of every piece received.
  const download = async (name, progress) => {
    let response;
    try {
      response = await fetch(name);
    } catch (error) {
      throw new Error(`The file ${name} did not load (${error.message}).`);
    }
    if (!response.ok) throw new Error(`The file ${name} did not load (${response.status} ${response.statusText}).`);
    const pieces = [];
    let length = 0;
    const reader = response.body.getReader();
    for (;;) {
      let piece;
      try {
        piece = await reader.read();
      } catch (error) {
        throw new Error(`The file ${name} did not load whole (${error.message}).`);
      }
      if (piece.done) break;
      pieces.push(piece.value);
      length += piece.value.length;
      progress(piece.value.length);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const piece of pieces) {
      bytes.set(piece, at);
      at += piece.length;
    }
    return bytes.buffer;
  };

  const start = async () => {
    document.title = 'ZOLKE';
    showOnly('progress');
    const total = Number(document.body.dataset.wasmBytes) + Number(document.body.dataset.dataBytes);
    let received = 0;
    const progress = (bytes) => {
      received += bytes;
      element('progress').value = Math.min(received / total, 1);
    };
    let wasm;
    let data;
    try {
      [wasm, data] = await Promise.all([download('zolke.wasm', progress), download('zolke.data', progress)]);
    } catch (error) {
      failed(error.message);
      return;
    }
    window.Module = {
      arguments: fields,
      page,
      wasmBinary: wasm,
      getPreloadedPackage: () => data,
      print: (text) => console.log(text),
      printErr: (text) => {
        console.error(text);
        reported.push(text);
      },
      onAbort: (what) => failed(`The show stopped: ${what}`),
    };
    const program = document.createElement('script');
    program.src = 'zolke.js';
    program.addEventListener('error', () => failed('The file zolke.js did not load.'));
    document.body.appendChild(program);
  };
  start();
})();
