-- Server functions, called by the client as SELECT * FROM name(...) with bound values.
-- Every check of a password happens here: the client never reads the 密码 column.

-- The link test: the newest program version (settings column 程序版号), the newest
-- base-data version (新版号) and the server's own time.
CREATE OR REPLACE FUNCTION ReadUx4SqlVersion(OUT verUx4 REAL, OUT verSql REAL, OUT SqlNow TIMESTAMP)
LANGUAGE sql STABLE AS $$
    SELECT (SELECT b.程序版号 FROM 版本表 b WHERE b.软件ID = 'ZolVexa100'),
           (SELECT b.新版号 FROM 版本表 b WHERE b.软件ID = 'ZolVexa100'),
           LOCALTIMESTAMP(0);
$$;

-- True when pw is the password whose hash is stored (a Null on either side never matches).
CREATE OR REPLACE FUNCTION vx_password_matches(pw TEXT, stored TEXT) RETURNS BOOLEAN
LANGUAGE sql IMMUTABLE AS $$
    SELECT pw IS NOT NULL AND stored IS NOT NULL AND crypt(pw, stored) = stored;
$$;

-- Remote login. 结果: 1 first login (加入日期 was Null; it gets the server time), 2 a later
-- login (登录日期 gets the server time), 0 no such account or a wrong password (nothing
-- written). One point more per login (a Null counts as 0) below 999999999. The account
-- comes back without its password; 登录日期 is the one before this login.
CREATE OR REPLACE FUNCTION YcUserDengLu(p_id TEXT, p_pw TEXT,
    OUT 结果 INTEGER, OUT 用户号 TEXT, OUT 信誉度 SMALLINT, OUT 位关联 TEXT,
    OUT 位置 TEXT, OUT 阶段 TEXT, OUT 类别 TEXT, OUT 性质 TEXT, OUT 难度 TEXT,
    OUT 虚拟金 DOUBLE PRECISION, OUT 积分数 DOUBLE PRECISION,
    OUT 加入日期 TIMESTAMP, OUT 登录日期 TIMESTAMP)
LANGUAGE plpgsql AS $$
DECLARE
    r 用户表%ROWTYPE;
    now_ts TIMESTAMP := LOCALTIMESTAMP(0);
BEGIN
    SELECT * INTO r FROM 用户表 u WHERE u.用户号 = p_id FOR UPDATE;
    IF NOT FOUND OR NOT vx_password_matches(p_pw, r.密码) THEN
        结果 := 0;
        RETURN;
    END IF;
    登录日期 := r.登录日期;
    IF r.积分数 IS NULL OR r.积分数 < 999999999 THEN
        r.积分数 := COALESCE(r.积分数, 0) + 1;
    END IF;
    IF r.加入日期 IS NULL THEN
        r.加入日期 := now_ts;
        结果 := 1;
    ELSE
        r.登录日期 := now_ts;
        结果 := 2;
    END IF;
    UPDATE 用户表 u SET 积分数 = r.积分数, 加入日期 = r.加入日期, 登录日期 = r.登录日期
     WHERE u.用户号 = r.用户号;
    用户号 := r.用户号;
    信誉度 := r.信誉度;
    位关联 := r.位关联;
    位置 := r.位置;
    阶段 := r.阶段;
    类别 := r.类别;
    性质 := r.性质;
    难度 := r.难度;
    虚拟金 := r.虚拟金;
    积分数 := r.积分数;
    加入日期 := r.加入日期;
END;
$$;

-- Remote password change. 结果: 0 no such account, 1 the old password does not match and
-- the caller has no right to skip it, 2 changed. The right to skip is taken from the
-- caller's own server row: ID exactly 'Zol' or 'Mek', level 8 or above, and the caller's
-- password verified here. An empty new password is refused as a failure.
CREATE OR REPLACE FUNCTION XiuGaiYcUserMM(p_caller TEXT, p_caller_pw TEXT, p_id TEXT, p_old TEXT, p_new TEXT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql AS $$
DECLARE
    stored TEXT;
BEGIN
    IF p_new IS NULL OR p_new = '' THEN
        RAISE EXCEPTION 'empty new password';
    END IF;
    SELECT u.密码 INTO stored FROM 用户表 u WHERE u.用户号 = p_id FOR UPDATE;
    IF NOT FOUND THEN
        结果 := 0;
        RETURN;
    END IF;
    IF vx_password_matches(p_old, stored) OR EXISTS (
           SELECT 1 FROM 用户表 c
            WHERE c.用户号 = p_caller AND c.用户号 IN ('Zol', 'Mek') AND c.信誉度 >= 8
              AND vx_password_matches(p_caller_pw, c.密码)) THEN
        UPDATE 用户表 u SET 密码 = crypt(p_new, gen_salt('bf')) WHERE u.用户号 = p_id;
        结果 := 2;
    ELSE
        结果 := 1;
    END IF;
END;
$$;
