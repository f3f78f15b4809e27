-- Server tables of the shared database "ZolVexa100". Loaded by server/pgserver.sh as the
-- owner role vx_owner; safe to load again (every object is created only when missing).
-- What the client role zol may read of them is granted in access.sql.
-- Dates are timestamp(0); yes/no columns are smallint 1/0, as in the local file.
-- Passwords are never stored in the clear: 用户表.密码 holds a bcrypt hash (pgcrypto),
-- set and checked only by the functions in server/functions/.

-- The settings row, key 软件ID = 'ZolVexa100': the local columns plus 程序版号, the newest
-- program version that ReadUx4SqlVersion reports.
CREATE TABLE IF NOT EXISTS 版本表 (
    软件ID TEXT PRIMARY KEY NOT NULL,
    软件名称 TEXT, 软件显示 TEXT, 英文名称 TEXT, 英文显示 TEXT, 版权人 TEXT,
    下载次数 INTEGER DEFAULT 0,
    新版号 REAL DEFAULT 1, 新版日期 TIMESTAMP(0), 新版说明 TEXT,
    原版号 REAL DEFAULT 1, 原版日期 TIMESTAMP(0), 原版说明 TEXT,
    SQL数据库 TEXT, Sql串地址 TEXT,
    链接域名 TEXT, 链接页面 TEXT, 升级地址 TEXT, 备注 TEXT,
    本机分钟 INTEGER DEFAULT 0, 本机计数 INTEGER DEFAULT 0,
    初用人 TEXT, 初用日期 TIMESTAMP(0), 前次人 TEXT, 前次日期 TIMESTAMP(0), 本次人 TEXT, 本次日期 TIMESTAMP(0),
    格式串 TEXT,
    程序版号 REAL DEFAULT 1
);

-- Server accounts. 加入日期 stays Null until the account's first login (that is how a
-- first login is told from a later one).
CREATE TABLE IF NOT EXISTS 用户表 (
    用户号 TEXT PRIMARY KEY NOT NULL,
    密码 TEXT,
    信誉度 SMALLINT DEFAULT 1 CHECK (信誉度 BETWEEN 0 AND 255),
    位关联 TEXT,
    位置 TEXT, 阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT,
    排序 INTEGER DEFAULT 99,
    考题数 INTEGER DEFAULT 100,
    考试分钟 INTEGER DEFAULT 90,
    已用分钟 INTEGER DEFAULT 0,
    背景色 SMALLINT DEFAULT 1,
    试卷号 TEXT, 总题号 TEXT, 考题号 TEXT,
    身份 TEXT,
    远程否 SMALLINT DEFAULT 0,
    资金数 DOUBLE PRECISION DEFAULT 0,
    虚拟金 DOUBLE PRECISION DEFAULT 0,
    积分数 DOUBLE PRECISION DEFAULT 0,
    下载数 INTEGER DEFAULT 0,
    上传数 INTEGER DEFAULT 0,
    姓名 TEXT, 性别 SMALLINT DEFAULT 1, 身份证 TEXT, QQ号 TEXT, 邮件 TEXT, 电话 TEXT, 邮编 TEXT,
    地址 TEXT, 开户行 TEXT, 账号 TEXT, 说明 TEXT,
    加入日期 TIMESTAMP(0),
    登录日期 TIMESTAMP(0),
    修改日期 TIMESTAMP(0)
);
-- 修改日期 is the server's own, never Null: the time the row was made, then of each save of
-- its profile or password (server/functions/accounts.sql). Rows made before it was kept
-- take their last login, else their joining, else now.
ALTER TABLE 用户表 ALTER COLUMN 修改日期 SET DEFAULT LOCALTIMESTAMP(0);
UPDATE 用户表 SET 修改日期 = COALESCE(登录日期, 加入日期, LOCALTIMESTAMP(0)) WHERE 修改日期 IS NULL;

-- The five lookup lists, shaped as the local ones.
CREATE TABLE IF NOT EXISTS 列位置 (编号 TEXT PRIMARY KEY, 名称 TEXT, 用否 SMALLINT DEFAULT 1, 排序 INTEGER DEFAULT 0,
    英文名 TEXT, 用户号 TEXT, 父关联 TEXT, 父计数 INTEGER DEFAULT 0, 平计数 INTEGER DEFAULT 0, 子计数 INTEGER DEFAULT 0, 释义 TEXT);
CREATE TABLE IF NOT EXISTS 列阶段 (LIKE 列位置 INCLUDING ALL);
CREATE TABLE IF NOT EXISTS 列类别 (LIKE 列位置 INCLUDING ALL);
CREATE TABLE IF NOT EXISTS 列性质 (LIKE 列位置 INCLUDING ALL);
CREATE TABLE IF NOT EXISTS 列难度 (LIKE 列位置 INCLUDING ALL);

