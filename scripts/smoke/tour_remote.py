"""The windows of the shared server a user opens from the main window: the server window,
the remote login (as the maker account Mek with this run's password), then the profile,
upload, the paper browser and, through the main window's labels for the maker accounts,
the format tool, the console, synchronisation and the help window; each checked and
given one message box that changes nothing."""
from checks import control, is_box, named
from xsession import wait_for


def run_remote(walk, main, server):
    x, program = walk.x, walk.program
    window = walk.open(main, "dcBut服务器", "server window", named("FrmCnnLocal"))
    if window:
        # The private server chosen with no address: the window asks for one.
        walk.click(window, "OptionFwq0", "server window")
        clear_box(walk, window, "TextFwq")
        walk.box(window, lambda: walk.click(window, "dcButSave", "server window"), "Return", "no address")
        walk.close(window)

    if not remote_login(walk, main, server):
        return
    main = program.wait_window(named("FrmLogin"))

    opened = [
        ("dcBut注册", "profile", "FrmYcUser1", "cmdGuHua", "Return", "fix without a name", "cmdClose"),
        ("dcBut上传试题", "upload", "FrmShiJuanUp", "Com上传数据", "Return", "upload with no paper chosen", None),
        ("dcBut下载试题", "paper browser", "FrmXiaZaiSJ", "Com下载数据", "Return", "download with no paper chosen",
         "cmdClose"),
        ("Lab用户", "format tool", "FrmGeShi", "dcBut04", "Escape", "the write password, cancelled", None),
        ("LabelJingSai", "console", "FrmMekSQL", "CommandRead2", "Return", "take over the text", None),
        ("Lab信誉", "synchronisation", "FrmFar", "dcButTest0", "Return", "test the first connection", None),
        ("LabXYD", "help window", "FrmHelp", "dcButton1", "Return", "home page without a browser", None),
    ]
    for opener, label, name, trigger, key, why, close_button in opened:
        window = walk.open(main, opener, label, named(name))
        if not window:
            continue
        walk.box(window, lambda: walk.click(window, trigger, label), key, why)
        walk.close(window, close_button)
        main = program.latest(main["winId"])


def clear_box(walk, window, name):
    centre = control(window, name)
    if centre:
        walk.x.click(*centre)
        walk.x.key_to_focus("ctrl+a")
        walk.x.key_to_focus("BackSpace")


def remote_login(walk, main, server):
    """The remote login window: its box (no user name), then Mek's login. Whether the
    main window shows the remote account afterwards."""
    x, program = walk.x, walk.program
    window = walk.open(main, "dcBut注册", "remote login", named("FrmYcZhuCe"))
    if not window:
        return False
    walk.box(window, lambda: walk.click(window, "dcBut注册", "remote login"), "Return", "no user name")
    for box, text in (("Text用户", server.MAKER), ("Text密码", server.maker_password)):
        clear_box(walk, window, box)
        x.type_text(text)
    since = program.mark()
    walk.click(window, "dcBut注册", "remote login")

    def done():  # boxes on the way (a first login's notes) are answered
        for r in program.records()[since:]:
            if is_box(r) and x.shown(r["winId"]):
                walk.answer(r, "Return")
        return not x.shown(window["winId"])

    logged_in = bool(wait_for(done, 20, 0.1))
    walk.check("remote login as the maker account", logged_in)
    if not logged_in:
        walk.close(window)
    return logged_in
