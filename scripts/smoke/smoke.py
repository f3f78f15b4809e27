#!/usr/bin/env python3
"""Real-window smoke suite: starts the built program (build/program/Vexa100) under Xvfb
with a light window manager (openbox) on a sample bank, in two screen sizes (two screen
classes), opens the main window, the study screen, the test settings and the simulated
test screen, and checks through the window system that each window's outer frame lies
inside the screen, on the screenshot that its contents reached the screen, and through
the program's test hook (VX_SMOKE_REPORT) that the labels' texts are not cut. It also
checks that a refused start (damaged database, second copy) ends with a non-zero status.

Screenshots and reports are kept under build/smoke/. Checks listed in
scripts/smoke/known-failures.txt are expected to fail (known faults waiting for their
mend); such a check that passes fails the suite, so that the mend removes its line.

Usage: smoke.py [BUILD_DIR]   (default: build)
"""
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZES = [(1366, 768), (1920, 1080)]


class Suite:
    def __init__(self, build):
        self.build = os.path.abspath(build)
        self.out = os.path.join(self.build, "smoke")
        self.known = self.read_known()
        self.results = []  # (check id, passed, detail)

    @staticmethod
    def read_known():
        known = {}
        with open(os.path.join(ROOT, "scripts", "smoke", "known-failures.txt"), encoding="utf-8") as f:
            for line in f:
                line = line.split("#", 1)
                check = line[0].strip()
                if check:
                    known[check] = line[1].strip() if len(line) > 1 else ""
        return known

    def check(self, check_id, passed, detail=""):
        self.results.append((check_id, passed, detail))

    def verdict(self):
        failed = 0
        for check_id, passed, detail in self.results:
            known = check_id in self.known
            if passed and not known:
                state = "ok"
            elif not passed and known:
                state = "expected failure"
            elif passed and known:
                state = "UNEXPECTED PASS (remove it from scripts/smoke/known-failures.txt)"
                failed += 1
            else:
                state = "FAIL"
                failed += 1
            print(f"  {state:17s} {check_id}" + (f": {detail}" if detail and state != "ok" else ""))
        seen = {r[0] for r in self.results}
        for check_id in self.known:
            if check_id not in seen:
                print(f"  NOT RUN           {check_id} (listed as a known failure, but no such check ran)")
                failed += 1
        return failed


# ---- X server and window manager ------------------------------------------------

def free_display():
    for n in range(90, 140):
        if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return f":{n}"
    sys.exit("smoke: no free X display number")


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


