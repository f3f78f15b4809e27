-- Server functions of remote accounts: the login, the password change and the profile.
-- Loaded by server/pgserver.sh as the owner role vx_owner, after common.sql (see there
-- for the rule every client function follows).

-- The remote login, first call: compares p_pw with the account's password and records
-- the attempt with its outcome (vx_user_attempt, from the caller's address). 尝试 is the
-- attempt's token and all it answers: an unknown account, a wrong and a right password
-- and an account that must wait answer alike in the same time. The client commits, then
-- passes 尝试 to YcUserDengLu (or XiuGaiYcUserMM), which alone tells the outcome.
CREATE FUNCTION YcUserDengLu_ChangShi(p_id TEXT, p_pw TEXT, OUT 尝试 TEXT)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    尝试 := vx_user_attempt(p_id, p_pw, inet_client_addr());
END;
$$;
REVOKE ALL ON FUNCTION YcUserDengLu_ChangShi(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION YcUserDengLu_ChangShi(TEXT, TEXT) TO zol;

-- The remote login, second call: the outcome of the attempt p_attempt that
-- YcUserDengLu_ChangShi recorded, handed out once and only when an earlier transaction
-- committed it (vx_login_release, which also applies the login rules).
-- 结果: 1 first login (加入日期 was Null; it gets the server time), 2 a later login
-- (登录日期 gets the server time), 0 no such account, a wrong password, an account that
-- must wait or an attempt that is not to be handed out (the same answer; nothing
-- written). 等待秒: on 0, the seconds the account's next attempt from this address must
-- wait (0 when none); 等待因 the rule that makes it wait (vx_login_wait: 'key', 'address',
-- 'slot'; 'busy' while another try of the account was being decided), Null when none. On 1 and 2 会话 is the new session's token, which every later call
-- passes (Null on 0). One point more per login (a Null counts as 0) below 999999999. A
-- hash of a lower cost is replaced by one of cost 10. The account comes back without its
-- password; 登录日期 is the one before this login. The account row is locked only on a
-- success.
CREATE FUNCTION YcUserDengLu(p_attempt TEXT,
    OUT 结果 INTEGER, OUT 等待秒 INTEGER, OUT 用户号 TEXT, OUT 信誉度 SMALLINT, OUT 位关联 TEXT,
    OUT 位置 TEXT, OUT 阶段 TEXT, OUT 类别 TEXT, OUT 性质 TEXT, OUT 难度 TEXT,
    OUT 虚拟金 DOUBLE PRECISION, OUT 积分数 DOUBLE PRECISION,
    OUT 加入日期 TIMESTAMP, OUT 登录日期 TIMESTAMP, OUT 会话 TEXT, OUT 等待因 TEXT)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    outcome RECORD := vx_login_release(p_attempt, 'user');
    r 用户表%ROWTYPE;
    now_ts TIMESTAMP := LOCALTIMESTAMP(0);
BEGIN
    结果 := 0;
    等待秒 := outcome.wait_seconds;
    等待因 := outcome.cause;
    IF NOT outcome.ok THEN
        RETURN;
    END IF;
    SELECT * INTO r FROM 用户表 u WHERE u.用户号 = outcome.用户号 FOR UPDATE;
    IF NOT FOUND THEN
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
    -- Only over the weaker hash the attempt was compared with (a new password is cost 10).
    IF outcome.new_hash IS NOT NULL AND substr(r.密码, 5, 2) < '10' THEN
        r.密码 := outcome.new_hash;
    END IF;
    UPDATE 用户表 u SET 积分数 = r.积分数, 加入日期 = r.加入日期, 登录日期 = r.登录日期, 密码 = r.密码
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
    会话 := vx_session_new_user(r.用户号);
END;
$$;
REVOKE ALL ON FUNCTION YcUserDengLu(TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION YcUserDengLu(TEXT) TO zol;

-- Remote password change of p_id. A session of 'Zol' or 'Mek' at level 8 or above on
-- the caller's own server row may skip the old password; such a caller is told 0 for an
-- account that does not exist. For any other caller (any session or none) the old
-- password decides: p_attempt is the attempt YcUserDengLu_ChangShi recorded with it,
-- handed out here as the login does (vx_login_release; it must be p_id's): an unknown
-- account, a wrong old password, an account that must wait and an attempt not to be
-- handed out give the same 1, with 等待秒 as the login tells it. 2: changed; the
-- account's other sessions end and its login counts start again (vx_password_changed).
-- An empty new password, or one longer than bcrypt's 72 bytes, is refused as a failure
-- (an error).
CREATE FUNCTION XiuGaiYcUserMM(p_session TEXT, p_id TEXT, p_attempt TEXT, p_new TEXT,
    OUT 结果 INTEGER, OUT 等待秒 INTEGER, OUT 等待因 TEXT)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    maker BOOLEAN := vx_session_is_maker(p_session, ARRAY['Zol', 'Mek'], 8);
    outcome RECORD;
    n INTEGER;
BEGIN
    IF p_new IS NULL OR p_new = '' THEN
        RAISE EXCEPTION 'empty new password';
    END IF;
    IF NOT vx_password_fits(p_new) THEN
        RAISE EXCEPTION 'new password longer than 72 bytes';
    END IF;
    等待秒 := 0;
    IF maker AND NOT EXISTS (SELECT 1 FROM 用户表 u WHERE u.用户号 = p_id) THEN
        结果 := 0;
        RETURN;
    END IF;
    结果 := 1;
    IF NOT maker THEN
        outcome := vx_login_release(p_attempt, 'user');
        等待秒 := outcome.wait_seconds;
        等待因 := outcome.cause;
        IF NOT outcome.ok OR outcome.用户号 IS DISTINCT FROM p_id THEN
            RETURN;
        END IF;
    END IF;
    UPDATE 用户表 u SET 密码 = vx_hash_password(p_new) WHERE u.用户号 = p_id;
    GET DIAGNOSTICS n = ROW_COUNT;
    IF n = 1 THEN
        PERFORM vx_password_changed(p_id, p_session);
        结果 := 2;
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION XiuGaiYcUserMM(TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION XiuGaiYcUserMM(TEXT, TEXT, TEXT, TEXT) TO zol;


-- True when the caller (vx_session_caller) is the profile's administrator: 'Zol' or
-- 'Mek' at level 9 on the own server row.
CREATE OR REPLACE FUNCTION vx_is_profile_admin(p_caller TEXT, lvl INTEGER) RETURNS BOOLEAN
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE(lvl >= 9 AND p_caller IN ('Zol', 'Mek'), false);
$$;

-- The profile row of p_id without its password. An administrator reads any account, any
-- other caller of a live session only the own one. 结果: 1 the row follows; 0 no such
-- account, a session that is not live or another's account (the same answer; no value
-- follows).
CREATE OR REPLACE FUNCTION YcUser_DuQu(p_session TEXT, p_id TEXT,
    OUT 结果 INTEGER, OUT 用户号 TEXT, OUT 信誉度 SMALLINT, OUT 位关联 TEXT,
    OUT 位置 TEXT, OUT 阶段 TEXT, OUT 类别 TEXT, OUT 排序 INTEGER, OUT 身份 TEXT, OUT 远程否 SMALLINT,
    OUT 资金数 DOUBLE PRECISION, OUT 虚拟金 DOUBLE PRECISION, OUT 积分数 DOUBLE PRECISION,
    OUT 下载数 INTEGER, OUT 上传数 INTEGER, OUT 姓名 TEXT, OUT 性别 SMALLINT, OUT 身份证 TEXT, OUT QQ号 TEXT,
    OUT 邮件 TEXT, OUT 电话 TEXT, OUT 邮编 TEXT, OUT 地址 TEXT, OUT 开户行 TEXT, OUT 账号 TEXT, OUT 说明 TEXT,
    OUT 加入日期 TIMESTAMP, OUT 修改日期 TIMESTAMP)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    r 用户表%ROWTYPE;
BEGIN
    结果 := 0;
    IF c.信誉度 IS NULL OR (p_id IS DISTINCT FROM c.用户号 AND NOT vx_is_profile_admin(c.用户号, c.信誉度)) THEN
        RETURN;
    END IF;
    SELECT * INTO r FROM 用户表 u WHERE u.用户号 = p_id;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    结果 := 1;
    用户号 := r.用户号; 信誉度 := r.信誉度; 位关联 := r.位关联; 位置 := r.位置; 阶段 := r.阶段; 类别 := r.类别;
    排序 := r.排序; 身份 := r.身份; 远程否 := r.远程否; 资金数 := r.资金数; 虚拟金 := r.虚拟金; 积分数 := r.积分数;
    下载数 := r.下载数; 上传数 := r.上传数; 姓名 := r.姓名; 性别 := r.性别; 身份证 := r.身份证; QQ号 := r.QQ号;
    邮件 := r.邮件; 电话 := r.电话; 邮编 := r.邮编; 地址 := r.地址; 开户行 := r.开户行; 账号 := r.账号;
    说明 := r.说明; 加入日期 := r.加入日期; 修改日期 := r.修改日期;
END;
$$;
REVOKE ALL ON FUNCTION YcUser_DuQu(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION YcUser_DuQu(TEXT, TEXT) TO zol;

-- The profile save of p_id. The caller of any live session saves the own row: the personal, contact
-- and bank data, the message, position, stage, category, occupation and sex, and may fix
-- the row (远程否); the name, identity card and QQ number of a row already fixed stay.
-- An administrator (vx_is_profile_admin) saves any row and also sets the password (a new
-- hash, ending its other sessions: vx_password_changed; an empty or Null p_new_pw keeps
-- it; one longer than bcrypt's 72 bytes is refused as a failure, an error), level, sort
-- number, funds and coins, and may release a fixed row. 积分数, 下载数, 上传数 and the
-- dates are never taken from the client (a login or a coin charge since the load stays);
-- 修改日期 becomes the server's time of the save. Every text written is at most its
-- width (vx_text_widths). 结果: 1 saved; 2 a text to be written is longer than its width
-- (nothing written); 0 no such account, a session that is not live or another's account
-- (nothing written).
CREATE OR REPLACE FUNCTION YcUser_BaoCun(p_session TEXT, p_id TEXT, p_new_pw TEXT,
    p_信誉度 SMALLINT, p_位关联 TEXT, p_位置 TEXT, p_阶段 TEXT, p_类别 TEXT, p_排序 INTEGER, p_身份 TEXT,
    p_远程否 BOOLEAN, p_资金数 DOUBLE PRECISION, p_虚拟金 DOUBLE PRECISION, p_姓名 TEXT, p_性别 BOOLEAN,
    p_身份证 TEXT, p_QQ号 TEXT, p_邮件 TEXT, p_电话 TEXT, p_邮编 TEXT, p_地址 TEXT, p_开户行 TEXT, p_账号 TEXT,
    p_说明 TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    admin BOOLEAN := vx_is_profile_admin(c.用户号, c.信誉度);
    new_pw BOOLEAN := p_new_pw IS NOT NULL AND p_new_pw <> '';
    r 用户表%ROWTYPE;
    fixed BOOLEAN;
    texts JSONB := jsonb_build_object('位关联', p_位关联, '位置', p_位置, '阶段', p_阶段, '类别', p_类别, '身份', p_身份,
        '姓名', p_姓名, '身份证', p_身份证, 'QQ号', p_QQ号, '邮件', p_邮件, '电话', p_电话, '邮编', p_邮编,
        '地址', p_地址, '开户行', p_开户行, '账号', p_账号, '说明', p_说明);
BEGIN
    结果 := 0;
    IF c.信誉度 IS NULL OR (p_id IS DISTINCT FROM c.用户号 AND NOT admin) THEN
        RETURN;
    END IF;
    IF admin AND new_pw AND NOT vx_password_fits(p_new_pw) THEN
        RAISE EXCEPTION 'new password longer than 72 bytes';
    END IF;
    -- The widths are checked on what the save would write (a fixed row keeps its three
    -- identity fields), first without a lock, then on the row locked.
    FOR pass IN 1..2 LOOP
        IF pass = 1 THEN
            SELECT * INTO r FROM 用户表 u WHERE u.用户号 = p_id;
        ELSE
            SELECT * INTO r FROM 用户表 u WHERE u.用户号 = p_id FOR UPDATE;
        END IF;
        IF NOT FOUND THEN
            RETURN;
        END IF;
        fixed := COALESCE(r.远程否, 0) <> 0;
        IF NOT vx_texts_fit('用户表', CASE WHEN admin OR NOT fixed THEN texts ELSE texts - '姓名' - '身份证' - 'QQ号' END) THEN
            结果 := 2;
            RETURN;
        END IF;
    END LOOP;
    IF admin THEN
        IF new_pw THEN
            r.密码 := vx_hash_password(p_new_pw);
            PERFORM vx_password_changed(p_id, p_session);
        END IF;
        r.信誉度 := p_信誉度; r.排序 := p_排序; r.资金数 := p_资金数; r.虚拟金 := p_虚拟金;
        r.远程否 := CASE WHEN p_远程否 THEN 1 ELSE 0 END;
    ELSIF p_远程否 THEN
        r.远程否 := 1;
    END IF;
    IF admin OR NOT fixed THEN
        r.姓名 := p_姓名; r.身份证 := p_身份证; r.QQ号 := p_QQ号;
    END IF;
    r.位关联 := p_位关联; r.位置 := p_位置; r.阶段 := p_阶段; r.类别 := p_类别; r.身份 := p_身份;
    r.性别 := CASE WHEN p_性别 THEN 1 ELSE 0 END;
    r.邮件 := p_邮件; r.电话 := p_电话; r.邮编 := p_邮编; r.地址 := p_地址; r.开户行 := p_开户行; r.账号 := p_账号;
    r.说明 := p_说明;
    UPDATE 用户表 u SET 密码 = r.密码, 信誉度 = r.信誉度, 排序 = r.排序, 资金数 = r.资金数, 虚拟金 = r.虚拟金,
        远程否 = r.远程否, 姓名 = r.姓名, 身份证 = r.身份证, QQ号 = r.QQ号, 位关联 = r.位关联, 位置 = r.位置,
        阶段 = r.阶段, 类别 = r.类别, 身份 = r.身份, 性别 = r.性别, 邮件 = r.邮件, 电话 = r.电话, 邮编 = r.邮编,
        地址 = r.地址, 开户行 = r.开户行, 账号 = r.账号, 说明 = r.说明, 修改日期 = LOCALTIMESTAMP(0)
     WHERE u.用户号 = p_id;
    结果 := 1;
END;
$$;
REVOKE ALL ON FUNCTION YcUser_BaoCun(TEXT, TEXT, TEXT, SMALLINT, TEXT, TEXT, TEXT, TEXT, INTEGER, TEXT,
    BOOLEAN, DOUBLE PRECISION, DOUBLE PRECISION, TEXT, BOOLEAN, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION YcUser_BaoCun(TEXT, TEXT, TEXT, SMALLINT, TEXT, TEXT, TEXT, TEXT, INTEGER, TEXT,
    BOOLEAN, DOUBLE PRECISION, DOUBLE PRECISION, TEXT, BOOLEAN, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT)
    TO zol;

-- A new password of an account, by whichever function sets it, is a change of the row:
-- 修改日期 becomes the server's time, unless the same write sets it itself.
CREATE OR REPLACE FUNCTION vx_account_password_stamp() RETURNS TRIGGER
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    IF OLD.密码 IS DISTINCT FROM NEW.密码 AND OLD.修改日期 IS NOT DISTINCT FROM NEW.修改日期 THEN
        NEW.修改日期 := LOCALTIMESTAMP(0);
    END IF;
    RETURN NEW;
END;
$$;
CREATE OR REPLACE TRIGGER 用户表_new_password_stamps BEFORE UPDATE OF 密码 ON 用户表
    FOR EACH ROW EXECUTE FUNCTION vx_account_password_stamp();


-- The caller's own account as the account refresh reads it: no row when the session is
-- not live. The list of accounts and their levels is no one else's to read.
CREATE OR REPLACE FUNCTION DuQu_YcUser(p_session TEXT)
    RETURNS TABLE (用户号 TEXT, 信誉度 SMALLINT, 位关联 TEXT, 虚拟金 DOUBLE PRECISION, 积分数 DOUBLE PRECISION,
                   加入日期 TIMESTAMP, 登录日期 TIMESTAMP)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    caller TEXT := vx_session_user(p_session);
BEGIN
    RETURN QUERY SELECT u.用户号, u.信誉度, u.位关联, u.虚拟金, u.积分数, u.加入日期, u.登录日期
                   FROM 用户表 u WHERE u.用户号 = caller;
END;
$$;
REVOKE ALL ON FUNCTION DuQu_YcUser(TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION DuQu_YcUser(TEXT) TO zol;
