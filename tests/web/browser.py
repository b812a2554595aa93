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
import json
import os
import select
import shutil
import signal
import subprocess
import tempfile
import threading
import time

FLAGS = [
    "--headless=new", "--no-sandbox",
    "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required",
    "--remote-debugging-pipe",
    "--no-first-run", "--no-default-browser-check", "--disable-extensions", "--mute-audio",
]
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
def served(folder):
    """Serves `folder` statically on a free port of 127.0.0.1 from a thread
    of this process, for as long as the `with` lasts; gives its address."""
    if not os.path.isdir(folder):
        raise BrowserError(f"no folder {folder} to serve")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder))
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
    def __init__(self, extra_flags=()):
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
             "chromium", *FLAGS, *extra_flags, f"--user-data-dir={self.profile}", "about:blank"],
            pass_fds=(to_browser, from_browser), start_new_session=True,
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
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        self.log.close()
        shutil.rmtree(self.profile, ignore_errors=True)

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
        for domain in ("Page", "Runtime", "Inspector"):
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
