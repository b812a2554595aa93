"""Debian's Chromium, headless, with software WebGL 2 (SwiftShader under
ANGLE), driven over the DevTools protocol through --remote-debugging-pipe:
JSON messages ended by a NUL byte, which the browser reads on its fd 3 and
writes on its fd 4. Python's standard library is all it takes, the static
server of the page included.

    with served("build-web/web") as url, Browser() as browser:
        page = browser.open(url, size=(640, 360))
        page.wait_for("document.title === 'ZOLKE'", 60, "the page loaded")

Every wait has a deadline: a page that stops answering raises
BrowserError, never hangs. The browser and its helpers run in a process
group of their own, which closing (or the end of the `with`) ends, with
the fresh profile it was given. If the caller dies, the browser sees its
pipe close and ends by itself.
"""
import base64
import contextlib
import functools
import fcntl
import http.server
import io
import json
import os
import select
import shutil
import socket
import subprocess
import tempfile
import threading
import time
import urllib.error
import urllib.request

from show_run import end_group

FLAGS = [
    "--headless=new", "--no-sandbox",
    "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--remote-debugging-pipe",
    "--no-first-run", "--no-default-browser-check", "--disable-extensions",
]
# A browser whose sound is not listened to plays it without a gesture and
# sends it nowhere.
UNHEARD_FLAGS = ["--autoplay-policy=no-user-gesture-required", "--mute-audio"]
# The browser's own answers (start-up, opening a tab) come in seconds on a
# loaded machine; a page busy drawing a software frame answers when the
# frame is done.
ANSWER_SECONDS = 60
# How often a wait asks the page again.
POLL_SECONDS = 0.2
# Chromium's fds for the protocol.
BROWSER_READS, BROWSER_WRITES = 3, 4


class BrowserError(Exception):
    """The browser did not answer in time, answered with an error, or ended."""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass


@contextlib.contextmanager
def served(folder, handler=QuietHandler):
    """Serves `folder` statically on a free port of 127.0.0.1 from a thread
    of this process, for as long as the `with` lasts; gives its address."""
    if not os.path.isdir(folder):
        raise BrowserError(f"no folder {folder} to serve")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(handler, directory=folder))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield f"http://127.0.0.1:{server.server_address[1]}/"
    finally:
        server.shutdown()
        server.server_close()


def above_protocol_fds(fd):
    """`fd` moved above the browser's protocol fds, so that putting one pipe
    end in place never overwrites the other."""
    moved = fcntl.fcntl(fd, fcntl.F_DUPFD_CLOEXEC, BROWSER_WRITES + 1)
    os.close(fd)
    return moved


