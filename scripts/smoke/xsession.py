"""The X server (Xvfb) with a light window manager (openbox) the smoke suite runs the
program in: screenshots from the screen Xvfb keeps in a file, what the window system
knows of a window (frame, stacking, focus, whether it is shown) and the mouse and keys
of a user (xdotool)."""
import os
import shutil
import subprocess
import sys
import tempfile
import time


def wait_for(predicate, timeout, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return None


def run_quiet(cmd, env, **kw):
    return subprocess.run(cmd, env=env, capture_output=True, text=True, **kw)


def free_display():
    for n in range(90, 140):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return f":{n}"
    sys.exit("smoke: no free X display number")


def x_env(display):
    env = dict(os.environ)
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_MEDIA_BACKEND="ffmpeg")
    env.pop("WAYLAND_DISPLAY", None)
    return env


def parse_ppm(data):
    """(width, height, RGB bytes, a byte a sample) of a binary PPM (P6) image, or None."""
    fields, pos = [], 2
    if not data.startswith(b"P6"):
        return None
    while len(fields) < 3:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(int(data[pos:end]))
        pos = end
    width, height, maxval = fields
    if maxval == 255:
        return width, height, data[pos + 1:pos + 1 + width * height * 3]
    if maxval == 65535:  # two bytes a sample, most significant first (xwdtopnm with a colour map)
        return width, height, data[pos + 1:pos + 1 + width * height * 6:2]
    return None


def black_share(image, rect):
    """The share of pure black pixels inside rect (x, y, w, h) of the screen image: a
    window whose contents never reached the screen shows the black of the bare screen."""
    width, height, rgb = image
    x, y, w, h = rect
    black = total = 0
    for row in range(max(y, 0), min(y + h, height)):
        line = rgb[(row * width + max(x, 0)) * 3:(row * width + min(x + w, width)) * 3]
        total += len(line) // 3
        black += sum(1 for i in range(0, len(line), 3) if line[i:i + 3] == b"\0\0\0")
    return black / total if total else 1.0


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


class XSession:
    def __init__(self, width, height):
        self.display = free_display()
        self.width, self.height = width, height
        self.procs = []
        # Xvfb keeps its screen in a file here. Screenshots read that file: reading the
        # root window back (xwd -root) showed a dialog over part of its parent window as
        # black while the screen itself held the dialog.
        self.fbdir = tempfile.mkdtemp(prefix="vx-smoke-screen-")

    def __enter__(self):
        xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", f"{self.width}x{self.height}x24",
                                 "-nolisten", "tcp", "-noreset", "-fbdir", self.fbdir],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        self.env = x_env(self.display)
        if not wait_for(lambda: run_quiet(["xwininfo", "-root"], self.env).returncode == 0, 10):
            raise RuntimeError("Xvfb did not start")
        wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(wm)
        if not wait_for(lambda: "window id" in run_quiet(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], self.env).stdout, 10):
            raise RuntimeError("the window manager did not start")
        return self

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()
        shutil.rmtree(self.fbdir, ignore_errors=True)

    def screenshot(self, path):
        """Saves the screen as a PNG file and returns it as (width, height, RGB bytes)."""
        with open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb") as f:
            raw = f.read()
        pnm = subprocess.run(["xwdtopnm"], input=raw, capture_output=True).stdout
        png = subprocess.run(["pnmtopng"], input=pnm, capture_output=True).stdout
        with open(path, "wb") as f:
            f.write(png)
        return parse_ppm(pnm)

    # ---- what the window system knows ----------------------------------------------

    def outer_frame(self, win_id):
        """The window's outer frame on the screen (x, y, w, h), through the window system:
        the client's place and size from xwininfo plus the frame extents the window
        manager set (_NET_FRAME_EXTENTS)."""
        info = run_quiet(["xwininfo", "-id", win_id], self.env).stdout
        fields = {}
        for line in info.splitlines():
            key, _, value = line.strip().partition(":")
            fields[key] = value.strip()
        x, y = int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"])
        w, h = int(fields["Width"]), int(fields["Height"])
        extents = run_quiet(["xprop", "-id", win_id, "_NET_FRAME_EXTENTS"], self.env).stdout
        left = right = top = bottom = 0
        if "=" in extents:
            left, right, top, bottom = (int(v) for v in extents.split("=", 1)[1].split(","))
        return x - left, y - top, w + left + right, h + top + bottom

    def shown(self, win_id):
        """Whether the window is mapped and viewable (a closed dialog is unmapped or gone)."""
        info = run_quiet(["xwininfo", "-id", win_id], self.env)
        return info.returncode == 0 and "IsViewable" in info.stdout

    def _root_ids(self, prop):
        out = run_quiet(["xprop", "-root", prop], self.env).stdout
        if "#" not in out:
            return []
        return [int(v.strip(), 16) for v in out.split("#", 1)[1].split(",") if v.strip().startswith("0x")]

    def stacking(self):
        """The managed windows' ids (as decimal text), bottom to top."""
        return [str(i) for i in self._root_ids("_NET_CLIENT_LIST_STACKING")]

    def active(self):
        ids = self._root_ids("_NET_ACTIVE_WINDOW")
        return str(ids[0]) if ids else ""

    # ---- a user's mouse and keys ---------------------------------------------------

    def click(self, x, y):
        run_quiet(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], self.env)

    def key(self, win_id, key):
        """Activates the window, then sends the key."""
        run_quiet(["xdotool", "windowactivate", "--sync", win_id], self.env)
        run_quiet(["xdotool", "key", key], self.env)

    def key_to_focus(self, key):
        """Sends the key to whichever window has the focus, as a user's keyboard does."""
        run_quiet(["xdotool", "key", "--clearmodifiers", key], self.env)

    def type_text(self, text):
        """Types the text into the focused control (given on standard input, so that a
        password never shows in the process list)."""
        run_quiet(["xdotool", "type", "--delay", "15", "--file", "-"], self.env, input=text)

    def close(self, win_id):
        """Closes the window as a user does with the window manager's Alt+F4."""
        self.key(win_id, "alt+F4")
