"""The checks of one window and of one message box, and the steps a user takes between
windows (a click that opens a window, a box answered, a window closed), each recording
its checks in the suite."""
import os
import re
from collections import namedtuple

from xsession import black_share, overlaps, wait_for

# The program's boxes: its messages and questions, and the one-line input it asks for.
BOXES = ("QMessageBox", "QInputDialog")


def is_box(record):
    return record["class"] in BOXES


def window_name(record):
    """The window's object name, else its class without the namespace."""
    return record["name"] or record["class"].split("::")[-1]


def named(name):
    """Whether a record is of the window of that name (object or class name)."""
    return lambda r: window_name(r) == name


def control(record, name):
    """The centre of the record's button, label or input control of that name, or None."""
    for kind in ("buttons", "labels", "inputs"):
        for c in record.get(kind, []):
            if c["name"] == name and "centre" in c:
                return c["centre"]
    return None


def shot_path(work, label):
    return os.path.join(work, re.sub(r"[^\w.-]+", "-", label) + ".png")


def check_window(suite, x, size_id, record, shot, shown=None):
    """The outer frame of the window against the screen, its contents on the screen, and
    the texts of its labels, line boxes and push buttons on every record in shown (the
    same window showing different content; default: record alone)."""
    name = window_name(record)
    image = x.screenshot(shot)
    share = black_share(image, record["geometry"]) if image else 1.0
    suite.check(f"{size_id} {name} painted on the screen", share < 0.5,
                f"{share:.0%} of the window is bare black screen")
    fx, fy, fw, fh = x.outer_frame(record["winId"])
    inside = fx >= 0 and fy >= 0 and fx + fw <= x.width and fy + fh <= x.height
    suite.check(f"{size_id} {name} frame inside the screen", inside,
                f"outer frame {fw}x{fh} at {fx},{fy} on {x.width}x{x.height}")
    shown = shown or [record]
    labels = cut_texts(shown, "labels", lambda l: f"\"{l['text']}\" needs {l['hint'][0]} px, has {l['rect'][2]}")
    for key, found in labels.items():
        suite.check(f"{size_id} {name} label {key} not cut", not found, "; ".join(found))
    boxes = cut_texts([dict(r, inputs=[b for b in r.get("inputs", []) if checked_box(b)]) for r in shown], "inputs",
                      lambda b: f"\"{b['text']}\"")
    for key, found in boxes.items():
        suite.check(f"{size_id} {name} text box {key} not cut", not found, "; ".join(found))
    buttons = cut_texts(shown, "buttons", lambda b: f"\"{b['text']}\"")
    for key, found in buttons.items():
        suite.check(f"{size_id} {name} button {key} caption not cut", not found, "; ".join(found))


def checked_box(box):
    """The text boxes whose cut text the checks name: line boxes, and of the rich boxes the
    question box of the question screens (other rich boxes are read by scrolling)."""
    return "QTextEdit" not in box.get("class", "") and "RichTextBox" not in box.get("class", "") \
        or box["name"] == "RichTextBox1"


def cut_texts(shown, kind, describe):
    """{control name: what was cut in it, each once} over the records in shown, for the
    controls of that kind whose record says whether their text fits."""
    cut = {}
    for record in shown:
        for c in record.get(kind, []):
            if "fits" in c:
                found = cut.setdefault(c["name"] or "?", [])
                if not c["fits"] and describe(c) not in found:
                    found.append(describe(c))
    return cut


def chinese_caption(text):
    """A standard button's caption in Chinese: Chinese characters, and no Latin letter
    but the mnemonic in brackets ("是(&Y)")."""
    bare = re.sub(r"\(&\w\)", "", text).replace("&", "")
    return re.search(r"[\u4e00-\u9fff]", bare) is not None and re.search(r"[A-Za-z]", bare) is None


# A window opened by the control opener of another, its box raised by the control
# trigger and answered by key (why says what the box is), closed by the control close
# (None: the window manager's Alt+F4).
Visit = namedtuple("Visit", "opener label window trigger key why close", defaults=(None,))