class Browser:
    """Chromium; `env` its environment, `heard` whether its sound goes to the
    sound server and waits for a gesture, as a viewer's does."""

    def __init__(self, extra_flags=(), env=None, heard=False):
        self.profile = tempfile.mkdtemp(prefix="zolke-chromium-")
        to_browser, self.to_browser = os.pipe()
        self.from_browser, from_browser = os.pipe()
        to_browser, from_browser = above_protocol_fds(to_browser), above_protocol_fds(from_browser)
        # bash puts the two ends in place and then becomes the browser: no
        # Python code runs between fork and exec.
        places = (f"{BROWSER_READS}<&{to_browser} {BROWSER_WRITES}>&{from_browser} "
                  f"{to_browser}<&- {from_browser}>&-")
        self.log = open(os.path.join(self.profile, "stderr"), "w")
        self.process = subprocess.Popen(
            ["bash", "-c", f'exec "$@" {places}', "chromium",
             "chromium", *FLAGS, *([] if heard else UNHEARD_FLAGS), *extra_flags,
             f"--user-data-dir={self.profile}", "about:blank"],
            pass_fds=(to_browser, from_browser), start_new_session=True, env=env,
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self.log)
        os.close(to_browser)
        os.close(from_browser)
        self.received = b""
        self.next_id = 0
        self.events = []
        # Called with each event of a method, as it arrives.
        self.handlers = {}

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        """Ends the browser and every process it started, and removes its profile."""
        if self.process.poll() is None:
            try:
                self.call("Browser.close", timeout=10)
            except BrowserError:
                pass
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                pass
        # The GPU and renderer helpers share the browser's process group.
        end_group(self.process)
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

    def memory(self):
        """Bytes of memory the browser and its helpers hold (their resident
        sets, summed over its process group)."""
        total = 0
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                if os.getpgid(int(entry)) != self.process.pid:
                    continue
                with open(f"/proc/{entry}/statm") as statm:
                    total += int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE")
            except (OSError, ValueError):
                continue
        return total

    def ended(self):
        """What to say when the browser ended unasked: its status and the
        last lines it wrote."""
        status = self.process.wait()
        with open(self.log.name, errors="replace") as log:
            last = log.read().splitlines()[-5:]
        return f"the browser ended (status {status}), saying:\n" + "\n".join(last)

    def send(self, method, params=None, session=None):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        data = json.dumps(message).encode() + b"\0"
        while data:
            try:
                data = data[os.write(self.to_browser, data):]
            except BrokenPipeError:
                raise BrowserError(self.ended()) from None
        return self.next_id

    def pump(self, seconds):
        """Reads what the browser says for up to `seconds`; events are kept
        in `events`, answers returned as a dict by id."""
        answers = {}
        deadline = time.monotonic() + seconds
        while True:
            while b"\0" in self.received:
                raw, self.received = self.received.split(b"\0", 1)
                message = json.loads(raw)
                if "id" in message:
                    answers[message["id"]] = message
                else:
                    self.events.append(message)
                    handler = self.handlers.get(message["method"])
                    if handler:
                        handler(message)
            left = deadline - time.monotonic()
            if left <= 0:
                return answers
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if ready:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise BrowserError(self.ended())
                self.received += chunk

    def call(self, method, params=None, session=None, timeout=ANSWER_SECONDS):
        """Sends a command and returns its result."""
        wanted = self.send(method, params, session)
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            answers = self.pump(min(POLL_SECONDS, deadline - time.monotonic()))
            if wanted in answers:
                answer = answers[wanted]
                if "error" in answer:
                    raise BrowserError(f"{method}: {answer['error'].get('message')}")
                return answer.get("result", {})
        raise BrowserError(f"{method}: no answer within {timeout} s")

    def open(self, url, size, handle=None):
        """A new tab of `size` (width, height) CSS pixels at one device
        pixel each, its console recorded from the start, loading `url`.
        `handle(page)` runs before the load, to set the tab up further."""
        target = self.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(self, session)
        for domain in ("Page", "Runtime", "Inspector", "Log"):
            page.call(f"{domain}.enable")
        width, height = size
        page.call("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        page.call("Emulation.setFocusEmulationEnabled", {"enabled": True})
        if handle:
            handle(page)
        page.call("Page.navigate", {"url": url})
        return page


class Page:
    """One tab: what it logs, and the commands a test gives it."""

    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def call(self, method, params=None, timeout=ANSWER_SECONDS):
        return self.browser.call(method, params, self.session, timeout)

    def events(self, method):
        return [event["params"] for event in self.browser.events
                if event.get("sessionId") == self.session and event["method"] == method]

    def console(self):
        """What the page wrote to its console so far: (kind, text, wall
        time in seconds) in order, kind being log, error, warning, ... or
        exception for an uncaught one."""
        lines = []
        for event in self.browser.events:
            if event.get("sessionId") != self.session:
                continue
            params = event["params"]
            if event["method"] == "Runtime.consoleAPICalled":
                text = " ".join(str(argument.get("value", argument.get("description", "")))
                                for argument in params["args"])
                lines.append((params["type"], text, params["timestamp"] / 1000))
            elif event["method"] == "Runtime.exceptionThrown":
                details = params["exceptionDetails"]
                text = details.get("exception", {}).get("description", details.get("text", ""))
                lines.append(("exception", text, params["timestamp"] / 1000))
        return lines

    def webgl_warnings(self):
        """What the browser itself said about the page's WebGL calls."""
        return [event["entry"]["text"] for event in self.events("Log.entryAdded")
                if "WebGL" in event["entry"]["text"]]

    def evaluate(self, expression, timeout=ANSWER_SECONDS):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True}, timeout)
        if "exceptionDetails" in result:
            raise BrowserError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def title(self):
        return self.evaluate("document.title")

    def wait_for(self, expression, timeout, what):
        """Waits until `expression` is true in the page; raises BrowserError
        naming `what` if it is not within `timeout` seconds."""
        self.wait_until(lambda left: self.evaluate(expression, timeout=max(1, left)), timeout, what)

    def wait_until(self, check, timeout, what):
        """Waits until `check(seconds left)` is true, reading what the
        browser says meanwhile; raises BrowserError naming `what` if it is
        not within `timeout` seconds or the page crashes."""
        deadline = time.monotonic() + timeout
        while True:
            if self.events("Inspector.targetCrashed"):
                raise BrowserError(f"the page crashed while waiting until {what}")
            if check(deadline - time.monotonic()):
                return
            if time.monotonic() >= deadline:
                raise BrowserError(f"not {what} within {timeout} s (title {self.title()!r})")
            self.browser.pump(POLL_SECONDS)

    def visible(self, element_id):
        """A JavaScript expression: whether the element is there, shown and
        takes up room on the page."""
        return (f"(() => {{ const e = document.getElementById({json.dumps(element_id)});"
                " if (!e) return false; const box = e.getBoundingClientRect(), style = getComputedStyle(e);"
                " return box.width > 0 && box.height > 0 && style.visibility !== 'hidden'"
                " && style.display !== 'none' && Number(style.opacity) > 0; })()")

    def centre(self, element_id):
        box = self.evaluate(f"(() => {{ const b = document.getElementById({json.dumps(element_id)})"
                            ".getBoundingClientRect(); return [b.x + b.width / 2, b.y + b.height / 2]; })()")
        return box[0], box[1]

    def click(self, x, y, button="left"):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent",
                      {"type": kind, "x": x, "y": y, "button": button, "buttons": 0, "clickCount": 1})

    def click_element(self, element_id):
        self.click(*self.centre(element_id))

    def key(self, name, code, key_code):
        """Presses and releases a key: its DOM key and code names and its
        Windows key code."""
        for kind in ("keyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent",
                      {"type": kind, "key": name, "code": code, "windowsVirtualKeyCode": key_code,
                       "nativeVirtualKeyCode": key_code})

    def screenshot(self, timeout=ANSWER_SECONDS):
        """The page's viewport as PNG bytes."""
        data = self.call("Page.captureScreenshot", {"format": "png"}, timeout)["data"]
        return base64.b64decode(data)