def wait_for(predicate, timeout, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    return None


def x_env(display):
    env = dict(os.environ)
    env.update(DISPLAY=display, QT_QPA_PLATFORM="xcb", QT_MEDIA_BACKEND="ffmpeg")
    env.pop("WAYLAND_DISPLAY", None)
    return env


def run_quiet(cmd, env, **kw):
    return subprocess.run(cmd, env=env, capture_output=True, text=True, **kw)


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

    def click(self, x, y):
        run_quiet(["xdotool", "mousemove", "--sync", str(x), str(y), "click", "1"], self.env)

    def key(self, win_id, key):
        run_quiet(["xdotool", "windowactivate", "--sync", win_id], self.env)
        run_quiet(["xdotool", "key", key], self.env)


# ---- sample bank and program folder ---------------------------------------------

PAPER = "单机用户K26C0001"
QUESTIONS = 8


def make_program_folder(build, folder, damaged=False):
    if os.path.exists(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    program = os.path.join(build, "program")
    for name in os.listdir(program):
        src = os.path.join(program, name)
        dst = os.path.join(folder, name)
        if os.path.isdir(src):
            os.makedirs(dst)
        elif name == "Vexa100":
            try:
                os.link(src, dst)
            except OSError:
                shutil.copy2(src, dst)
        elif not name.endswith(".lock"):
            shutil.copy2(src, dst)
    db = os.path.join(folder, "Vexa100.mdb")
    for suffix in ("-wal", "-shm"):
        if os.path.exists(db + suffix):
            os.remove(db + suffix)
    if damaged:
        with open(db, "wb") as f:
            f.write(b"Not a database: a text file named like one.\n")
        return
    fill_sample_bank(db)


def fill_sample_bank(db):
    """A paper of every kind of question; the second has counters 40 / 38."""
    con = sqlite3.connect(db)
    date = "2026-12-01 08:00:00"
    kinds = [("1", "A", "对", "错"), ("2", "B", "甲", "乙"), ("8", "AC", "甲", "乙"), ("0", "", "", ""),
             ("14", "答案", "", ""), ("15", "答案", "", ""), ("3", "C", "甲", "乙"), ("1", "B", "对", "错")]
    assert len(kinds) == QUESTIONS
    for i, (kind, answer, a, b) in enumerate(kinds):
        answered, right = (40, 38) if i == 1 else (123456789, 98765432) if i == 2 else (0, 0)
        con.execute(
            "Insert Into 总题库 (用户号, 发表日期, 修改日期, 位置, 阶段, 类别, 性质, 难度, 排序, 发表号, 试卷号, "
            "问题, 问TXT, 选A, 选B, 选C, 选D, 答案, 解答, 答题秒数, 得分数, 答题数, 答对数) "
            "Values ('单机用户', ?, ?, '01', '02', '03', ?, '02', ?, ?, ?, ?, ?, ?, ?, '丙', '丁', ?, '解答：温故而知新。', 60, 1, ?, ?)",
            (date, date, kind, (i + 1) * 10, f"{PAPER}{i + 1:04d}", PAPER, f"第{i + 1}题：下列说法哪一项最恰当？",
             f"第{i + 1}题", a, b, answer, answered, right))
    con.execute(
        "Insert Into 试卷库 (排序, 编号, 名称, 用户号, 位置, 阶段, 类别, 性质, 难度, 备注, 总题数, 新建日期, 修改日期) "
        "Values (10, ?, '窗口检查用试卷', '单机用户', '01', '02', '03', '2', '02', '', ?, ?, ?)",
        (PAPER, len(kinds), date, date))
    con.execute("Update 用户表 Set 试卷号 = ? Where 用户号 = '单机用户'", (PAPER,))
    con.commit()
    con.close()


# ---- the program ---------------------------------------------------------------

class Program:
    def __init__(self, folder, env, report):
        self.report = report
        if os.path.exists(report):
            os.remove(report)
        self.env = dict(env, VX_SMOKE_REPORT=report)
        self.proc = subprocess.Popen([os.path.join(folder, "Vexa100")], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def records(self):
        if not os.path.exists(self.report):
            return []
        with open(self.report, encoding="utf-8") as f:
            return [json.loads(line) for line in f if line.strip()]

    def wait_window(self, predicate, timeout=20):
        return wait_for(lambda: next((r for r in reversed(self.records()) if predicate(r)), None), timeout, 0.1)

    def wait_quiet(self, quiet=0.35, timeout=5):
        """Until no record has come for quiet seconds."""
        end = time.monotonic() + timeout
        last, since = len(self.records()), time.monotonic()
        while time.monotonic() < end and time.monotonic() - since < quiet:
            time.sleep(0.05)
            n = len(self.records())
            if n != last:
                last, since = n, time.monotonic()

    def after_key(self, x, window, key, is_window):
        """Sends key to the window and returns the window's record once what the key
        changed has been reported."""
        before = len(self.records())
        x.key(window["winId"], key)
        wait_for(lambda: len(self.records()) > before, 5, 0.05)
        self.wait_quiet()  # a key reaches the window's controls one by one
        return next(r for r in reversed(self.records()) if is_window(r))

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
            try:
                self.proc.wait(5)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()


def check_window(suite, x, size_id, record, shot, shown=None):
    """The outer frame of the window against the screen, and its labels on every record
    in shown (the same window showing different content; default: record alone)."""
    name = record["name"] or record["class"]
    image = x.screenshot(shot)
    share = black_share(image, record["geometry"]) if image else 1.0
    suite.check(f"{size_id} {name} painted on the screen", share < 0.5,
                f"{share:.0%} of the window is bare black screen")
    fx, fy, fw, fh = x.outer_frame(record["winId"])
    inside = fx >= 0 and fy >= 0 and fx + fw <= x.width and fy + fh <= x.height
    suite.check(f"{size_id} {name} frame inside the screen", inside,
                f"outer frame {fw}x{fh} at {fx},{fy} on {x.width}x{x.height}")
    cut = {}
    order = []
    for shown_record in shown or [record]:
        for label in shown_record["labels"]:
            key = label["name"] or "?"
            if key not in cut:
                cut[key] = []
                order.append(key)
            if not label["fits"]:
                cut[key].append(f"\"{label['text']}\" needs {label['hint'][0]} px, has {label['rect'][2]}")
    for key in order:
        suite.check(f"{size_id} {name} label {key} not cut", not cut[key], "; ".join(dict.fromkeys(cut[key])))


def button(record, name):
    for b in record["buttons"]:
        if b["name"] == name:
            return b["centre"]
    return None


def open_by_button(suite, x, program, size_id, record, name, button_label, opens_label, is_window):
    """Clicks the window's button and returns the record of the window it opens, or None;
    a check for the button and one for the window."""
    centre = button(record, name) if record else None
    suite.check(f"{size_id} {button_label} button found", centre is not None)
    if not centre:
        return None
    x.click(*centre)
    opened = program.wait_window(is_window)
    suite.check(f"{size_id} {opens_label}", opened is not None)
    return opened


def run_size(suite, width, height):
    size_id = f"{width}x{height}"
    work = os.path.join(suite.out, size_id)
    os.makedirs(work, exist_ok=True)
    folder = os.path.join(work, "program")
    make_program_folder(suite.build, folder)
    with XSession(width, height) as x:
        program = Program(folder, x.env, os.path.join(work, "report.jsonl"))
        try:
            main = program.wait_window(lambda r: r["name"] == "FrmLogin")
            suite.check(f"{size_id} main window opens", main is not None)
            if not main:
                return
            check_window(suite, x, size_id, main, os.path.join(work, "main-window.png"))

            if size_id == "1366x768":
                # A second copy in the same folder is refused with a message and a non-zero status.
                second = Program(folder, x.env, os.path.join(work, "second-copy.jsonl"))
                box = second.wait_window(lambda r: r["class"] == "QMessageBox", 15)
                if box:
                    x.key(box["winId"], "Return")
                status = wait_for(lambda: second.proc.poll(), 10)
                second.stop()
                suite.check("second copy refused with a non-zero status", box is not None and status not in (None, 0),
                            f"message shown: {box is not None}, status {second.proc.returncode}")

            is_study = lambda r: r["class"].endswith("FrmKuanPing")
            study = open_by_button(suite, x, program, size_id, main, "dcBut顺序学习", "study", "study screen opens",
                                   is_study)
            if not study:
                return
            x.screenshot(os.path.join(work, "study-screen-1.png"))
            shown = [study]
            for n in range(2, QUESTIONS + 1):  # every question once: PageDown moves on
                shown.append(program.after_key(x, study, "Next", is_study))
                if n == 2:  # the question that follows the first shows what the first left
                    x.screenshot(os.path.join(work, f"study-screen-{n}.png"))
            check_window(suite, x, size_id, study, os.path.join(work, "study-screen.png"), shown)
        finally:
            program.stop()
        run_test_screen(suite, x, size_id, work, folder)


def run_test_screen(suite, x, size_id, work, folder):
    """The simulated test: the settings window, then a new test on the timed question
    screen (the window the remote exam screen shares), every question shown once."""
    program = Program(folder, x.env, os.path.join(work, "report-test.jsonl"))
    try:
        main = program.wait_window(lambda r: r["name"] == "FrmLogin")
        is_settings = lambda r: r["class"].endswith("FrmSetKS")
        settings = open_by_button(suite, x, program, size_id, main, "dcBut模拟测试", "test", "test settings open",
                                  is_settings)
        if not settings:
            return
        program.wait_quiet()  # painted on the screen, not only reported
        check_window(suite, x, size_id, settings, os.path.join(work, "test-settings.png"))
        new_test = button(settings, "dcBut新模拟")
        suite.check(f"{size_id} new test button found", new_test is not None)
        if not new_test:
            return
        x.click(*new_test)
        is_screen = lambda r: r["class"].endswith("FrmKaoShi")
        screen = program.wait_window(lambda r: is_screen(r) or r["class"] == "QMessageBox")
        if screen and screen["class"] == "QMessageBox":
            x.screenshot(os.path.join(work, "test-message.png"))
            suite.check(f"{size_id} test screen opens", False, f"message: {screen['labels']}")
            return
        suite.check(f"{size_id} test screen opens", screen is not None)
        if not screen:
            return
        x.screenshot(os.path.join(work, "test-screen-1.png"))
        press = lambda key: program.after_key(x, screen, key, is_screen)
        # End shows the last question, whose number is the test's size; Home the first;
        # then PageDown shows each of the others (one more would wrap round with a message).
        last = press("End")
        number = next((l["text"] for l in last["labels"] if l["name"] == "lblLabels11"), "")
        size = int(number) if number.isdigit() else QUESTIONS
        shown = [screen, last, press("Home")]
        for _ in range(1, min(size, QUESTIONS)):
            shown.append(press("Next"))
        check_window(suite, x, size_id, screen, os.path.join(work, "test-screen.png"), shown)
    finally:
        program.stop()


def run_damaged(suite):
    work = os.path.join(suite.out, "damaged")
    os.makedirs(work, exist_ok=True)
    folder = os.path.join(work, "program")
    make_program_folder(suite.build, folder, damaged=True)
    with XSession(1366, 768) as x:
        program = Program(folder, x.env, os.path.join(work, "report.jsonl"))
        box = program.wait_window(lambda r: r["class"] == "QMessageBox", 15)
        if box:
            x.screenshot(os.path.join(work, "message.png"))
            x.key(box["winId"], "Return")
        status = wait_for(lambda: program.proc.poll(), 10)
        program.stop()
        suite.check("damaged database refused with a non-zero status", box is not None and status not in (None, 0),
                    f"message shown: {box is not None}, status {program.proc.returncode}")


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    if not os.path.isfile(os.path.join(build, "program", "Vexa100")):
        sys.exit(f"smoke: no program in {build}/program (build first)")
    for tool in ("Xvfb", "openbox", "xwininfo", "xprop", "xdotool", "xwdtopnm", "pnmtopng"):
        if not shutil.which(tool):
            sys.exit(f"smoke: {tool} is missing (scripts/install-deps.sh test installs it)")
    suite = Suite(build)
    started = time.monotonic()
    for width, height in SIZES:
        run_size(suite, width, height)
    run_damaged(suite)
    print(f"real-window smoke suite ({time.monotonic() - started:.1f} s; screenshots in {suite.out}):")
    failed = suite.verdict()
    if failed:
        print(f"smoke: {failed} check(s) failed")
        sys.exit(1)


if __name__ == "__main__":
    main()
