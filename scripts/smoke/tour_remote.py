"""The windows of the shared server a user opens from the main window: the server window,
the remote login (as the maker account Mek with this run's password), then the profile,
upload, the paper browser and, through the main window's labels for the maker accounts,
the format tool, the console, synchronisation and the help window; each checked and
given one message box that changes nothing."""
from checks import Visit, named
from xsession import wait_for


# After the remote login: the main window's buttons, and its labels that open windows
# for the maker accounts.
VISITS = [
    Visit("dcBut注册", "profile", "FrmYcUser1", "cmdGuHua", "Return", "fix without a name", "cmdClose"),
    Visit("dcBut上传试题", "upload", "FrmShiJuanUp", "Com上传数据", "Return", "upload of a paper under 30 questions"),
    Visit("dcBut下载试题", "paper browser", "FrmXiaZaiSJ", "Com下载数据", "Return", "download with no paper chosen",
          "cmdClose"),
    Visit("Lab用户", "format tool", "FrmGeShi", "dcBut04", "Escape", "the write password, cancelled"),
    Visit("LabelJingSai", "console", "FrmMekSQL", "CommandRead2", "Return", "take over the text"),
    Visit("Lab信誉", "synchronisation", "FrmFar", "dcButTest0", "Return", "test the first connection"),
    Visit("LabXYD", "help window", "FrmHelp", "dcButton1", "Return", "home page without a browser"),
]


def run_remote(walk, main, server):
    program = walk.program
    window = walk.open(main, "dcBut服务器", "server window", named("FrmCnnLocal"))
    if window:
        # The private server chosen with no address: the window asks for one.
        walk.click(window, "OptionFwq0", "server window")
        walk.fill(window, "TextFwq", "", "server window")
        walk.box(window, lambda: walk.click(window, "dcButSave", "server window"), "Return", "no address")
        walk.close(window)

    if not remote_login(walk, main, server):
        return
    main = program.wait_window(named("FrmLogin"))

    for visit in VISITS:
        walk.visit(program.latest(main["winId"]), visit)
    reopen(walk, program.latest(main["winId"]), "dcBut下载试题", "paper browser", "FrmXiaZaiSJ", "cmdClose")


# A window manager may place a window before it knows the window's frame, so a window
# can land partly off a short screen at one opening and not at the next: the windows
# placed by the short-screen rule are opened again and checked each time.
REOPENINGS = 4


def reopen(walk, main, opener, label, window_name, close):
    for n in range(2, REOPENINGS + 2):
        window = walk.open(main, opener, f"{label} opening {n}", named(window_name))
        if not window:
            return
        walk.close(window, close)
        # The main window takes clicks again only once the closed window's modal loop
        # has ended and the window manager has given it back the focus.
        wait_for(lambda: walk.x.active() == main["winId"], 5, 0.1)
        walk.program.wait_quiet()


def remote_login(walk, main, server):
    """The remote login window: its box (no user name), then Mek's login; whether the
    login went through (the window closes)."""
    program = walk.program
    window = walk.open(main, "dcBut注册", "remote login", named("FrmYcZhuCe"))
    if not window:
        return False
    walk.box(window, lambda: walk.click(window, "dcBut注册", "remote login"), "Return", "no user name")
    walk.fill(window, "Text用户", server.MAKER, "remote login")
    walk.fill(window, "Text密码", server.maker_password, "remote login")
    since = program.mark()
    walk.click(window, "dcBut注册", "remote login")
    logged_in = walk.wait_closed(window, since, 20)  # with a first login's notes answered
    walk.check("remote login as the maker account", logged_in)
    if not logged_in:
        walk.close(window)
    return logged_in