# Firefox ESR and WebKitGTK, driven over WebDriver: Firefox through its own
# Marionette protocol (TCP on 127.0.0.1, each message LENGTH:JSON), WebKitGTK
# through WebKitWebDriver's W3C WebDriver over HTTP, which drives its
# MiniBrowser. Both need an X display for WebGL (the caller's Xvfb). They
# offer no console to a driver: the page's console is recorded by a script
# the static server puts first into index.html (CONSOLE_RECORDER).

# Records the page's console calls and uncaught errors with their wall
# time, and every Web Audio context the page makes.
CONSOLE_RECORDER = """<script>
(() => {
  const lines = window.zolkeTestConsole = [];
  for (const kind of ['log', 'info', 'warn', 'error']) {
    const original = console[kind].bind(console);
    console[kind] = (...args) => {
      lines.push([kind === 'warn' ? 'warning' : kind, args.map(String).join(' '), Date.now() / 1000]);
      original(...args);
    };
  }
  window.addEventListener('error', (event) => lines.push(['exception', String(event.message), Date.now() / 1000]));
  const Original = window.AudioContext || window.webkitAudioContext;
  if (!Original) return;
  window.zolkeTestAudio = [];
  window.AudioContext = window.webkitAudioContext = class extends Original {
    constructor(...options) { super(...options); window.zolkeTestAudio.push(this); }
  };
})();
</script>"""
# The element reference of W3C WebDriver.
ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
# The WebDriver commands the tests use: the HTTP method and path below the
# session of W3C WebDriver, and Marionette's name for each.
COMMANDS = {
    "navigate": ("POST", "url", "WebDriver:Navigate"),
    "execute": ("POST", "execute/sync", "WebDriver:ExecuteScript"),
    "find": ("POST", "element", "WebDriver:FindElement"),
    "click": ("POST", "element/{id}/click", "WebDriver:ElementClick"),
    "screenshot": ("GET", "screenshot", "WebDriver:TakeScreenshot"),
    "actions": ("POST", "actions", "WebDriver:PerformActions"),
    "window": ("GET", "window", "WebDriver:GetWindowHandle"),
    "new_window": ("POST", "window/new", "WebDriver:NewWindow"),
    "switch_window": ("POST", "window", "WebDriver:SwitchToWindow"),
}
# W3C WebDriver's key value of Escape.
ESCAPE_KEY = "\ue00c"


