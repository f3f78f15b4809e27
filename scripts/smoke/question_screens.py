"""The screens that show questions one by one from the main window: the study screen
(every question once, then the end-of-set box) and the simulated test (the settings
window, then a new test on the timed question screen the remote exam screen shares,
every question once, then the hand-in)."""
import os

from checks import Walk, check_window, is_box, named
from program import QUESTIONS, Program


def run_study(walk, main):
    x, program = walk.x, walk.program
    is_study = named("FrmKuanPing")
    since = program.mark()
    if not walk.click(main, "dcBut顺序学习", "study"):
        return
    study = program.wait_window(is_study, since=since)
    walk.check("study screen opens", study is not None)
    if not study:
        return
    x.screenshot(os.path.join(walk.work, "study-screen-1.png"))
    shown = [study]
    for n in range(2, QUESTIONS + 1):  # every question once: PageDown moves on
        shown.append(program.after_key(x, study, "Next", is_study))
        if n == 2:  # the question that follows the first shows what the first left
            x.screenshot(os.path.join(walk.work, f"study-screen-{n}.png"))
    check_window(walk.suite, x, walk.size_id, study, os.path.join(walk.work, "study-screen.png"), shown)
    # One more PageDown after the last question says the set is at its end.
    walk.box(study, lambda: x.key(study["winId"], "Next"), "Return", "end of the set")


def run_test_screen(suite, x, size_id, work, folder):
    program = Program(folder, x.env, os.path.join(work, "report-test.jsonl"))
    try:
        walk = Walk(suite, x, program, size_id, work)
        main = program.wait_window(named("FrmLogin"))
        is_settings = named("FrmSetKS")
        settings = walk.open(main, "dcBut模拟测试", "test settings", is_settings)
        if not settings:
            return
        is_screen = named("FrmKaoShi")
        since = program.mark()
        if not walk.click(settings, "dcBut新模拟", "new test"):
            return
        screen = program.wait_window(lambda r: is_screen(r) or is_box(r), since=since)
        if screen and is_box(screen):
            x.screenshot(os.path.join(work, "test-message.png"))
            walk.check("test screen opens", False, f"message: {screen['labels']}")
            return
        walk.check("test screen opens", screen is not None)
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
        hand_in(walk, program.latest(screen["winId"]), "test screen")
    finally:
        program.stop()


def hand_in(walk, screen, label):
    """The hand-in of a timed question screen: asked, answered Yes by the keyboard, then
    the score report, a second box right after the first (where a box has opened under
    the screen, which stays on top)."""
    asked = walk.box(screen, lambda: walk.click(screen, "dcButTiJiao", label), "Return", "hand in, answered Yes")
    if asked:
        walk.box(screen, None, "Return", "score report after the hand-in", after=asked)