-- Papers, in the exchange's column order (the local table adds 总分钟数 and 总得分数).
CREATE TABLE IF NOT EXISTS 试卷库 (
    排序 INTEGER DEFAULT 0,
    编号 TEXT PRIMARY KEY NOT NULL,
    名称 TEXT, 用户号 TEXT, 父关联 TEXT,
    位置 TEXT, 阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT,
    备注 TEXT, 位关联 TEXT,
    总题数 INTEGER DEFAULT 0, 知识题数 INTEGER DEFAULT 0, 判断题数 INTEGER DEFAULT 0,
    单选题数 INTEGER DEFAULT 0, 多选题数 INTEGER DEFAULT 0, 填空题数 INTEGER DEFAULT 0,
    解答题数 INTEGER DEFAULT 0, 未审题数 INTEGER DEFAULT 0, 图片题数 INTEGER DEFAULT 0,
    修改否 SMALLINT DEFAULT 0,
    信誉度 SMALLINT DEFAULT 0 CHECK (信誉度 BETWEEN 0 AND 255),
    虚拟金 SMALLINT DEFAULT 0 CHECK (虚拟金 BETWEEN 0 AND 255),
    上传数 INTEGER DEFAULT 0, 下载数 INTEGER DEFAULT 0,
    新建日期 TIMESTAMP(0), 修改日期 TIMESTAMP(0),
    审核员 TEXT, 审核日期 TIMESTAMP(0)
);

