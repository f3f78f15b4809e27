"""The windows of the local bank a user opens from the main window, each by its button,
checked and given one message box that changes nothing: the user settings (the test
settings window in its other mode), the question editor with its palette, the paper
editor, compaction and import/export; and the main window's own box."""
from checks import named, shot_path

# The lists of the question editor's palette (the frame Frame8).
PALETTE_LISTS = ("Combo拼音", "Combo序号", "Combo符号")


def run_local(walk, main):
    x = walk.x
    walk.box(main, lambda: walk.click(main, "dcBut帮助", "help file"), "Return", "help file without a browser")
    window = walk.open(main, "dcBut设置", "user settings", named("FrmSetKS"))
    if window:
        walk.box(window, lambda: walk.click(window, "dcBut初始化", "user settings"), "Escape",
                 "reset the answer counters, answered No")
        walk.close(window)
    question_editor(walk, main)
    window = walk.open(main, "dcBut编辑试卷", "paper editor", named("FrmShiJuanEdit"))
    if window:
        # Deleting the paper is asked three times: the first No keeps it.
        walk.box(window, lambda: walk.click(window, "cmdDelete", "paper editor"), "Escape", "delete, answered No")
        walk.close(window, "cmdClose")
    window = walk.open(main, "dcButYaSuo", "compaction", named("FrmSuoJian"))
    if window:
        walk.box(window, lambda: walk.click(window, "dcButYa02", "compaction"), "Return", "compact in place")
        if x.shown(window["winId"]):
            walk.close(window)
    window = walk.open(main, "dcBut导入试题", "import and export", named("FrmDaoRuChu"))
    if window:
        walk.box(window, lambda: walk.click(window, "dcBut帮助", "import and export"), "Return",
                 "help file without a browser")
        walk.close(window)


def question_editor(walk, main):
    program = walk.program
    editor = walk.open(main, "dcBut录入试题", "question editor", named("FrmTianJia"))
    if not editor:
        return
    # The palette shows once a rich text box has had the focus: a click into the question.
    boxes = [i for i in editor["inputs"] if i["class"].endswith("RichTextBox") and i["enabled"]]
    walk.check("question editor has a rich text box", bool(boxes))
    if boxes:
        since = program.mark()
        walk.x.click(*boxes[0]["centre"])
        program.wait_window(lambda r: r["winId"] == editor["winId"], 5, since)
        program.wait_quiet()
        editor = program.latest(editor["winId"])
        shown = {i["name"] for i in editor["inputs"]}
        walk.check("question editor palette shown", all(name in shown for name in PALETTE_LISTS),
                   f"lists shown: {sorted(shown & set(PALETTE_LISTS))}")
        walk.x.screenshot(shot_path(walk.work, "question editor palette"))
    # Deleting the question is asked twice: the first No keeps it.
    walk.box(editor, lambda: walk.click(editor, "cmdDelete", "question editor"), "Escape", "delete, answered No")
    walk.close(editor, "cmdClose")
