-- Server functions of remote accounts: the login, the password change and the profile.
-- Loaded by server/pgserver.sh as the owner role vx_owner, after common.sql (see there
-- for the rule every client function follows).

-- Remote login. 结果: 1 first login (加入日期 was Null; it gets the server time), 2 a later
-- login (登录日期 gets the server time), 0 no such account or a wrong password (the same
-- answer in the same time; nothing written). One point more per login (a Null counts as
-- 0) below 999999999. A hash of a lower cost is replaced by one of cost 10. The account
-- comes back without its password; 登录日期 is the one before this login.
CREATE OR REPLACE FUNCTION YcUserDengLu(p_id TEXT, p_pw TEXT,
    OUT 结果 INTEGER, OUT 用户号 TEXT, OUT 信誉度 SMALLINT, OUT 位关联 TEXT,
    OUT 位置 TEXT, OUT 阶段 TEXT, OUT 类别 TEXT, OUT 性质 TEXT, OUT 难度 TEXT,
    OUT 虚拟金 DOUBLE PRECISION, OUT 积分数 DOUBLE PRECISION,
    OUT 加入日期 TIMESTAMP, OUT 登录日期 TIMESTAMP)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    r 用户表%ROWTYPE;
    found_row BOOLEAN;
    now_ts TIMESTAMP := LOCALTIMESTAMP(0);