class WithConsoleRecorder(QuietHandler):
    """The static server, with the console recorder put into the page."""

    def send_head(self):
        if self.path.split("?")[0] not in ("/", "/index.html"):
            return super().send_head()
        with open(os.path.join(self.directory, "index.html"), "rb") as page:
            body = page.read().replace(b"<head>", b"<head>\n" + CONSOLE_RECORDER.encode(), 1)
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)


@contextlib.contextmanager
def served_recording(folder):
    """As served(), with the console recorder in the page."""
    with served(folder, WithConsoleRecorder) as url:
        yield url


def free_port():
    """A port of 127.0.0.1 that no one listens on just now."""
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class WebDriverBrowser:
    """What Firefox and WebKitGTK share: a process group of their own, ended
    with close(), a scratch folder, and the WebDriver commands."""

    name = "?"

    def __init__(self, command, env, scratch):
        self.scratch = scratch
        self.log = open(os.path.join(scratch, "stderr"), "w")
        self.process = subprocess.Popen(command, env=env, start_new_session=True, stdin=subprocess.DEVNULL,
                                        stdout=self.log, stderr=self.log)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def close(self):
        try:
            self.end_session()
        except (BrowserError, OSError):
            pass
        end_group(self.process)
        self.log.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def ended(self):
        status = self.process.poll()
        with open(self.log.name, errors="replace") as log:
            last = log.read().splitlines()[-5:]
        return f"the {self.name} ended (status {status}), saying:\n" + "\n".join(last)

    def pump(self, seconds):
        if self.process.poll() is not None:
            raise BrowserError(self.ended())
        time.sleep(seconds)

    def command(self, name, params=None, timeout=ANSWER_SECONDS):
        raise NotImplementedError

    def end_session(self):
        raise NotImplementedError

    def open(self, url):
        """The browser's window, as large as the browser makes it on the
        display (which no window manager resizes), loading `url`."""
        page = WebDriverPage(self)
        page.navigate(url)
        return page


