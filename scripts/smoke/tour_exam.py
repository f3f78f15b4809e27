"""The remote exam from the main window: the exam login (for the maker account it also
opens the category editor and the roster), then the examinee of this screen size logs
in with the exam password and the exam screen opens; each window checked with one
message box, the exam screen with two in a row (the hand-in asked and answered Yes, then
the score report that follows at once). The exam's first question lays its picture out
first with a text longer than the box beside the picture: its text must not be cut."""
from checks import Visit, control, named
from question_screens import hand_in
from server import PICTURE_QUESTION


# The exam login's doors for the maker account.
ADMINISTRATION = [
    Visit("dcBut考类", "category editor", "FrmKsLeibie", "Command测试", "Return", "test a condition with no row chosen"),
    Visit("dcBut考生", "roster", "FrmKsKaoSheng", "Command添加考生", "Return", "add an examinee with no category"),
]


def run_exam(walk, main, server):
    program = walk.program
    login = walk.open(main, "dcBut在线考试", "exam login", named("FrmKsDengLu"))
    if not login:
        return
    walk.box(login, lambda: walk.click(login, "dcBut帮助", "exam login"), "Return", "help file without a browser")
    for visit in ADMINISTRATION:
        walk.visit(login, visit)
    login = program.latest(login["winId"])
    pick(walk, login, "Combo考类", server.category)
    login = program.latest(login["winId"])
    pick(walk, login, "Combo考试人", server.examinee(walk.size_id))
    login = program.latest(login["winId"])
    walk.fill(login, "Text密码", server.exam_password, "exam login")
    walk.click(login, "Command提取", "exam login")
    program.wait_quiet()
    screen = walk.open(program.latest(login["winId"]), "Command登录", "exam screen", named("FrmKsKaoShi"))
    if not screen:
        return
    check_question_text(walk, program.latest(screen["winId"]))
    hand_in(walk, screen, "exam screen")
    screen = program.latest(screen["winId"])
    walk.close(screen, "dcButMyExit")  # after the hand-in the button leaves at once


def pick(walk, window, name, text):
    """Picks the list entry as a user does: opens the list, types the entry's start (its
    letters and digits) and presses Return."""
    centre = control(window, name)
    walk.check(f"exam login control {name} found", centre is not None)
    if not centre:
        return
    since = walk.program.mark()
    walk.x.click(*centre)
    walk.program.wait_window(lambda r: r["class"] == "QComboBoxPrivateContainer", 5, since)
    walk.x.type_text("".join(c for c in text if c.isascii()))
    walk.x.key_to_focus("Return")
    walk.program.wait_quiet()


def check_question_text(walk, screen):
    """The first question of the exam lays its picture out first and its text in the box
    beside it, which holds three lines: the whole text shows, or a scroll bar reaches the
    rest."""
    box = next((c for c in screen.get("inputs", []) if c["name"] == "RichTextBox1"), None)
    shown = box is not None and box.get("text", "").startswith(PICTURE_QUESTION[:10])
    walk.check("exam screen shows the picture question first", shown,
               f"question box: {box.get('text') if box else 'not reported'}")
    walk.check("exam screen picture question text not cut", shown and box.get("fits") is True,
               f"\"{box.get('text') if box else ''}\" is cut at the bottom of its box")