BEGIN
    SELECT * INTO r FROM 用户表 u WHERE u.用户号 = p_id FOR UPDATE;
    found_row := FOUND;
    IF NOT vx_password_matches(p_pw, r.密码) OR NOT found_row THEN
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
    IF substr(r.密码, 5, 2) < '10' THEN
        r.密码 := vx_hash_password(p_pw);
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
END;
$$;
REVOKE ALL ON FUNCTION YcUserDengLu(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION YcUserDengLu(TEXT, TEXT) TO zol;

-- Remote password change. The caller (p_caller, p_caller_pw: the current user and the
-- password typed at this run's login) may skip the old password when verified as 'Zol'
-- or 'Mek' at level 8 or above on the caller's own server row; such a caller is told
-- 0 for an account that does not exist. For every other caller an unknown account and
-- a wrong old password give the same 1 in the same time. 2: changed. An empty new
-- password is refused as a failure (an error).
CREATE OR REPLACE FUNCTION XiuGaiYcUserMM(p_caller TEXT, p_caller_pw TEXT, p_id TEXT, p_old TEXT, p_new TEXT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    stored TEXT;
    found_row BOOLEAN;
    old_ok BOOLEAN;
    maker BOOLEAN;
BEGIN
    IF p_new IS NULL OR p_new = '' THEN
        RAISE EXCEPTION 'empty new password';
    END IF;
    SELECT u.密码 INTO stored FROM 用户表 u WHERE u.用户号 = p_id FOR UPDATE;
    found_row := FOUND;
    old_ok := vx_password_matches(p_old, stored);
    maker := vx_is_maker(p_caller, p_caller_pw, ARRAY['Zol', 'Mek'], 8);
    IF maker AND NOT found_row THEN
        结果 := 0;
    ELSIF found_row AND (maker OR old_ok) THEN
        UPDATE 用户表 u SET 密码 = vx_hash_password(p_new) WHERE u.用户号 = p_id;
        结果 := 2;
    ELSE
        结果 := 1;
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION XiuGaiYcUserMM(TEXT, TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION XiuGaiYcUserMM(TEXT, TEXT, TEXT, TEXT, TEXT) TO zol;


-- The profile's administrator: 'Zol' or 'Mek' verified at level 9 on the own server row.
CREATE OR REPLACE FUNCTION vx_is_profile_admin(p_id TEXT, p_pw TEXT) RETURNS BOOLEAN
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT vx_is_maker(p_id, p_pw, ARRAY['Zol', 'Mek'], 9);
$$;

-- The profile row of p_id without its password. An administrator reads any account, any
-- other verified caller only the own one. 结果: 1 the row follows; 0 no such account,
-- an unverified caller or another's account (the same answer; no value follows).
CREATE OR REPLACE FUNCTION YcUser_DuQu(p_caller TEXT, p_caller_pw TEXT, p_id TEXT,
    OUT 结果 INTEGER, OUT 用户号 TEXT, OUT 信誉度 SMALLINT, OUT 位关联 TEXT,
    OUT 位置 TEXT, OUT 阶段 TEXT, OUT 类别 TEXT, OUT 排序 INTEGER, OUT 身份 TEXT, OUT 远程否 SMALLINT,
    OUT 资金数 DOUBLE PRECISION, OUT 虚拟金 DOUBLE PRECISION, OUT 积分数 DOUBLE PRECISION,
    OUT 下载数 INTEGER, OUT 上传数 INTEGER, OUT 姓名 TEXT, OUT 性别 SMALLINT, OUT 身份证 TEXT, OUT QQ号 TEXT,
    OUT 邮件 TEXT, OUT 电话 TEXT, OUT 邮编 TEXT, OUT 地址 TEXT, OUT 开户行 TEXT, OUT 账号 TEXT, OUT 说明 TEXT,
    OUT 加入日期 TIMESTAMP, OUT 修改日期 TIMESTAMP)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(p_caller, p_caller_pw);
    r 用户表%ROWTYPE;
BEGIN
    结果 := 0;
    IF lvl IS NULL OR (p_id IS DISTINCT FROM p_caller AND NOT vx_is_profile_admin(p_caller, p_caller_pw)) THEN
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
REVOKE ALL ON FUNCTION YcUser_DuQu(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION YcUser_DuQu(TEXT, TEXT, TEXT) TO zol;

-- The profile save of p_id. Any verified caller saves the own row: the personal, contact
-- and bank data, the message, position, stage, category, occupation and sex, and may fix
-- the row (远程否); the name, identity card and QQ number of a row already fixed stay.
-- An administrator (vx_is_profile_admin) saves any row and also sets the password (a new
-- hash; an empty or Null p_new_pw keeps it), level, sort number, funds and coins, and may
-- release a fixed row. 积分数, 下载数, 上传数 and the dates are never written here (a login
-- or a coin charge since the load stays). 结果: 1 saved; 0 no such account, an unverified
-- caller or another's account (nothing written).
CREATE OR REPLACE FUNCTION YcUser_BaoCun(p_caller TEXT, p_caller_pw TEXT, p_id TEXT, p_new_pw TEXT,
    p_信誉度 SMALLINT, p_位关联 TEXT, p_位置 TEXT, p_阶段 TEXT, p_类别 TEXT, p_排序 INTEGER, p_身份 TEXT,
    p_远程否 BOOLEAN, p_资金数 DOUBLE PRECISION, p_虚拟金 DOUBLE PRECISION, p_姓名 TEXT, p_性别 BOOLEAN,
    p_身份证 TEXT, p_QQ号 TEXT, p_邮件 TEXT, p_电话 TEXT, p_邮编 TEXT, p_地址 TEXT, p_开户行 TEXT, p_账号 TEXT,
    p_说明 TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(p_caller, p_caller_pw);
    admin BOOLEAN;
    r 用户表%ROWTYPE;
    fixed BOOLEAN;
BEGIN
    结果 := 0;
    IF lvl IS NULL THEN
        RETURN;
    END IF;
    admin := vx_is_profile_admin(p_caller, p_caller_pw);
    IF p_id IS DISTINCT FROM p_caller AND NOT admin THEN
        RETURN;
    END IF;
    SELECT * INTO r FROM 用户表 u WHERE u.用户号 = p_id FOR UPDATE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    fixed := COALESCE(r.远程否, 0) <> 0;
    IF admin THEN
        IF p_new_pw IS NOT NULL AND p_new_pw <> '' THEN
            r.密码 := vx_hash_password(p_new_pw);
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
        地址 = r.地址, 开户行 = r.开户行, 账号 = r.账号, 说明 = r.说明
     WHERE u.用户号 = p_id;
    结果 := 1;
END;
$$;
REVOKE ALL ON FUNCTION YcUser_BaoCun(TEXT, TEXT, TEXT, TEXT, SMALLINT, TEXT, TEXT, TEXT, TEXT, INTEGER, TEXT,
    BOOLEAN, DOUBLE PRECISION, DOUBLE PRECISION, TEXT, BOOLEAN, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION YcUser_BaoCun(TEXT, TEXT, TEXT, TEXT, SMALLINT, TEXT, TEXT, TEXT, TEXT, INTEGER, TEXT,
    BOOLEAN, DOUBLE PRECISION, DOUBLE PRECISION, TEXT, BOOLEAN, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT)
    TO zol;

