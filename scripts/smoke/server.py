"""The PostgreSQL server the smoke suite's remote windows work against: the one the test
command starts (server/pgserver.sh), found as the tests find it (VX_PG_DIR, default
/tmp/vx-pg; VX_PG_PORT, default 3873). Its set-up runs as the cluster's superuser
through the socket (peer identity), as the tests' set-up does: the maker account Mek
gets a password of this run (the row is put back afterwards), and an exam category
with its questions and one examinee a screen size, with the drawn exam, is added and
removed again."""
import base64
import os
import re
import secrets
import sqlite3
import string
import struct
import subprocess
import zlib

from program import set_settings_row

PROGRAM_PORT = 3873  # the port the program's own remote strings name


def server_port():
    value = os.environ.get("VX_PG_PORT", "")
    return int(value) if value.isdigit() and 0 < int(value) < 65536 else PROGRAM_PORT


def literal(text):
    """A text as an SQL literal that no content can end: base64 has no quote."""
    encoded = base64.b64encode(text.encode("utf-8")).decode("ascii")
    return f"convert_from(decode('{encoded}', 'base64'), 'UTF8')"


# The first question of the exam: a single choice laid out with its picture first (type
# 4), whose text needs many more lines than the box beside the picture holds.
PICTURE_QUESTION = ("第0题：某单位年终盘点时发现账面与实物不符，请仔细观察左侧图片所示的盘点记录表、入库单和出库单，"
                    "逐项核对数量、单价与金额，然后判断下列哪一种处理方法最恰当？")


