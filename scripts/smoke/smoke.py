#!/usr/bin/env python3
"""Real-window smoke suite: starts the built program (build/program/Vexa100) under Xvfb
with a light window manager (openbox) on a sample bank and opens, through the buttons a
user presses, every window the main window leads to, at 1366 x 768 and 1280 x 720 (the
main window, the study screen and the simulated test also at 1920 x 1080). For each
window it checks through the window system that its outer frame lies inside the screen,
on a screenshot of the X server's own frame buffer that its contents reached the screen,
and through the program's test hook (VX_SMOKE_REPORT) that no label's text is cut; for a
message box of each window that it shows above its window, active and painted, with
Chinese buttons, and that the keyboard answers it. It also checks that a refused start
(damaged database, second copy) ends with a non-zero status.

The remote windows work against the PostgreSQL server of the test command
(server/pgserver.sh; VX_PG_DIR and VX_PG_PORT as the tests take them), set up as its
superuser through the socket (scripts/smoke/server.py).

Screenshots and reports are kept under build/smoke/. Checks listed in
scripts/smoke/known-failures.txt are expected to fail (known faults waiting for their
mend); such a check that passes fails the suite, so that the mend removes its line.

Usage: smoke.py [BUILD_DIR]   (default: build)
"""
import contextlib
import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from checks import Walk, box_text, check_window, is_box, named  # noqa: E402
from program import Program, make_program_folder  # noqa: E402
from question_screens import run_study, run_test_screen  # noqa: E402
from server import TestServer, point_program_at  # noqa: E402
from suite import Suite  # noqa: E402
from tour_exam import run_exam  # noqa: E402
from tour_local import run_local  # noqa: E402
from tour_remote import run_remote  # noqa: E402
from xsession import XSession, wait_for  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# (width, height, every window): the main window, the study screen and the simulated test
# at each size; every other window at the two small screens.
SIZES = [(1366, 768, True), (1280, 720, True), (1920, 1080, False)]


def run_size(suite, server, width, height, every_window):
    size_id = f"{width}x{height}"
    work = os.path.join(suite.out, size_id)
    os.makedirs(work, exist_ok=True)
    folder = os.path.join(work, "program")
    make_program_folder(suite.build, folder)
    suite.check(f"{size_id} program copy reaches the test server",
                point_program_at(suite.build, os.path.join(folder, "Vexa100.mdb"), server.port))
    with XSession(width, height) as x:
        program = Program(folder, x.env, os.path.join(work, "report.jsonl"))
        try:
            walk = Walk(suite, x, program, size_id, work)
            main = program.wait_window(named("FrmLogin"))
            suite.check(f"{size_id} main window opens", main is not None)
            if not main:
                return
            check_window(suite, x, size_id, main, os.path.join(work, "main-window.png"))
            if size_id == "1366x768":
                run_second_copy(suite, x, folder, work)
            run_study(walk, main)
        finally:
            program.stop()
        run_test_screen(suite, x, size_id, work, folder)
        if every_window:
            run_every_window(suite, server, x, size_id, work, folder)


def run_every_window(suite, server, x, size_id, work, folder):
    program = Program(folder, x.env, os.path.join(work, "report-windows.jsonl"))
    try:
        walk = Walk(suite, x, program, size_id, work)
        main = program.wait_window(named("FrmLogin"))
        if not main:
            walk.check("main window opens for the window tour", False)
            return
        run_local(walk, main)
        if not server.ready:
            return
        main = program.latest(main["winId"])
        run_remote(walk, main, server)
        run_exam(walk, program.latest(main["winId"]), server)
    finally:
        program.stop()


def run_second_copy(suite, x, folder, work):
    """A second copy in the same folder is refused with a message and a non-zero status."""
    second = Program(folder, x.env, os.path.join(work, "second-copy.jsonl"))
    box = second.wait_window(is_box, 15)
    if box:
        x.key(box["winId"], "Return")
    status = wait_for(lambda: second.proc.poll(), 10)
    second.stop()
    suite.check("second copy refused with a non-zero status", box is not None and status not in (None, 0),
                f"message shown: {box is not None}, status {second.proc.returncode}")


def run_damaged(suite):
    work = os.path.join(suite.out, "damaged")
    os.makedirs(work, exist_ok=True)
    folder = os.path.join(work, "program")
    make_program_folder(suite.build, folder, damaged=True)
    with XSession(1366, 768) as x:
        program = Program(folder, x.env, os.path.join(work, "report.jsonl"))
        box = program.wait_window(is_box, 15)
        if box:
            x.screenshot(os.path.join(work, "message.png"))
            x.key(box["winId"], "Return")
        status = wait_for(lambda: program.proc.poll(), 10)
        program.stop()
        suite.check("damaged database refused with a non-zero status", box is not None and status not in (None, 0),
                    f"message shown: {box is not None}, status {program.proc.returncode}")


@contextlib.contextmanager
def program_on_own_disk(suite, work, what):
    """A program folder on a small file system of its own (a tmpfs, unmounted after):
    (disk, folder), or (disk, None) when no file system can be mounted here."""
    disk = os.path.join(work, "disk")
    os.makedirs(disk, exist_ok=True)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=400m", "tmpfs", disk],
                      capture_output=True).returncode != 0:
        print(f"smoke: {what} skipped (a file system cannot be mounted here)")
        yield disk, None
        return
    try:
        folder = os.path.join(disk, "program")
        make_program_folder(suite.build, folder)
        yield disk, folder
    finally:
        subprocess.run(["umount", "-l", disk], capture_output=True)


