"""The program under test: a copy of build/program with a sample bank, started with the
report hook (VX_SMOKE_REPORT), and the records the hook writes."""
import json
import os
import shutil
import signal
import sqlite3
import subprocess
import tempfile
import time

from xsession import wait_for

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
            shutil.copytree(src, dst)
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


def set_settings_row(db, values):
    """Writes columns of the local settings row (版本表); values maps fixed column names
    of the suite's own to their values."""
    con = sqlite3.connect(db)
    for column, value in values.items():
        assert column in ("SQL数据库", "Sql串地址", "原版说明")
        con.execute(f"Update 版本表 Set {column} = ?", (value,))
    con.commit()
    con.close()


class Program:
    def __init__(self, folder, env, report):
        self.report = report
        if os.path.exists(report):
            os.remove(report)
        # A search path with no web browser or desktop opener: the suite never starts a
        # browser, and the program's "cannot open" messages are the help buttons' boxes.
        self.no_browser = tempfile.mkdtemp(prefix="vx-smoke-path-")
        self.env = dict(env, VX_SMOKE_REPORT=report, PATH=self.no_browser)
        for name in ("BROWSER", "DEFAULT_BROWSER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"):
            self.env.pop(name, None)
        # The shared role logs in with the client certificate the server script made.
        if not self.env.get("VX_CLIENT_CERT_DIR"):
            self.env["VX_CLIENT_CERT_DIR"] = os.path.join(os.environ.get("VX_PG_DIR") or "/tmp/vx-pg", "client")
        self.proc = subprocess.Popen([os.path.join(folder, "Vexa100")], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self._lines = []
        self._read = 0

    def records(self):
        """Every record so far (read on from where the last call stopped)."""
        if os.path.exists(self.report):
            with open(self.report, "rb") as f:
                f.seek(self._read)
                data = f.read()
            end = data.rfind(b"\n") + 1  # a line being written waits for the next call
            self._read += end
            self._lines += [json.loads(line) for line in data[:end].decode("utf-8").splitlines() if line.strip()]
        return self._lines

    def mark(self):
        """A place in the records: wait_window(..., since=mark) sees only what comes after."""
        return len(self.records())

    def wait_window(self, predicate, timeout=20, since=0):
        """The newest record after since that the predicate accepts, once there is one."""
        return wait_for(lambda: next((r for r in reversed(self.records()[since:]) if predicate(r)), None),
                        timeout, 0.1)

    def latest(self, win_id):
        return next((r for r in reversed(self.records()) if r["winId"] == win_id), None)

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
        shutil.rmtree(self.no_browser, ignore_errors=True)