def small_png(width=160, height=120):
    """A small opaque PNG (a grey gradient): the picture of the picture question."""
    rows = b"".join(b"\x00" + bytes((x * 255 // width) for x in range(width)) for _ in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def random_text(n, alphabet=string.ascii_letters + string.digits):
    return "".join(secrets.choice(alphabet) for _ in range(n))


def point_program_at(build, db, port):
    """Makes the remote strings of the program copy's settings row name the port (they
    are kept scrambled: build/data/vx_scramble reads and writes them)."""
    if port == PROGRAM_PORT:
        return True
    tool = os.path.join(build, "data", "vx_scramble")
    con = sqlite3.connect(db)
    stored = con.execute("Select SQL数据库, Sql串地址 From 版本表").fetchone()
    con.close()
    values = {}
    for column, value in zip(("SQL数据库", "Sql串地址"), stored):
        plain = subprocess.run([tool, "-d", value], capture_output=True, text=True).stdout.rstrip("\n")
        moved, n = re.subn(r"(Server=[^;,]*,)\d+", lambda m: m.group(1) + str(port), plain, flags=re.IGNORECASE)
        if n != 1:
            return False
        values[column] = subprocess.run([tool, moved], capture_output=True, text=True).stdout.rstrip("\n")
    set_settings_row(db, values)
    return True


class TestServer:
    MAKER = "Mek"

    def __init__(self):
        self.dir = os.environ.get("VX_PG_DIR") or "/tmp/vx-pg"
        self.port = server_port()
        self.tag = random_text(6, string.ascii_uppercase + string.digits)
        self.maker_password = random_text(12)  # the login box takes 12 characters
        self.saved_maker = None
        self.exam_password = random_text(10)

    def sql(self, statements):
        """Runs the statements (given on standard input) as the superuser; the rows of
        the last one as lists of texts, or None when the server cannot be reached or a
        statement fails."""
        cmd = ["psql", "-X", "-q", "-A", "-t", "-F", "\x1f", "-v", "ON_ERROR_STOP=1",
               "-h", os.path.join(self.dir, "sock"), "-p", str(self.port), "-U", "postgres", "-d", "ZolVexa100"]
        try:
            done = subprocess.run(cmd, input=statements, capture_output=True, text=True, timeout=30)
        except (OSError, subprocess.TimeoutExpired):
            return None
        if done.returncode != 0:
            return None
        return [line.split("\x1f") for line in done.stdout.splitlines() if line]

    def reachable(self):
        return self.sql("SELECT 1;") == [["1"]]

    # ---- the maker account ---------------------------------------------------------

    def take_maker(self):
        """Gives Mek this run's password at level 9; keeps its row to put back."""
        rows = self.sql(f"SELECT row_to_json(u) FROM 用户表 u WHERE 用户号 = {literal(self.MAKER)};")
        if not rows:
            return False
        self.saved_maker = rows[0][0]
        return self.sql(f"UPDATE 用户表 SET 密码 = vx_hash_password({literal(self.maker_password)}), 信誉度 = 9"
                        f" WHERE 用户号 = {literal(self.MAKER)};") is not None

    def give_back_maker(self):
        if self.saved_maker is None:
            return
        columns = [c for (c,) in self.sql("SELECT column_name FROM information_schema.columns"
                                           " WHERE table_schema = 'public' AND table_name = '用户表'"
                                           " ORDER BY ordinal_position;") or []]
        assert all('"' not in c for c in columns)
        names = ", ".join(f'"{c}"' for c in columns)
        self.sql(f"UPDATE 用户表 u SET ({names}) = (SELECT {names} FROM json_populate_record(NULL::用户表,"
                 f" {literal(self.saved_maker)}::json)) WHERE u.用户号 = {literal(self.MAKER)};")
        self.saved_maker = None

    # ---- the exam --------------------------------------------------------------------

    @property
    def category(self):
        return f"S{self.tag}考类"

    @property
    def paper(self):
        return f"S{self.tag}P"

    def examinee(self, size_id):
        return f"K{self.tag}{size_id.split('x')[0]}"

    def add_exam(self, size_ids, questions):
        """The category, its questions (first a long single-choice question with a
        picture, then a true/false and a single-choice question in turn) and an examinee
        per screen size, each with the exam drawn and a profile, so the login goes
        straight on."""
        true_false, single = (questions + 1) // 2, questions // 2 + 1
        picture = base64.b64encode(small_png()).decode("ascii")
        statements = [
            f"INSERT INTO 总题库 (发表号, 试卷号, 用户号, 性质, 问题, 选A, 选B, 选C, 选D, 选E, 答案, 解答, 答题秒数, 得分数,"
            f" 图片, 位图) VALUES ({literal(self.paper)} || '0000', {literal(self.paper)}, 'Mek', '4',"
            f" {literal(PICTURE_QUESTION)}, '按账面数调整实物', '按实物数调整账面', '查明原因后按规定处理', '不作处理',"
            f" '下年再查', 'C', '解答：先查明原因。', 60, 1, 'png', decode('{picture}', 'base64'));",
            f"INSERT INTO 总题库 (发表号, 试卷号, 用户号, 性质, 问题, 选A, 选B, 选C, 选D, 答案, 解答, 答题秒数, 得分数)"
            f" SELECT {literal(self.paper)} || lpad(g::text, 4, '0'), {literal(self.paper)}, 'Mek',"
            f" CASE WHEN g % 2 = 1 THEN '1' ELSE '2' END, '第' || g || '题：下列说法哪一项最恰当？',"
            f" '对', '错', '丙', '丁', 'A', '解答：温故而知新。', 60, 1 FROM generate_series(1, {int(questions)}) g;",
            f"INSERT INTO 考类表 (考类, 单位, 有效日, 条件串, 设置日, 现用否, 说明, 总分钟数, 总题数, 知识题数, 判断题数,"
            f" 单选题数, 多选题数, 填空题数, 解答题数, 知识题分, 判断题分, 单选题分, 多选题分, 多选半分, 填空题分, 解答题分)"
            f" VALUES ({literal(self.category)}, '窗口检查', now() + interval '30 days',"
            f" '试卷号 = ''' || {literal(self.paper)} || '''', now(), true, '窗口检查用考类', 90, {int(questions) + 1},"
            f" 0, {true_false}, {single}, 0, 0, 0, 0.5, 1, 1, 2, 0.5, 2, 5);",
        ]
        for size_id in size_ids:
            who = literal(self.examinee(size_id))
            statements += [
                f"INSERT INTO 考生表 (考类, 考试人, 密码, 姓名, 部门, 电话, 设置日, 有效日, 总题数, 判断题数, 单选题数)"
                f" VALUES ({literal(self.category)}, {who}, {literal(self.exam_password)}, '张三', '财务部', '13800138000',"
                f" now(), now() + interval '30 days', {int(questions) + 1}, {true_false}, {single});",
                f"INSERT INTO 考题库 (发表号, 考类, 考试人, 性质, 正确答案, 得分数, 顺序号)"
                f" SELECT 发表号, {literal(self.category)}, {who}, 性质, 答案, 1,"
                f" row_number() OVER (ORDER BY 发表号) FROM 总题库 WHERE 试卷号 = {literal(self.paper)};",
            ]
        return self.sql("BEGIN;\n" + "\n".join(statements) + "\nCOMMIT;") is not None

    def remove_exam(self):
        self.sql("\n".join(f"DELETE FROM {table} WHERE 考类 = {literal(self.category)};"
                           for table in ("考题库", "考生表", "考类表"))
                 + f"\nDELETE FROM 总题库 WHERE 试卷号 = {literal(self.paper)};")