def run_stale_lock_read_only(suite):
    """A copy killed with SIGKILL leaves its lock; once the program folder cannot be
    written (a read-only file system: root cannot write it either), the next start says
    that the folder cannot be written, never "已经运行！", and ends with a non-zero status."""
    work = os.path.join(suite.out, "stale-lock")
    with program_on_own_disk(suite, work, "stale lock in a read-only folder") as (disk, folder):
        if not folder:
            return
        with XSession(1366, 768) as x:
            crashed = Program(folder, x.env, os.path.join(work, "crashed.jsonl"))
            crashed.wait_window(named("FrmLogin"))
            crashed.proc.kill()
            crashed.proc.wait()
            readonly = subprocess.run(["mount", "-o", "remount,ro", disk], capture_output=True).returncode == 0
            program = Program(folder, x.env, os.path.join(work, "report.jsonl"))
            box = program.wait_window(is_box, 15)
            text = ""
            if box:
                text = " ".join(l.get("text", "") for l in box.get("labels", []))
                x.screenshot(os.path.join(work, "message.png"))
                x.key(box["winId"], "Return")
            status = wait_for(lambda: program.proc.poll(), 10)
            program.stop()
        suite.check("stale lock in a read-only folder says the folder cannot be written",
                    readonly and box is not None and "程序目录不能写入" in text and "已经运行" not in text
                    and status not in (None, 0),
                    f"read-only: {readonly}, message: {text!r}, status {program.proc.returncode}")


def fill_disk(folder):
    """Takes every free block of the file system under folder; the filler's path."""
    filler = os.path.join(folder, "filler")
    block = b"f" * 65536
    with open(filler, "wb", buffering=0) as f:
        try:
            while True:
                f.write(block)
        except OSError:
            pass
    with open(filler, "ab", buffering=0) as f:  # the last partial block
        try:
            while True:
                f.write(b"f")
        except OSError:
            pass
    return filler


def run_full_disk_study(suite):
    """The study screen on a disk that has filled up after the start: the first answer
    keeps its feedback and says once, with the cause, that the answers are not counted;
    the next answer says nothing more."""
    work = os.path.join(suite.out, "full-disk")
    with program_on_own_disk(suite, work, "study on a full disk") as (disk, folder):
        if not folder:
            return
        with XSession(1366, 768) as x:
            program = Program(folder, x.env, os.path.join(work, "report.jsonl"))
            try:
                walk = Walk(suite, x, program, "full disk", work)
                main = program.wait_window(named("FrmLogin"))
                walk.check("main window opens", main is not None)
                if not main:
                    return
                is_study = named("FrmKuanPing")
                since = program.mark()
                walk.click(main, "dcBut顺序学习", "study")
                study = program.wait_window(is_study, since=since)
                walk.check("study screen opens", study is not None)
                if not study:
                    return
                program.wait_quiet()
                fill_disk(disk)
                box = walk.box(study, lambda: walk.click(study, "LabA", "first answer"), "Return",
                               "answers not counted")
                text = box_text(box) if box else ""
                walk.check("the box names the full disk", "答题结果无法记入数据库：磁盘已满" in text, text)
                study = program.after_key(x, program.latest(study["winId"]), "Next", is_study)
                since = program.mark()
                walk.click(study, "LabB", "second answer")
                again = program.wait_window(is_box, 3, since)
                walk.check("the second answer says nothing more", again is None, box_text(again) if again else "")
                if again:
                    walk.answer(again, "Return")
            finally:
                program.stop()


def prepare_server(suite, sizes):
    """The test server with the maker's password of this run and the exam; a failed
    check when it cannot be reached (the remote windows are then not opened)."""
    server = TestServer()
    server.ready = server.reachable() and server.take_maker() and server.add_exam(sizes, 6)
    suite.check("test server set up as its superuser through the socket", server.ready,
                f"no server at {server.dir}/sock port {server.port}: start it with server/pgserver.sh"
                " (VX_PG_DIR, VX_PG_PORT)")
    return server


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build")
    if not os.path.isfile(os.path.join(build, "program", "Vexa100")):
        sys.exit(f"smoke: no program in {build}/program (build first)")
    for tool in ("Xvfb", "openbox", "xwininfo", "xprop", "xdotool", "xwdtopnm", "pnmtopng", "psql"):
        if not shutil.which(tool):
            sys.exit(f"smoke: {tool} is missing (scripts/install-deps.sh test installs it)")
    suite = Suite(build)
    started = time.monotonic()
    server = prepare_server(suite, [f"{w}x{h}" for w, h, every in SIZES if every])
    try:
        for width, height, every_window in SIZES:
            run_size(suite, server, width, height, every_window)
    finally:
        server.remove_exam()
        server.give_back_maker()
    run_damaged(suite)
    run_stale_lock_read_only(suite)
    run_full_disk_study(suite)
    print(f"real-window smoke suite ({time.monotonic() - started:.1f} s; screenshots in {suite.out}):")
    failed = suite.verdict()
    if failed:
        print(f"smoke: {failed} check(s) failed")
        sys.exit(1)


if __name__ == "__main__":
    main()