class Firefox(WebDriverBrowser):
    """Firefox ESR with a fresh profile and Marionette on a free port of
    127.0.0.1 (Marionette writes the port it took into the profile)."""

    name = "Firefox"
    # Marionette's preferences for a quiet, fast browser, and fullscreen
    # without its warning or transition, which would cover the picture.
    PREFERENCES = {
        "marionette.port": 0,
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "browser.aboutwelcome.enabled": False,
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.disabledForTesting": True,
        "full-screen-api.warning.timeout": 0,
        "full-screen-api.transition-duration.enter": "0 0",
        "full-screen-api.transition-duration.leave": "0 0",
        # The page's console and the browser's own warnings about it (WebGL's
        # among them) on the browser's output, which the tests read.
        "devtools.console.stdout.content": True,
    }

    def __init__(self, env=None):
        scratch = tempfile.mkdtemp(prefix="zolke-firefox-")
        profile = os.path.join(scratch, "profile")
        os.mkdir(profile)
        with open(os.path.join(profile, "user.js"), "w") as prefs:
            for key, value in self.PREFERENCES.items():
                prefs.write(f"user_pref({json.dumps(key)}, {json.dumps(value)});\n")
        # Without its crash reporter, whose helper would leave the process
        # group and outlive the browser.
        env = dict(env or os.environ, MOZ_CRASHREPORTER_DISABLE="1")
        super().__init__(["firefox-esr", "--marionette", "--no-remote", "--profile", profile, "about:blank"],
                         env, scratch)
        port_file = os.path.join(profile, "MarionetteActivePort")
        deadline = time.monotonic() + ANSWER_SECONDS
        while not os.path.exists(port_file) or not open(port_file).read().strip():
            if time.monotonic() > deadline:
                raise BrowserError("Firefox did not open Marionette within "
                                   f"{ANSWER_SECONDS} s\n{self.ended()}")
            self.pump(POLL_SECONDS)
        self.socket = socket.create_connection(("127.0.0.1", int(open(port_file).read())), timeout=ANSWER_SECONDS)
        self.received = b""
        self.next_id = 0
        self.read_message(ANSWER_SECONDS)
        self.session = self.call("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {}}})

    def read_message(self, timeout):
        self.socket.settimeout(timeout)
        while True:
            length, colon, rest = self.received.partition(b":")
            if colon and len(rest) >= int(length):
                self.received = rest[int(length):]
                return json.loads(rest[:int(length)])
            try:
                chunk = self.socket.recv(1 << 20)
            except socket.timeout:
                raise BrowserError(f"Marionette gave no answer within {timeout} s") from None
            except OSError as error:
                raise BrowserError(f"Marionette: {error}; {self.ended()}") from None
            if not chunk:
                raise BrowserError(self.ended())
            self.received += chunk

    def call(self, name, params=None, timeout=ANSWER_SECONDS):
        if self.socket is None:
            raise BrowserError(f"{name}: the session has ended")
        self.next_id += 1
        data = json.dumps([0, self.next_id, name, params or {}]).encode()
        try:
            self.socket.sendall(str(len(data)).encode() + b":" + data)
        except OSError as error:
            raise BrowserError(f"{name}: {error}; {self.ended()}") from None
        while True:
            try:
                kind, number, error, result = self.read_message(timeout)
            except BrowserError as error:
                raise BrowserError(f"{name}: {error}") from None
            if kind == 1 and number == self.next_id:
                break
        if error:
            raise BrowserError(f"{name}: {error.get('error')}: {error.get('message')}")
        return result.get("value", result) if isinstance(result, dict) else result

    def command(self, name, params=None, timeout=ANSWER_SECONDS):
        params = dict(params or {})
        if name == "screenshot":
            params.update(full=False, hash=False)
        return self.call(COMMANDS[name][2], params, timeout)

    def end_session(self):
        if getattr(self, "socket", None):
            self.call("WebDriver:DeleteSession", timeout=10)
            self.socket.close()
            self.socket = None


class WebKit(WebDriverBrowser):
    """WebKitGTK's MiniBrowser, driven by WebKitWebDriver on a free port of
    127.0.0.1."""

    name = "WebKitGTK"
    MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def __init__(self, env=None):
        scratch = tempfile.mkdtemp(prefix="zolke-webkit-")
        self.port = free_port()
        super().__init__(["WebKitWebDriver", f"--port={self.port}", "--host=local"], env or os.environ, scratch)
        deadline = time.monotonic() + ANSWER_SECONDS
        self.session = None
        capabilities = {"capabilities": {"alwaysMatch": {"webkitgtk:browserOptions": {
            "binary": self.MINIBROWSER, "args": ["--automation"]}}}}
        while True:
            try:
                self.session = self.http("POST", "session", capabilities, prefix="")["sessionId"]
                break
            except BrowserError as error:
                if time.monotonic() > deadline:
                    raise BrowserError(f"WebKitWebDriver gave no session within {ANSWER_SECONDS} s ({error})\n"
                                       f"{self.ended()}") from None
                self.pump(POLL_SECONDS)

    def http(self, method, path, params=None, prefix=None, timeout=ANSWER_SECONDS):
        base = f"http://127.0.0.1:{self.port}/"
        if prefix is None:
            base += f"session/{self.session}/"
        body = json.dumps(params or {}).encode() if method == "POST" else None
        request = urllib.request.Request(base + path, data=body, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=timeout) as answer:
                value = json.load(answer)["value"]
        except urllib.error.HTTPError as error:
            value = json.load(error).get("value", {})
            raise BrowserError(f"{method} {path}: {value.get('error')}: {value.get('message')}") from None
        except socket.timeout:
            raise BrowserError(f"{method} {path}: no answer within {timeout} s") from None
        except (urllib.error.URLError, OSError) as error:
            raise BrowserError(f"{method} {path}: {error}") from None
        return value

    def command(self, name, params=None, timeout=ANSWER_SECONDS):
        method, path, _ = COMMANDS[name]
        params = dict(params or {})
        return self.http(method, path.format(id=params.pop("id", "")), params, timeout=timeout)

    def end_session(self):
        if self.session:
            self.http("DELETE", "", timeout=10)
            self.session = None


class WebDriverPage:
    """The page of a WebDriver browser, with what the tests ask of Page."""

    def __init__(self, browser):
        self.browser = browser

    def navigate(self, url):
        self.browser.command("navigate", {"url": url})

    def evaluate(self, expression, timeout=ANSWER_SECONDS):
        return self.browser.command("execute", {"script": f"return ({expression});", "args": []}, timeout)

    def title(self):
        return self.evaluate("document.title")

    def console(self):
        return [tuple(line) for line in self.evaluate("window.zolkeTestConsole || []")]

    def webgl_warnings(self):
        """What the browser itself said about the page's WebGL calls on its
        output (Firefox writes its console there, WebKitGTK does not)."""
        self.browser.log.flush()
        with open(self.browser.log.name, errors="replace") as log:
            return [line for line in log.read().splitlines() if "WebGL warning" in line]

    def wait_for(self, expression, timeout, what):
        self.wait_until(lambda left: self.evaluate(expression, timeout=max(1, left)), timeout, what)

    def wait_until(self, check, timeout, what):
        deadline = time.monotonic() + timeout
        while True:
            if check(deadline - time.monotonic()):
                return
            if time.monotonic() >= deadline:
                raise BrowserError(f"not {what} within {timeout} s (title {self.title()!r})")
            self.browser.pump(POLL_SECONDS)

    visible = Page.visible
    centre = Page.centre

    def element(self, element_id):
        return self.browser.command("find", {"using": "css selector", "value": f"#{element_id}"})[ELEMENT]

    def click_element(self, element_id):
        """A real click on the element, as the viewer's."""
        self.browser.command("click", {"id": self.element(element_id)})

    def click(self, x, y, button="left"):
        number = {"left": 0, "middle": 1, "right": 2}[button]
        self.browser.command("actions", {"actions": [{"type": "pointer", "id": "mouse",
                                                      "parameters": {"pointerType": "mouse"}, "actions": [
            {"type": "pointerMove", "x": int(x), "y": int(y), "origin": "viewport"},
            {"type": "pointerDown", "button": number}, {"type": "pointerUp", "button": number}]}]})

    def key(self, name, code, key_code):
        value = ESCAPE_KEY if name == "Escape" else name
        self.browser.command("actions", {"actions": [{"type": "key", "id": "keyboard", "actions": [
            {"type": "keyDown", "value": value}, {"type": "keyUp", "value": value}]}]})

    def hide(self):
        """Opens a tab in front of the page's, which hides it; the handle of
        the page's tab, for show()."""
        shown = self.browser.command("window")
        tab = self.browser.command("new_window", {"type": "tab"})["handle"]
        self.browser.command("switch_window", {"handle": tab})
        return shown

    def show(self, handle):
        """Brings the page's tab, `handle`, to the front again."""
        self.browser.command("switch_window", {"handle": handle})

    def screenshot(self, timeout=ANSWER_SECONDS):
        """The page's viewport as PNG bytes (a screenshot of the canvas
        element alone comes black from a WebGL canvas, whose drawing buffer
        is cleared once shown)."""
        return base64.b64decode(self.browser.command("screenshot", {}, timeout))