-- Questions, in the exchange's column order (the local table adds 随机数).
CREATE TABLE IF NOT EXISTS 总题库 (
    用户号 TEXT,
    表情号 INTEGER DEFAULT 0,
    信誉度 INTEGER DEFAULT 0,
    发表日期 TIMESTAMP(0), 修改日期 TIMESTAMP(0),
    位置 TEXT, 阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT,
    排序 INTEGER DEFAULT 0,
    发表号 TEXT PRIMARY KEY NOT NULL,
    试卷号 TEXT,
    近关联 TEXT,
    问题 TEXT, 问TXT TEXT,
    图片 TEXT, 位图 BYTEA,
    选A TEXT, 选B TEXT, 选C TEXT, 选D TEXT, 选E TEXT,
    答案 TEXT,
    图片2 TEXT, 位图2 BYTEA,
    解答 TEXT,
    答题秒数 INTEGER DEFAULT 0,
    修改数 INTEGER DEFAULT 0,
    答题数 INTEGER DEFAULT 0,
    答对数 INTEGER DEFAULT 0,
    得分数 DOUBLE PRECISION DEFAULT 0,
    上传数 INTEGER DEFAULT 0,
    下载数 INTEGER DEFAULT 0,
    评价数 INTEGER DEFAULT 0,
    评价分 DOUBLE PRECISION DEFAULT 0,
    报错人 TEXT, 报错信息 TEXT,
    审核员 TEXT, 审核日期 TIMESTAMP(0), 评金员 TEXT,
    虚拟金 INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS 总题库_试卷号 ON 总题库 (试卷号, 排序, 发表号);

-- Exam rows: one per question drawn for an examinee within an exam category, shaped as
-- the local test rows plus 顺序号, the question's place in the exam. 主键 is given by the
-- server on insert, rising. The rows carry the correct answers, so access.sql grants
-- the client role nothing on them.
CREATE TABLE IF NOT EXISTS 考题库 (
    主键 BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    发表号 TEXT, 考类 TEXT, 考试人 TEXT, 性质 TEXT,
    正确答案 TEXT, 考试回答 TEXT,
    答题秒数 INTEGER DEFAULT 0,
    得分数 REAL DEFAULT 0,
    考试得分 REAL DEFAULT 0,
    考试时间 TIMESTAMP(0),
    标记人 TEXT, 附加 TEXT,
    顺序号 INTEGER DEFAULT 0
);
-- An examinee's exam is read in 顺序号 order; a category is deleted whole.
CREATE INDEX IF NOT EXISTS 考题库_考类 ON 考题库 (考类, 考试人, 顺序号);

-- One row per paper download the server allowed: who, which paper, when and the coins
-- charged (0 for a free paper). The download functions read it to tell a re-download
-- (charged 1 coin) from a first one (charged the full price) and to hand the questions
-- to a buyer; clients never read it.
CREATE TABLE IF NOT EXISTS 下载记录表 (
    主键 BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY,
    用户号 TEXT NOT NULL,
    试卷号 TEXT NOT NULL,
    下载日期 TIMESTAMP(0) NOT NULL,
    虚拟金 INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS 下载记录表_用户号 ON 下载记录表 (用户号, 试卷号);
-- 事务号: the top-level transaction that recorded the download (a sub-block has the same),
-- so that the questions go only to a later transaction: a client that reads them in the
-- transaction holding the charge could roll the charge back. 取题否: the questions have
-- been handed out (in a transaction the client committed); a paid download not yet
-- handed out is not charged again. Rows of before these columns count as handed out.
ALTER TABLE 下载记录表 ADD COLUMN IF NOT EXISTS 事务号 xid8;
ALTER TABLE 下载记录表 ADD COLUMN IF NOT EXISTS 取题否 BOOLEAN NOT NULL DEFAULT true;

-- 列性质 carries the default points of its question type, as the local list does.
ALTER TABLE 列性质 ADD COLUMN IF NOT EXISTS 得分 REAL DEFAULT 0;

-- Exam categories, typed by administrators in the category window. 条件串 is a condition
-- on 总题库 in PostgreSQL's SQL; it runs only through KaoLei_TiaoJian (server/functions/).
-- Counts and points may be Null: the client reads a Null as its default.
CREATE TABLE IF NOT EXISTS 考类表 (
    单位 TEXT,
    考类 TEXT PRIMARY KEY NOT NULL,
    有效日 TIMESTAMP(0),
    选择串 TEXT, 条件串 TEXT, 排序串 TEXT,
    设置日 TIMESTAMP(0),
    现用否 BOOLEAN DEFAULT false,
    说明 TEXT,
    总分钟数 INTEGER,
    知识题分 REAL, 判断题分 REAL, 单选题分 REAL, 多选题分 REAL, 多选半分 REAL, 填空题分 REAL, 解答题分 REAL,
    总题数 INTEGER, 知识题数 INTEGER, 判断题数 INTEGER, 单选题数 INTEGER, 多选题数 INTEGER, 填空题数 INTEGER,
    解答题数 INTEGER
);

-- Examinees, one row per examinee of a category. 考类 with 考试人 names the examinee but
-- is not unique (the exam windows warn about duplicates and take the first row by 主键).
-- 密码 is the exam password the invigilators hand out (shown to administrators in the
-- roster, so kept as typed or generated); the client role never reads it.
CREATE TABLE IF NOT EXISTS 考生表 (
    主键 BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    考类 TEXT, 考试人 TEXT, 密码 TEXT,
    姓名 TEXT, 部门 TEXT, 电话 TEXT,
    设置日 TIMESTAMP(0), 考试日 TIMESTAMP(0), 有效日 TIMESTAMP(0),
    考毕否 BOOLEAN DEFAULT false,
    百分分 REAL DEFAULT 0, 总题分 REAL DEFAULT 0,
    登录次数 INTEGER DEFAULT 0, 考试分钟 INTEGER DEFAULT 0, 已用分钟 INTEGER DEFAULT 0,
    考类排名 INTEGER DEFAULT 990000,
    知识题数 INTEGER DEFAULT 0, 知识对数 INTEGER DEFAULT 0, 判断题数 INTEGER DEFAULT 0, 判断对数 INTEGER DEFAULT 0,
    单选题数 INTEGER DEFAULT 0, 单选对数 INTEGER DEFAULT 0, 多选题数 INTEGER DEFAULT 0, 多选对数 INTEGER DEFAULT 0,
    填空题数 INTEGER DEFAULT 0, 填空对数 INTEGER DEFAULT 0, 解答题数 INTEGER DEFAULT 0, 解答对数 INTEGER DEFAULT 0,
    总题数 INTEGER DEFAULT 0, 总对数 INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS 考生表_考类 ON 考生表 (考类, 考试人);
-- Wrong exam passwords are counted with the account logins (vx_login_attempts), per
-- examinee and client address: a count on the examinee's row locked out everyone.
ALTER TABLE 考生表 DROP COLUMN IF EXISTS 失败次数;

-- Server sessions: one row per login that verified its password (YcUserDengLu for an
-- account, KaoSheng_DengLu for an examinee). The client holds the token; only its SHA-256
-- is kept here, so a copy of this table opens no session. A session lives while it is
-- used within the idle expiry of vx_server_settings and is younger than its lifetime;
-- JieShu_HuiHua and a new password of its account (vx_password_changed) end it. Owner only.
CREATE TABLE IF NOT EXISTS vx_sessions (
    token_hash BYTEA PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('user', 'examinee')),
    用户号 TEXT,
    考类 TEXT, 考试人 TEXT,
    started TIMESTAMPTZ NOT NULL DEFAULT now(),
    last_used TIMESTAMPTZ NOT NULL DEFAULT now(),
    CHECK ((kind = 'user') = (用户号 IS NOT NULL))
);
CREATE INDEX IF NOT EXISTS vx_sessions_last_used ON vx_sessions (last_used);

-- The server's own settings, one row, owner only (the administrator changes them with
-- UPDATE as the owner). session_idle: a session unused this long has ended;
-- session_lifetime: a session this old has ended however busy it is.
CREATE TABLE IF NOT EXISTS vx_server_settings (
    only_row BOOLEAN PRIMARY KEY DEFAULT true CHECK (only_row),
    session_idle INTERVAL NOT NULL DEFAULT '12 hours' CHECK (session_idle > '0'::INTERVAL)
);
ALTER TABLE vx_server_settings ADD COLUMN IF NOT EXISTS
    session_lifetime INTERVAL NOT NULL DEFAULT '24 hours' CHECK (session_lifetime > '0'::INTERVAL);
INSERT INTO vx_server_settings DEFAULT VALUES ON CONFLICT DO NOTHING;

-- Login attempts, of accounts and of examinees: one row per password typed at a login
-- (or as the old password of a change). The first call of a login (YcUserDengLu_ChangShi,
-- KaoSheng_DengLu_ChangShi) compares the password and has the row written with its
-- outcome by the login guard (vx_login_book, common.sql) in a transaction of the guard's
-- own, committed before the call answers: no client transaction holds a row, a lock or
-- an outcome of it, and none can undo it. The call answers only the attempt's token
-- (kept here as its SHA-256, like a session's); the second call (YcUserDengLu,
-- KaoSheng_DengLu, XiuGaiYcUserMM) hands the outcome out once, in a later transaction
-- than the first call's (xid). subject: 用户号, or the examinee as
-- jsonb_build_array(考类, 考试人)::text, as typed (also when there is no such account or
-- examinee, so that an unknown one answers as a wrong password does; known says whether
-- there was one). client: the caller's address as the rules see it (vx_login_net: an
-- IPv6 /64 is one address; Null through the socket); trusted: the address was trusted
-- then. counted: compared (false when the attempt came while a rule held it, or while
-- another try of the subject was being decided: then wait_until is the wait and
-- wait_cause its rule, 'busy' for the latter); a failure is counted and not matched.
-- shared: compared in the subject's one-a-minute slot. The rules are vx_login_wait's.
-- Owner only; rows go a day after, those not counted after the five minutes their
-- outcome may be asked for; what one address can fill is bounded there too
-- (vx_login_book), and a name longer than any login name is never recorded.
CREATE TABLE IF NOT EXISTS vx_login_attempts (
    token_hash BYTEA PRIMARY KEY,
    kind TEXT NOT NULL CHECK (kind IN ('user', 'examinee')),
    subject TEXT NOT NULL,
    用户号 TEXT, 考类 TEXT, 考试人 TEXT,
    client INET,
    xid XID8 NOT NULL,
    at TIMESTAMPTZ NOT NULL DEFAULT now(),
    counted BOOLEAN NOT NULL,
    matched BOOLEAN NOT NULL,
    wait_until TIMESTAMPTZ,
    new_hash TEXT,
    released TIMESTAMPTZ,
    succeeded BOOLEAN NOT NULL DEFAULT false
);
ALTER TABLE vx_login_attempts ADD COLUMN IF NOT EXISTS shared BOOLEAN NOT NULL DEFAULT false;
ALTER TABLE vx_login_attempts ADD COLUMN IF NOT EXISTS known BOOLEAN NOT NULL DEFAULT true;
ALTER TABLE vx_login_attempts ADD COLUMN IF NOT EXISTS trusted BOOLEAN NOT NULL DEFAULT false;
ALTER TABLE vx_login_attempts ADD COLUMN IF NOT EXISTS wait_cause TEXT;
CREATE INDEX IF NOT EXISTS vx_login_attempts_subject ON vx_login_attempts (kind, subject, at);
CREATE INDEX IF NOT EXISTS vx_login_attempts_at ON vx_login_attempts (at);
-- The rules per address (a Null address, the socket's, as '::') and the clearing of
-- attempts not counted. A failure is an attempt counted and not matched (a right
-- password is never one, handed out or not).
DROP INDEX IF EXISTS vx_login_attempts_client_failures;
CREATE INDEX IF NOT EXISTS vx_login_attempts_address_failures ON vx_login_attempts (COALESCE(client, '::'::inet), kind, at)
    WHERE counted AND NOT matched;
CREATE INDEX IF NOT EXISTS vx_login_attempts_client_uncounted ON vx_login_attempts (COALESCE(client, '::'::inet), at)
    WHERE NOT counted;
CREATE INDEX IF NOT EXISTS vx_login_attempts_uncounted ON vx_login_attempts (at) WHERE NOT counted;
CREATE INDEX IF NOT EXISTS vx_login_attempts_category ON vx_login_attempts (考类, client, at) WHERE kind = 'examinee';
-- The count per account that an older server kept (one row per account: a source that
-- failed five times locked the account for everyone).
DROP TABLE IF EXISTS vx_login_failures;

-- Client addresses an administrator trusts (the administrators' own PCs, an exam room):
-- logins from them are held only to the rules of their own key (an account or examinee
-- at that address, vx_login_wait): never to the rules of the address, the category or
-- the subject's slot, nor refused in a flood (vx_login_book).
-- The owner adds and removes rows (README, "Who may do what"). Owner only.
CREATE TABLE IF NOT EXISTS vx_login_trusted (
    client INET PRIMARY KEY,
    note TEXT
);

-- The exam clock, kept by the server (server/functions/exam_scoring.sql): 已用余秒 holds the
-- seconds used beyond the whole minutes of 已用分钟, and 计时时间 the server time up to
-- which the used time is counted while the examinee's exam screen is open (Null while the
-- exam is sealed, handed in or not yet opened).
ALTER TABLE 考生表 ADD COLUMN IF NOT EXISTS 已用余秒 INTEGER NOT NULL DEFAULT 0;
ALTER TABLE 考生表 ADD COLUMN IF NOT EXISTS 计时时间 TIMESTAMP(0);

-- Upload quota per account level: the most a level's account may keep in the server's
-- questions (their texts and pictures), in MB; element 1 is level 0, a level past the
-- list takes the last element, a Null element is no quota (the administrators' levels
-- 8 and 9). Change it with UPDATE as the owner. The upload refuses a batch that would
-- take the caller past it (ShangChuan_ShiTiPi); the index finds an account's questions.
ALTER TABLE vx_server_settings ADD COLUMN IF NOT EXISTS upload_quota_mb INTEGER[] NOT NULL
    DEFAULT '{20,50,100,150,200,300,500,1000,NULL,NULL}'
    CHECK (cardinality(upload_quota_mb) >= 1 AND 0 < ALL (upload_quota_mb));
CREATE INDEX IF NOT EXISTS 总题库_用户号 ON 总题库 (用户号);
-- The reservation stubs (no owner yet) count for the owner of their paper: found by paper.
CREATE INDEX IF NOT EXISTS 总题库_预留 ON 总题库 (试卷号) WHERE 用户号 IS NULL;
-- The upload's running count of an account's bytes in the server's questions within one
-- transaction (ShangChuan_ShiTiPi): counted whole at the transaction's first batch, then
-- moved by each batch's own rows. xact: the transaction it holds for (a row left by
-- another transaction is counted again); writes: that transaction's writes of 总题库 and
-- 试卷库 as the batch left them (vx_question_writes), so that any other write in between
-- has the account counted again. Written in the uploading transaction, so it is undone
-- with it; one row per account. Owner only.
CREATE TABLE IF NOT EXISTS vx_upload_tally (
    用户号 TEXT PRIMARY KEY,
    xact XID8 NOT NULL,
    bytes BIGINT NOT NULL,
    writes BIGINT
);

-- 计入否: the download is already counted in the paper's 试卷库.下载数 (every download
-- recorded before the count moved here was). A download is recorded with false and the
-- paper row is not written, so an open download transaction holds no paper row; the
-- count shown is the row's 下载数 plus the records not in it (试卷下载数).
ALTER TABLE 下载记录表 ADD COLUMN IF NOT EXISTS 计入否 BOOLEAN NOT NULL DEFAULT true;
CREATE INDEX IF NOT EXISTS 下载记录表_试卷号 ON 下载记录表 (试卷号) WHERE NOT 计入否;
-- Every paper's download count as the paper lists show it. The client reads this, never
-- 下载记录表 itself (the view runs with its owner's rights and gives only the counts).
CREATE OR REPLACE VIEW 试卷下载数 AS
    SELECT p.编号, COALESCE(p.下载数, 0)
               + (SELECT count(*) FROM 下载记录表 d WHERE d.试卷号 = p.编号 AND NOT d.计入否)::INTEGER AS 下载数
      FROM 试卷库 p;
