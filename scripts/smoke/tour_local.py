"""The windows of the local bank a user opens from the main window, each by its button,
checked and given one message box that changes nothing: the user settings (the test
settings window in its other mode), the question editor with its palette, the paper
editor, compaction and import/export; and the main window's own box."""
from checks import Visit, named, shot_path

# The lists of the question editor's palette (the frame Frame8).
PALETTE_LISTS = ("Combo拼音", "Combo序号", "Combo符号")


# The paper editor asks three times before it deletes the paper, the question editor
# twice: the first No keeps it.
VISITS = [
    Visit("dcBut设置", "user settings", "FrmSetKS", "dcBut初始化", "Escape", "reset the answer counters, answered No"),
    Visit("dcBut编辑试卷", "paper editor", "FrmShiJuanEdit", "cmdDelete", "Escape", "delete, answered No", "cmdClose"),
    Visit("dcButYaSuo", "compaction", "FrmSuoJian", "dcButYa02", "Return", "compact in place"),
    Visit("dcBut导入试题", "import and export", "FrmDaoRuChu", "dcBut帮助", "Return", "help file without a browser"),
]


def run_local(walk, main):
    walk.box(main, lambda: walk.click(main, "dcBut帮助", "help file"), "Return", "help file without a browser")
    question_editor(walk, main)
    for visit in VISITS:
        walk.visit(main, visit)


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
