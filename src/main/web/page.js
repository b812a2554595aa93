// The page around the show (the program's top is src/main/web/main.cpp).
// It downloads the program and its data with a progress bar, hands the
// query string's fields to the program as its arguments, shows the title
// card with its play button once the music is decoded, goes fullscreen (in
// landscape on a phone held upright, where the browser can turn the screen)
// and starts the show on the click or tap, within which it resumes its
// audio context, and offers to play again at the end. The audio context is
// the page's own (`audio` below), made as the page loads; the program's
// SFML plays on it. A context the system suspended or interrupted (a call,
// headphones pulled) is resumed when the page is shown again, or on the
// next tap, which the page asks for. document.title says where the page stands: "ZOLKE" while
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
  let failedAlready = false;
  let playing = false;

  const showOnly = (...ids) => {
    for (const id of ['progress', 'play', 'again', 'message']) element(id).hidden = !ids.includes(id);
  };

  // The page's audio context and the sounds it decoded, which the
  // program's SFML plays (src/sfml-web/page/PageAudio.cpp). On iOS a page's
  // sound is silenced by the ringer switch unless its session plays like a
  // video's.
  const audio = (() => {
    if (navigator.audioSession) navigator.audioSession.type = 'playback';
    const Context = window.AudioContext || window.webkitAudioContext;
    let context = null;
    try {
      context = Context ? new Context() : null;
    } catch (error) {
      console.error(`No audio context: ${error.message}`);
    }
    // Each: the encoded bytes, and once decoded the buffer, or why not.
    const sounds = [null];
    const sources = [null];
    const same = (a, b) => a.length === b.length && a.every((byte, at) => byte === b[at]);
    const decode = (bytes) => {
      const sound = { bytes: bytes.slice(), buffer: null, failure: null };
      sound.settled = new Promise((resolve) => {
        context.decodeAudioData(bytes.slice().buffer, (buffer) => {
          sound.buffer = buffer;
          resolve();
        }, (error) => {
          sound.failure = (error && error.message) || 'no reason given';
          resolve();
        });
      });
      sounds.push(sound);
      return sounds.length - 1;
    };
    return {
      context,
      // Decodes `bytes` (a Uint8Array), off the page's thread.
      prepare(bytes) {
        if (context) decode(bytes);
      },
      // The handle of the sound of `bytes`, decoded now if it was not.
      find(bytes) {
        const found = sounds.findIndex((sound) => sound && same(sound.bytes, bytes));
        return found > 0 ? found : decode(bytes);
      },
      // 1 decoded, 0 decoding, -1 failed.
      state: (sound) => (sounds[sound].buffer ? 1 : sounds[sound].failure ? -1 : 0),
      duration: (sound) => sounds[sound].buffer.duration,
      failure: (sound) => sounds[sound].failure,
      // Once every sound asked for is decoded or has failed.
      settled: () => Promise.all(sounds.slice(1).map((sound) => sound.settled)),
      start(sound, at, offset) {
        const source = context.createBufferSource();
        source.buffer = sounds[sound].buffer;
        source.connect(context.destination);
        source.start(at, offset);
        sources.push(source);
        const handle = sources.length - 1;
        source.onended = () => {
          source.disconnect();
          sources[handle] = null;
        };
        return handle;
      },
      stop(handle, at) {
        if (sources[handle]) sources[handle].stop(at);
      },
      // Whether the page has asked its context to run.
      resumed: false,
      // When the page last asked its context to run, while it has not run
      // since; null once it runs.
      askedAt: null,
      // Within a click or tap: a context runs only once a gesture resumed it.
      resume() {
        if (!context) return;
        this.resumed = true;
        if (context.state === 'running') return;
        this.askedAt = performance.now();
        context.resume().catch(() => {});
      },
    };
  })();

  // While the show plays, a context that does not run (the system took the
  // sound away) is resumed when the page is shown again; where that takes a
  // tap, the page asks for one. A context asked to run may take a while to
  // say it does, its sound heard meanwhile (Firefox: 1.7 s after Play,
  // docs/timing.md): the page waits that long before it asks.
  const tapAfterMs = 3000;
  const soundHint = () => {
    const silent = playing && audio.context && audio.context.state !== 'running' && !document.hidden;
    const waited = audio.askedAt === null ? Infinity : performance.now() - audio.askedAt;
    element('tap').hidden = !(silent && waited >= tapAfterMs);
    if (silent && waited < tapAfterMs) setTimeout(soundHint, tapAfterMs - waited);
  };
  if (audio.context) {
    audio.context.addEventListener('statechange', () => {
      if (audio.context.state === 'running') audio.askedAt = null;
      soundHint();
    });
  }
  document.addEventListener('visibilitychange', () => {
    if (playing && !document.hidden) audio.resume();
    soundHint();
  });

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
    audio,
    // The play button, or the show itself, once the music is decoded.
    ready(autoplay) {
      audio.settled().then(() => {
        if (failedAlready) return;
        if (autoplay) {
          Module._zolke_play();
          return;
        }
        showOnly('play');
        element('play').focus();
      });
    },
    playing() {
      playing = true;
      document.title = 'ZOLKE';
      element('card').hidden = true;
      // Once the click has asked the context to run (play() below).
      setTimeout(soundHint);
    },
    ended() {
      playing = false;
      soundHint();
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
    // The show opens its music before its context is asked to run (only
    // then may the context be asked its latency), and the sound comes
    // before fullscreen: asking for fullscreen uses up the click's standing
    // as a gesture in WebKit, which then leaves the audio context
    // suspended.
    Module._zolke_play();
    audio.resume();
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
  // A tap counts as a gesture once the finger is lifted: pointerup, the
  // click after it being too late in some engines. A mouse's or a key's is
  // the click.
  for (const id of ['play', 'again']) {
    element(id).addEventListener('pointerup', (event) => {
      if (event.pointerType !== 'mouse') play();
    });
    element(id).addEventListener('click', play);
  }
  stage.addEventListener('pointerup', () => {
    if (playing) {
      audio.resume();
      soundHint();
    }
  });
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
