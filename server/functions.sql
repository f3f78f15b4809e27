-- Server functions, called by the client as SELECT * FROM name(...) with bound values.
-- Loaded by server/pgserver.sh as the owner role vx_owner.
--
-- The rule for every function the client calls (docs/ARCHITECTURE.md has the template):
-- SECURITY DEFINER with SET search_path = public, pg_temp; a write first verifies the
-- caller (account ID and the password typed at this run's login) with vx_caller_level,
-- then the right from the caller's own server row; a refusal changes nothing and gives
-- the operation's failure result. Each function is created, then REVOKE ALL ... FROM
-- PUBLIC, then GRANT EXECUTE ... TO zol. Helpers (vx_*) are granted to no one: they run
-- inside the definer functions as the owner.

-- ---------------------------------------------------------------- helpers (owner only)

-- A bcrypt hash (cost 10) of a random value: an unknown account is compared against it,
-- so that it takes as long as a known one and both give the same answer.
CREATE OR REPLACE FUNCTION vx_dummy_hash() RETURNS TEXT
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT '$2a$10$jGUpRIyyzxTge/MHZEp0auT/v9xD.SssXC1khlanbeDxm5DNQX2cS'::TEXT;
$$;

-- True when pw is the password whose hash is stored. Always runs one bcrypt comparison,
-- against the dummy hash when there is no usable hash, so a missing account, a Null
-- password and a wrong one cost the same time; a Null on either side never matches.
CREATE OR REPLACE FUNCTION vx_password_matches(pw TEXT, stored TEXT) RETURNS BOOLEAN
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    usable BOOLEAN := stored IS NOT NULL AND stored ~ '^\$2[abxy]\$[0-9]{2}\$.{53}$';
    computed TEXT := crypt(COALESCE(pw, ''), CASE WHEN usable THEN stored ELSE vx_dummy_hash() END);
BEGIN
    RETURN usable AND pw IS NOT NULL AND computed = stored;
END;
$$;

-- A new hash for a password: salted bcrypt of cost 10.
CREATE OR REPLACE FUNCTION vx_hash_password(pw TEXT) RETURNS TEXT
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT crypt(pw, gen_salt('bf', 10));
$$;

-- The caller's level from the caller's own server row when p_id names an account whose
-- password is p_pw; Null for an unknown account or a wrong password (same time).
CREATE OR REPLACE FUNCTION vx_caller_level(p_id TEXT, p_pw TEXT) RETURNS INTEGER
LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    stored TEXT;
    lvl INTEGER;
BEGIN
    SELECT u.密码, u.信誉度 INTO stored, lvl FROM 用户表 u WHERE u.用户号 = p_id;
    IF vx_password_matches(p_pw, stored) THEN
        RETURN COALESCE(lvl, 0);
    END IF;
    RETURN NULL;
END;
$$;

-- True when the caller is one of the maker accounts named, verified, at minLevel or above.
CREATE OR REPLACE FUNCTION vx_is_maker(p_id TEXT, p_pw TEXT, makers TEXT[], minLevel INTEGER) RETURNS BOOLEAN
LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(p_id, p_pw);
BEGIN
    RETURN lvl IS NOT NULL AND lvl >= minLevel AND p_id = ANY (makers);
END;
$$;

-- ---------------------------------------------------------------- functions of the client

-- The link test: the newest program version (settings column 程序版号), the newest
-- base-data version (新版号) and the server's own time. Reads only.
CREATE OR REPLACE FUNCTION ReadUx4SqlVersion(OUT verUx4 REAL, OUT verSql REAL, OUT SqlNow TIMESTAMP)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT (SELECT b.程序版号 FROM 版本表 b WHERE b.软件ID = 'ZolVexa100'),
           (SELECT b.新版号 FROM 版本表 b WHERE b.软件ID = 'ZolVexa100'),
           LOCALTIMESTAMP(0);
$$;
REVOKE ALL ON FUNCTION ReadUx4SqlVersion() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ReadUx4SqlVersion() TO zol;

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

-- The settings-row upload: four columns of the local row into the server row, for a
-- verified 'Mek' or 'Zol' of level 9 only. 结果: 1 written; 0 refused, a Null value or
-- no row (nothing written).
CREATE OR REPLACE FUNCTION ShangChuan_BanBen(p_caller TEXT, p_caller_pw TEXT,
    p_新版说明 TEXT, p_SQL数据库 TEXT, p_Sql串地址 TEXT, p_备注 TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    n INTEGER;
BEGIN
    结果 := 0;
    IF NOT vx_is_maker(p_caller, p_caller_pw, ARRAY['Zol', 'Mek'], 9)
       OR p_新版说明 IS NULL OR p_SQL数据库 IS NULL OR p_Sql串地址 IS NULL OR p_备注 IS NULL THEN
        RETURN;
    END IF;
    UPDATE 版本表 b SET 新版说明 = p_新版说明, SQL数据库 = p_SQL数据库, Sql串地址 = p_Sql串地址, 备注 = p_备注
     WHERE b.软件ID = 'ZolVexa100';
    GET DIAGNOSTICS n = ROW_COUNT;
    结果 := CASE WHEN n = 1 THEN 1 ELSE 0 END;
END;
$$;
REVOKE ALL ON FUNCTION ShangChuan_BanBen(TEXT, TEXT, TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShangChuan_BanBen(TEXT, TEXT, TEXT, TEXT, TEXT, TEXT) TO zol;

-- The developer console: runs a statement as typed, as the owner, for a verified 'Mek'
-- of level 9 only. p_value, when not Null, is bound as $1 (the console's text buffer).
-- 结果: the rows the statement processed; -1 the statement failed (信息: the server's
-- description; the statement's changes are undone); -2 refused (nothing ran).
CREATE OR REPLACE FUNCTION MekSql_ZhiXing(p_caller TEXT, p_caller_pw TEXT, p_sql TEXT, p_value TEXT,
    OUT 结果 INTEGER, OUT 信息 TEXT)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    信息 := '';
    IF NOT vx_is_maker(p_caller, p_caller_pw, ARRAY['Mek'], 9) OR p_sql IS NULL THEN
        结果 := -2;
        RETURN;
    END IF;
    BEGIN
        IF p_value IS NULL THEN
            EXECUTE p_sql;
        ELSE
            EXECUTE p_sql USING p_value;
        END IF;
        GET DIAGNOSTICS 结果 = ROW_COUNT;
    EXCEPTION WHEN OTHERS THEN
        结果 := -1;
        信息 := SQLERRM;
    END;
END;
$$;
REVOKE ALL ON FUNCTION MekSql_ZhiXing(TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION MekSql_ZhiXing(TEXT, TEXT, TEXT, TEXT) TO zol;