class Walk:
    """One program run through windows at one screen size: the suite, the X session, the
    program, where screenshots go."""

    def __init__(self, suite, x, program, size_id, work):
        self.suite, self.x, self.program, self.size_id, self.work = suite, x, program, size_id, work

    def check(self, what, passed, detail=""):
        self.suite.check(f"{self.size_id} {what}", passed, detail)

    def click(self, record, name, label):
        """Clicks the named control of the record; a check that it is there."""
        centre = control(record, name) if record else None
        self.check(f"{label} control {name} found", centre is not None)
        if centre:
            self.x.click(*centre)
        return centre is not None

    def fill(self, record, name, text, label):
        """Types text into the named line box of the record in place of what it holds."""
        if self.click(record, name, label):
            self.x.key_to_focus("ctrl+a")
            self.x.key_to_focus("BackSpace")
            if text:
                self.x.type_text(text)

    def open(self, record, name, label, is_window, timeout=20):
        """Clicks the control and returns the record of the window it opens (checked), or
        None. A box that comes instead is answered and named in the failure."""
        since = self.program.mark()
        if not self.click(record, name, label):
            return None
        opened = self.program.wait_window(lambda r: is_window(r) or is_box(r), timeout, since)
        if opened and is_box(opened):
            self.check(f"{label} opens", False, f"a message came instead: {box_text(opened)}")
            self.answer(opened, "Return")
            return None
        self.check(f"{label} opens", opened is not None)
        if opened:
            self.program.wait_quiet()  # painted on the screen, not only reported
            opened = self.program.latest(opened["winId"])
            check_window(self.suite, self.x, self.size_id, opened, shot_path(self.work, label))
        return opened

    def box(self, owner, trigger, key, label, after=None):
        """Runs trigger (a click in the owner window) and checks the message box it
        raises: above its window, active, painted, Chinese buttons, answered by key from
        the keyboard. With after (a box checked before) and no trigger, checks the box
        that comes once that one is answered. Returns the box's record (or None)."""
        since = after["since"] if after else self.program.mark()
        if trigger:
            trigger()
        box = self.program.wait_window(lambda r: is_box(r) and r["winId"] != (after or {}).get("winId"), 10, since)
        name = f"{window_name(owner)} box ({label})"
        self.check(f"{name} shows", box is not None)
        if not box:
            return None
        self.program.wait_quiet()
        box = self.program.latest(box["winId"])
        image = self.x.screenshot(shot_path(self.work, name))
        share = black_share(image, box["geometry"]) if image else 1.0
        self.check(f"{name} painted on the screen", share < 0.5,
                   f"{share:.0%} of the box is bare black screen ({box_text(box)})")
        stacking = self.x.stacking()
        self.check(f"{name} above its window", self.above(box, owner["winId"], stacking),
                   f"stacking bottom to top: {self.names(stacking)}; box owned by {self.name_of(box['owner'])}")
        active = self.x.active()
        self.check(f"{name} active", active == box["winId"], f"the active window is {self.name_of(active)}")
        captions = [b["text"] for b in box["buttons"]]
        self.check(f"{name} buttons in Chinese", captions and all(chinese_caption(c) for c in captions),
                   f"buttons {captions}")
        self.answer(box, key, f"{name} answered by keyboard")
        return dict(box, since=since)

    def answer(self, box, key, check=None):
        """Presses key as a user does (to the window with the focus); when that does not
        close the box, activates the box first so the walk can go on."""
        has_focus = self.x.active() == box["winId"]
        closed = False
        if has_focus:
            self.x.key_to_focus(key)
            closed = wait_for(lambda: not self.x.shown(box["winId"]), 3)
        if check:
            self.check(check, bool(closed), "the key did not close it" if has_focus else "the box has no focus")
        if not closed:
            self.x.key(box["winId"], key)
            wait_for(lambda: not self.x.shown(box["winId"]), 3)

    def close(self, record, button=None):
        """Closes the window (by its button, else as the window manager does) and waits
        until it is gone; boxes that come on the way are answered (Return). A window
        that has closed itself is left alone (Alt+F4 would reach the window below)."""
        since = self.program.mark()
        if not self.x.shown(record["winId"]):
            return
        if button and control(record, button):
            self.x.click(*control(record, button))
        else:
            self.x.close(record["winId"])
        self.check(f"{window_name(record)} closes", self.wait_closed(record, since, 10))

    def wait_closed(self, record, since, timeout):
        """Whether the window closes within timeout seconds; boxes that come after since
        on the way are answered (Return)."""
        def gone():
            for r in self.program.records()[since:]:
                if is_box(r) and self.x.shown(r["winId"]):
                    self.x.key(r["winId"], "Return")
            return not self.x.shown(record["winId"])

        return bool(wait_for(gone, timeout, 0.1))

    def visit(self, record, visit):
        """Opens a window by a control of record, checks it and one box raised by a
        control of the window, then closes it."""
        window = self.open(record, visit.opener, visit.label, named(visit.window))
        if window:
            self.box(window, lambda: self.click(window, visit.trigger, visit.label), visit.key, visit.why)
            self.close(window, visit.close)
        return window

    # ---- stacking ------------------------------------------------------------------

    def above(self, box, owner_id, stacking):
        """The box comes after its window in the stacking order and no window above the
        box covers any of it."""
        if box["winId"] not in stacking or owner_id not in stacking:
            return False
        at = stacking.index(box["winId"])
        if at < stacking.index(owner_id):
            return False
        frame = self.x.outer_frame(box["winId"])
        return not any(self.x.shown(w) and overlaps(frame, self.x.outer_frame(w)) for w in stacking[at + 1:])

    def name_of(self, win_id):
        r = self.program.latest(win_id) if win_id else None
        return window_name(r) if r else f"window {win_id or 'none'}"

    def names(self, stacking):
        return ", ".join(self.name_of(w) for w in stacking)


def box_text(record):
    return " / ".join(label["text"] for label in record["labels"])[:120]
