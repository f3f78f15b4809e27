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
-- verified 'Mek' of level 9 only (it carries the scrambled server password). 结果: 1 written; 0 refused, a Null value or
-- no row (nothing written).
CREATE OR REPLACE FUNCTION ShangChuan_BanBen(p_caller TEXT, p_caller_pw TEXT,
    p_新版说明 TEXT, p_SQL数据库 TEXT, p_Sql串地址 TEXT, p_备注 TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    n INTEGER;
BEGIN
    结果 := 0;
    IF NOT vx_is_maker(p_caller, p_caller_pw, ARRAY['Mek'], 9)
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

-- The developer console's read of one field: the first column of the first row of the
-- query typed there, as text, with the same check as MekSql_ZhiXing. 结果: 1 a row (值
-- its value, Null for Null), 0 no row, -1 failed (信息 the description), -2 refused.
CREATE OR REPLACE FUNCTION MekSql_DuQu(p_caller TEXT, p_caller_pw TEXT, p_sql TEXT,
    OUT 结果 INTEGER, OUT 值 TEXT, OUT 信息 TEXT)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    n BIGINT;
BEGIN
    信息 := '';
    IF NOT vx_is_maker(p_caller, p_caller_pw, ARRAY['Mek'], 9) OR p_sql IS NULL THEN
        结果 := -2;
        RETURN;
    END IF;
    BEGIN
        EXECUTE p_sql INTO 值;
        GET DIAGNOSTICS n = ROW_COUNT;
        结果 := LEAST(n, 1);
    EXCEPTION WHEN OTHERS THEN
        结果 := -1;
        值 := NULL;
        信息 := SQLERRM;
    END;
END;
$$;
REVOKE ALL ON FUNCTION MekSql_DuQu(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION MekSql_DuQu(TEXT, TEXT, TEXT) TO zol;

-- ---------------------------------------------------------------- paper exchange

-- The upload of one paper row (the client's 27 values in the exchange's order; the
-- first two are the caller's ID and the password typed at this run's login). 结果:
-- 3 the row was created, 2 it was updated, 0 the paper has 20 questions or fewer (sent
-- count), 1 refused. Refused: an unverified caller; a server row of level 8 or more for
-- any caller but 'Mek'; and below level 8 a server row of another owner (exact), a sent
-- owner that is not the caller (upper-cased) or a new paper beyond the caller's quota of
-- level x 10 server papers. Below level 8 the owner stored is the caller, no level is
-- raised and no price set: a new paper gets at most level 6 and price 0, an existing one
-- at most its server level and price. The server keeps its own download count and dates.
CREATE OR REPLACE FUNCTION ShangChuan_ShiJuan(My用户号 TEXT, My密码 TEXT,
    SJ编号 TEXT, SJ名称 TEXT, SJ用户号 TEXT, SJ父关联 TEXT, SJ位置 TEXT, SJ阶段 TEXT, SJ类别 TEXT,
    SJ性质 TEXT, SJ难度 TEXT, SJ备注 TEXT, SJ位关联 TEXT,
    SJ总题数 INTEGER, SJ知识题数 INTEGER, SJ判断题数 INTEGER, SJ单选题数 INTEGER, SJ多选题数 INTEGER,
    SJ填空题数 INTEGER, SJ解答题数 INTEGER, SJ未审题数 INTEGER, SJ图片题数 INTEGER,
    SJ修改否 BOOLEAN, SJ信誉度 SMALLINT, SJ虚拟金 SMALLINT, SJ上传数 BIGINT, SJ下载数 BIGINT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(My用户号, My密码);
    old 试卷库%ROWTYPE;
    found_row BOOLEAN;
    owner TEXT := SJ用户号;
    level_v INTEGER := SJ信誉度;
    price_v INTEGER := SJ虚拟金;
    owned INTEGER;
    now_ts TIMESTAMP := LOCALTIMESTAMP(0);
BEGIN
    结果 := 1;
    IF lvl IS NULL OR SJ编号 IS NULL THEN
        RETURN;
    END IF;
    SELECT * INTO old FROM 试卷库 p WHERE p.编号 = SJ编号 FOR UPDATE;
    found_row := FOUND;
    IF found_row AND COALESCE(old.信誉度, 0) >= 8 AND My用户号 <> 'Mek' THEN
        RETURN;
    END IF;
    IF lvl < 8 THEN
        IF found_row AND old.用户号 IS DISTINCT FROM My用户号 THEN
            RETURN;
        END IF;
        IF upper(COALESCE(SJ用户号, '')) <> upper(My用户号) THEN
            RETURN;
        END IF;
        IF NOT found_row THEN
            -- One upload of a new paper at a time per caller, so the quota holds.
            PERFORM 1 FROM 用户表 u WHERE u.用户号 = My用户号 FOR UPDATE;
            SELECT count(*) INTO owned FROM 试卷库 p WHERE p.用户号 = My用户号;
            IF owned >= lvl * 10 THEN
                RETURN;
            END IF;
        END IF;
        owner := My用户号;
        level_v := COALESCE(level_v, 0);
        price_v := COALESCE(price_v, 0);
        IF found_row THEN
            level_v := LEAST(level_v, COALESCE(old.信誉度, 0));
            price_v := LEAST(price_v, COALESCE(old.虚拟金, 0));
        ELSE
            level_v := LEAST(level_v, 6);
            price_v := 0;
        END IF;
    END IF;
    IF COALESCE(SJ总题数, 0) <= 20 THEN
        结果 := 0;
        RETURN;
    END IF;
    IF found_row THEN
        UPDATE 试卷库 p SET 名称 = SJ名称, 用户号 = owner, 父关联 = SJ父关联, 位置 = SJ位置, 阶段 = SJ阶段,
               类别 = SJ类别, 性质 = SJ性质, 难度 = SJ难度, 备注 = SJ备注, 位关联 = SJ位关联,
               总题数 = SJ总题数, 知识题数 = SJ知识题数, 判断题数 = SJ判断题数, 单选题数 = SJ单选题数,
               多选题数 = SJ多选题数, 填空题数 = SJ填空题数, 解答题数 = SJ解答题数, 未审题数 = SJ未审题数,
               图片题数 = SJ图片题数, 修改否 = CASE WHEN SJ修改否 THEN 1 ELSE 0 END,
               信誉度 = level_v, 虚拟金 = price_v, 上传数 = SJ上传数, 修改日期 = now_ts
         WHERE p.编号 = SJ编号;
        结果 := 2;
    ELSE
        INSERT INTO 试卷库 (排序, 编号, 名称, 用户号, 父关联, 位置, 阶段, 类别, 性质, 难度, 备注, 位关联,
                            总题数, 知识题数, 判断题数, 单选题数, 多选题数, 填空题数, 解答题数, 未审题数, 图片题数,
                            修改否, 信誉度, 虚拟金, 上传数, 下载数, 新建日期, 修改日期)
        VALUES (0, SJ编号, SJ名称, owner, SJ父关联, SJ位置, SJ阶段, SJ类别, SJ性质, SJ难度, SJ备注, SJ位关联,
                SJ总题数, SJ知识题数, SJ判断题数, SJ单选题数, SJ多选题数, SJ填空题数, SJ解答题数, SJ未审题数, SJ图片题数,
                CASE WHEN SJ修改否 THEN 1 ELSE 0 END, level_v, price_v, SJ上传数, SJ下载数, now_ts, now_ts);
        结果 := 3;
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION ShangChuan_ShiJuan(TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT,
    INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, BOOLEAN, SMALLINT, SMALLINT,
    BIGINT, BIGINT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShangChuan_ShiJuan(TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT,
    INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, BOOLEAN, SMALLINT, SMALLINT,
    BIGINT, BIGINT) TO zol;

-- The copy of one question row into the server's 总题库 (the caller first, then the
-- question's key and the 30 columns the upload copies). 结果: 1 a new row (上传数 1),
-- 0 an existing row of the same paper completed or replaced (上传数 + 1, a Null stays
-- Null), -2 refused, nothing written. The caller must be verified and may write the
-- paper: its server row exists, is the caller's below level 8, and below level 8 of its
-- own level is open only to 'Mek'. A row of another paper is never touched. A level
-- below 4 is stored 4 higher; from a caller below level 8 no level above 7 is stored.
-- The row's own answer counters 答题数 and 答对数 stay. The row is locked from its read
-- to its write.
CREATE OR REPLACE FUNCTION ShangChuan_ShiTi(p_caller TEXT, p_caller_pw TEXT, p_发表号 TEXT,
    p_用户号 TEXT, p_表情号 INTEGER, p_信誉度 INTEGER, p_发表日期 TIMESTAMP, p_修改日期 TIMESTAMP,
    p_位置 TEXT, p_阶段 TEXT, p_类别 TEXT, p_性质 TEXT, p_难度 TEXT, p_试卷号 TEXT, p_排序 INTEGER,
    p_近关联 TEXT, p_问题 TEXT, p_问TXT TEXT, p_图片 TEXT, p_位图 BYTEA,
    p_选A TEXT, p_选B TEXT, p_选C TEXT, p_选D TEXT, p_选E TEXT, p_答案 TEXT,
    p_图片2 TEXT, p_位图2 BYTEA, p_解答 TEXT, p_下载数 INTEGER, p_答题秒数 INTEGER, p_修改数 INTEGER,
    p_得分数 DOUBLE PRECISION, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(p_caller, p_caller_pw);
    paper_owner TEXT;
    paper_level INTEGER;
    row_paper TEXT;
    level_v INTEGER := p_信誉度;
BEGIN
    结果 := -2;
    IF lvl IS NULL OR p_发表号 IS NULL OR p_试卷号 IS NULL THEN
        RETURN;
    END IF;
    SELECT p.用户号, p.信誉度 INTO paper_owner, paper_level FROM 试卷库 p WHERE p.编号 = p_试卷号 FOR SHARE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF lvl < 8 AND paper_owner IS DISTINCT FROM p_caller THEN
        RETURN;
    END IF;
    IF COALESCE(paper_level, 0) >= 8 AND p_caller <> 'Mek' THEN
        RETURN;
    END IF;
    IF level_v < 4 THEN
        level_v := level_v + 4;
    END IF;
    IF lvl < 8 AND level_v > 7 THEN
        level_v := 7;
    END IF;
    SELECT q.试卷号 INTO row_paper FROM 总题库 q WHERE q.发表号 = p_发表号 FOR UPDATE;
    IF FOUND THEN
        IF row_paper IS DISTINCT FROM p_试卷号 THEN
            RETURN;
        END IF;
        UPDATE 总题库 q SET 上传数 = q.上传数 + 1, 用户号 = p_用户号, 表情号 = p_表情号, 信誉度 = level_v,
               发表日期 = p_发表日期, 修改日期 = p_修改日期, 位置 = p_位置, 阶段 = p_阶段, 类别 = p_类别,
               性质 = p_性质, 难度 = p_难度, 排序 = p_排序, 近关联 = p_近关联, 问题 = p_问题, 问TXT = p_问TXT,
               图片 = p_图片, 位图 = p_位图, 选A = p_选A, 选B = p_选B, 选C = p_选C, 选D = p_选D, 选E = p_选E,
               答案 = p_答案, 图片2 = p_图片2, 位图2 = p_位图2, 解答 = p_解答, 下载数 = p_下载数,
               答题秒数 = p_答题秒数, 修改数 = p_修改数, 得分数 = p_得分数
         WHERE q.发表号 = p_发表号;
        结果 := 0;
    ELSE
        INSERT INTO 总题库 (发表号, 上传数, 用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质,
                            难度, 试卷号, 排序, 近关联, 问题, 问TXT, 图片, 位图, 选A, 选B, 选C, 选D, 选E, 答案,
                            图片2, 位图2, 解答, 下载数, 答题秒数, 修改数, 得分数)
        VALUES (p_发表号, 1, p_用户号, p_表情号, level_v, p_发表日期, p_修改日期, p_位置, p_阶段, p_类别, p_性质,
                p_难度, p_试卷号, p_排序, p_近关联, p_问题, p_问TXT, p_图片, p_位图, p_选A, p_选B, p_选C, p_选D,
                p_选E, p_答案, p_图片2, p_位图2, p_解答, p_下载数, p_答题秒数, p_修改数, p_得分数);
        结果 := 1;
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION ShangChuan_ShiTi(TEXT, TEXT, TEXT, TEXT, INTEGER, INTEGER, TIMESTAMP, TIMESTAMP,
    TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, INTEGER, TEXT, TEXT, TEXT, TEXT, BYTEA, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT,
    TEXT, BYTEA, TEXT, INTEGER, INTEGER, INTEGER, DOUBLE PRECISION) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShangChuan_ShiTi(TEXT, TEXT, TEXT, TEXT, INTEGER, INTEGER, TIMESTAMP, TIMESTAMP,
    TEXT, TEXT, TEXT, TEXT, TEXT, TEXT, INTEGER, TEXT, TEXT, TEXT, TEXT, BYTEA, TEXT, TEXT, TEXT, TEXT, TEXT, TEXT,
    TEXT, BYTEA, TEXT, INTEGER, INTEGER, INTEGER, DOUBLE PRECISION) TO zol;

-- The recount of one server paper: its nine counts from its server questions, by the
-- rule of the local recount, stored in its 试卷库 row (none: nothing stored). 结果: the
-- number of its questions, never negative. It changes only derived counts, so it needs
-- no caller.
CREATE OR REPLACE FUNCTION TongJi_ShiJuan(SjId TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    c RECORD;
BEGIN
    SELECT count(*) FILTER (WHERE q.性质 = '0') AS knowledge,
           count(*) FILTER (WHERE q.性质 = '1') AS truefalse,
           count(*) FILTER (WHERE q.性质 IN ('2', '3', '4', '5', '6', '7')) AS single,
           count(*) FILTER (WHERE q.性质 IN ('8', '9', '10', '11', '12', '13')) AS multiple,
           count(*) FILTER (WHERE q.性质 = '14') AS fillin,
           count(*) FILTER (WHERE q.性质 = '15') AS essay,
           count(*) AS total,
           count(*) FILTER (WHERE q.信誉度 < 5) AS unreviewed,
           count(*) FILTER (WHERE q.图片 COLLATE "C" > ' ' OR q.图片2 COLLATE "C" > ' ') AS pictures
      INTO c FROM 总题库 q WHERE q.试卷号 = SjId;
    UPDATE 试卷库 p SET 知识题数 = c.knowledge, 判断题数 = c.truefalse, 单选题数 = c.single, 多选题数 = c.multiple,
           填空题数 = c.fillin, 解答题数 = c.essay, 总题数 = c.total, 未审题数 = c.unreviewed, 图片题数 = c.pictures
     WHERE p.编号 = SjId;
    结果 := c.total;
END;
$$;
REVOKE ALL ON FUNCTION TongJi_ShiJuan(TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION TongJi_ShiJuan(TEXT) TO zol;

-- The download of one paper: always one row, the paper's 25 columns 编号 to 审核日期, or
-- 编号 '-1' (the rest Null) when refused, with nothing charged or recorded. Refused: an
-- unverified caller, no such paper, a paper the caller could not list (level 4 or below,
-- not the caller's, the caller below level 7), or too few coins. The price is the server
-- row's 虚拟金 (below 1: free); it is charged in full, or 1 coin when the client says it
-- downloads again (XzCs = 1) and the download record holds an earlier download of the
-- paper by the caller. The charge is one conditional update; the download is recorded
-- and counted in the paper's 下载数.
CREATE OR REPLACE FUNCTION XiaZai_ShiJuan(MyUser TEXT, MyMiMa TEXT, SjId TEXT, XzCs SMALLINT,
    OUT 编号 TEXT, OUT 名称 TEXT, OUT 用户号 TEXT, OUT 父关联 TEXT, OUT 位置 TEXT, OUT 阶段 TEXT,
    OUT 类别 TEXT, OUT 性质 TEXT, OUT 难度 TEXT, OUT 备注 TEXT, OUT 位关联 TEXT,
    OUT 总题数 INTEGER, OUT 知识题数 INTEGER, OUT 判断题数 INTEGER, OUT 单选题数 INTEGER, OUT 多选题数 INTEGER,
    OUT 填空题数 INTEGER, OUT 解答题数 INTEGER, OUT 未审题数 INTEGER, OUT 图片题数 INTEGER,
    OUT 修改否 SMALLINT, OUT 信誉度 SMALLINT, OUT 虚拟金 SMALLINT, OUT 审核员 TEXT, OUT 审核日期 TIMESTAMP)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(MyUser, MyMiMa);
    r 试卷库%ROWTYPE;
    cost INTEGER := 0;
    n INTEGER;
BEGIN
    编号 := '-1';
    IF lvl IS NULL OR SjId IS NULL THEN
        RETURN;
    END IF;
    SELECT * INTO r FROM 试卷库 s WHERE s.编号 = SjId FOR UPDATE;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF COALESCE(r.信誉度, 0) <= 4 AND r.用户号 IS DISTINCT FROM MyUser AND lvl < 7 THEN
        RETURN;
    END IF;
    IF COALESCE(r.虚拟金, 0) >= 1 THEN
        cost := r.虚拟金;
        IF XzCs = 1 AND EXISTS (SELECT 1 FROM 下载记录表 d WHERE d.用户号 = MyUser AND d.试卷号 = SjId) THEN
            cost := 1;
        END IF;
        UPDATE 用户表 u SET 虚拟金 = u.虚拟金 - cost WHERE u.用户号 = MyUser AND u.虚拟金 >= cost;
        GET DIAGNOSTICS n = ROW_COUNT;
        IF n = 0 THEN
            RETURN;
        END IF;
    END IF;
    INSERT INTO 下载记录表 (用户号, 试卷号, 下载日期, 虚拟金) VALUES (MyUser, SjId, LOCALTIMESTAMP(0), cost);
    UPDATE 试卷库 s SET 下载数 = COALESCE(s.下载数, 0) + 1 WHERE s.编号 = SjId;
    编号 := r.编号; 名称 := r.名称; 用户号 := r.用户号; 父关联 := r.父关联; 位置 := r.位置; 阶段 := r.阶段;
    类别 := r.类别; 性质 := r.性质; 难度 := r.难度; 备注 := r.备注; 位关联 := r.位关联;
    总题数 := r.总题数; 知识题数 := r.知识题数; 判断题数 := r.判断题数; 单选题数 := r.单选题数;
    多选题数 := r.多选题数; 填空题数 := r.填空题数; 解答题数 := r.解答题数; 未审题数 := r.未审题数;
    图片题数 := r.图片题数; 修改否 := r.修改否; 信誉度 := r.信誉度; 虚拟金 := r.虚拟金;
    审核员 := r.审核员; 审核日期 := r.审核日期;
END;
$$;
REVOKE ALL ON FUNCTION XiaZai_ShiJuan(TEXT, TEXT, TEXT, SMALLINT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION XiaZai_ShiJuan(TEXT, TEXT, TEXT, SMALLINT) TO zol;

-- ---------------------------------------------------------------- paper upload

-- True when the verified caller (lvl from vx_caller_level; Null: not verified) may write
-- the questions of server paper p_paper: its row exists, below level 8 it is the
-- caller's own (exact), and one of level 8 or more is open only to 'Mek'. The paper row
-- stays locked against changes until the calling function ends.
CREATE OR REPLACE FUNCTION vx_may_write_paper(p_caller TEXT, lvl INTEGER, p_paper TEXT) RETURNS BOOLEAN
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    paper_owner TEXT;
    paper_level INTEGER;
BEGIN
    IF lvl IS NULL OR p_paper IS NULL THEN
        RETURN FALSE;
    END IF;
    SELECT p.用户号, p.信誉度 INTO paper_owner, paper_level FROM 试卷库 p WHERE p.编号 = p_paper FOR SHARE;
    IF NOT FOUND THEN
        RETURN FALSE;
    END IF;
    IF lvl < 8 AND paper_owner IS DISTINCT FROM p_caller THEN
        RETURN FALSE;
    END IF;
    RETURN COALESCE(paper_level, 0) < 8 OR p_caller = 'Mek';
END;
$$;

-- The reservation of a question ID for a paper the caller may write: a stub row holding
-- only 试卷号 and 发表号 (the copy completes it). 结果: 1 reserved, 0 the ID is taken (by
-- any paper; nothing written), -2 refused.
CREATE OR REPLACE FUNCTION YuLiu_FaBiaoHao(p_caller TEXT, p_caller_pw TEXT, p_试卷号 TEXT, p_发表号 TEXT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    n INTEGER;
BEGIN
    结果 := -2;
    IF p_发表号 IS NULL OR p_发表号 = ''
       OR NOT vx_may_write_paper(p_caller, vx_caller_level(p_caller, p_caller_pw), p_试卷号) THEN
        RETURN;
    END IF;
    INSERT INTO 总题库 (试卷号, 发表号) VALUES (p_试卷号, p_发表号) ON CONFLICT (发表号) DO NOTHING;
    GET DIAGNOSTICS n = ROW_COUNT;
    结果 := CASE WHEN n = 1 THEN 1 ELSE 0 END;
END;
$$;
REVOKE ALL ON FUNCTION YuLiu_FaBiaoHao(TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION YuLiu_FaBiaoHao(TEXT, TEXT, TEXT, TEXT) TO zol;

-- The removal of questions of a paper the caller may write: with p_发表号 Null every
-- question of the paper (before it is uploaded again), else that question of the paper
-- only while it is still a reservation stub (no owner, text or picture, never copied).
-- 结果: the rows removed (0 or more), -1 refused (nothing removed).
CREATE OR REPLACE FUNCTION ShanChu_YcShiTi(p_caller TEXT, p_caller_pw TEXT, p_试卷号 TEXT, p_发表号 TEXT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -1;
    IF NOT vx_may_write_paper(p_caller, vx_caller_level(p_caller, p_caller_pw), p_试卷号) THEN
        RETURN;
    END IF;
    IF p_发表号 IS NULL THEN
        DELETE FROM 总题库 q WHERE q.试卷号 = p_试卷号;
    ELSE
        DELETE FROM 总题库 q
         WHERE q.发表号 = p_发表号 AND q.试卷号 = p_试卷号 AND q.上传数 = 0 AND q.用户号 IS NULL
           AND q.问题 IS NULL AND q.问TXT IS NULL AND q.位图 IS NULL AND q.位图2 IS NULL;
    END IF;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION ShanChu_YcShiTi(TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShanChu_YcShiTi(TEXT, TEXT, TEXT, TEXT) TO zol;

-- ---------------------------------------------------------------- remote profile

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

-- ---------------------------------------------------------------- remote exams

-- The administrators of examinees and question sets: 'Zol', 'Mek' or 'Gly', verified, at
-- level 8 or above (the roster's right).
CREATE OR REPLACE FUNCTION vx_exam_admin(p_caller TEXT, p_caller_pw TEXT) RETURNS BOOLEAN
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT vx_is_maker(p_caller, p_caller_pw, ARRAY['Zol', 'Mek', 'Gly'], 8);
$$;

-- True when p_exam_pw is the exam password of the examinee's first row (by 主键) in the
-- category. An examinee whose password has not been handed out yet (empty or Null) is
-- matched by an empty one (Null counts as empty); no row never matches.
CREATE OR REPLACE FUNCTION vx_examinee_matches(p_category TEXT, p_examinee TEXT, p_exam_pw TEXT) RETURNS BOOLEAN
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE((SELECT COALESCE(k.密码, '') = COALESCE(p_exam_pw, '') FROM 考生表 k
                      WHERE k.考类 = p_category AND k.考试人 = p_examinee
                      ORDER BY k.主键 LIMIT 1), false);
$$;

-- The questions an exam category draws from: 发表号 of every 总题库 row that the
-- administrators' condition selects, run as typed as SELECT 发表号 FROM 总题库 WHERE
-- (condition). The condition is the one piece of typed SQL the exams run, so the
-- function runs with the caller's own rights (a client reads only what access.sql
-- grants, never a password or an exam answer) and makes its transaction read-only
-- first: a second statement, a write, a data-changing subquery or a call of a writing
-- function is refused by the server.
CREATE OR REPLACE FUNCTION KaoLei_TiaoJian(p_condition TEXT) RETURNS SETOF TEXT
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = public, pg_temp AS $$
BEGIN
    PERFORM set_config('transaction_read_only', 'on', true);
    RETURN QUERY EXECUTE 'SELECT 发表号::text FROM 总题库 WHERE (' || p_condition || ')';
END;
$$;
REVOKE ALL ON FUNCTION KaoLei_TiaoJian(TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoLei_TiaoJian(TEXT) TO zol;

-- The used minutes of a running exam, for the examinee (verified by the exam password).
-- 结果: rows written; -2 refused.
CREATE OR REPLACE FUNCTION SaveUsedMinutes(p_exam_pw TEXT, p_examinee TEXT, p_category TEXT, p_minutes INTEGER,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_examinee_matches(p_category, p_examinee, p_exam_pw) THEN
        RETURN;
    END IF;
    UPDATE 考生表 k SET 已用分钟 = p_minutes WHERE k.考类 = p_category AND k.考试人 = p_examinee;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION SaveUsedMinutes(TEXT, TEXT, TEXT, INTEGER) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION SaveUsedMinutes(TEXT, TEXT, TEXT, INTEGER) TO zol;

-- The hand-in, for the examinee (verified by the exam password): finished, the
-- percentage and the used minutes. 结果: rows written; -2 refused.
CREATE OR REPLACE FUNCTION FinishKaoShi(p_exam_pw TEXT, p_examinee TEXT, p_category TEXT, p_percentage REAL,
    p_minutes INTEGER, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_examinee_matches(p_category, p_examinee, p_exam_pw) THEN
        RETURN;
    END IF;
    UPDATE 考生表 k SET 考毕否 = true, 百分分 = p_percentage, 已用分钟 = p_minutes
     WHERE k.考类 = p_category AND k.考试人 = p_examinee;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION FinishKaoShi(TEXT, TEXT, TEXT, REAL, INTEGER) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION FinishKaoShi(TEXT, TEXT, TEXT, REAL, INTEGER) TO zol;

-- An examinee's question set deleted, for an exam administrator. 结果: rows deleted;
-- -2 refused.
CREATE OR REPLACE FUNCTION DeleteKaoTi(p_caller TEXT, p_caller_pw TEXT, p_examinee TEXT, p_category TEXT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RETURN;
    END IF;
    DELETE FROM 考题库 t WHERE t.考试人 = p_examinee AND t.考类 = p_category;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION DeleteKaoTi(TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION DeleteKaoTi(TEXT, TEXT, TEXT, TEXT) TO zol;

-- New exam passwords for examinees of a category, for an exam administrator: p_pairs is
-- a JSON array of [主键, password] (the client draws the passwords); only rows of the
-- category are written, all in this one call. 结果: rows written; -2 refused.
CREATE OR REPLACE FUNCTION RandomKaoShengPasswords(p_caller TEXT, p_caller_pw TEXT, p_category TEXT, p_pairs TEXT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RETURN;
    END IF;
    UPDATE 考生表 k SET 密码 = e.value ->> 1
      FROM jsonb_array_elements(p_pairs::jsonb) e
     WHERE k.主键 = (e.value ->> 0)::bigint AND k.考类 = p_category AND e.value ->> 1 IS NOT NULL;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION RandomKaoShengPasswords(TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION RandomKaoShengPasswords(TEXT, TEXT, TEXT, TEXT) TO zol;

-- An examinee's new question set, for an exam administrator, as one unit: the old set is
-- deleted, the chosen questions (p_ids: a JSON array of 发表号, chosen by the client
-- through KaoLei_TiaoJian) are copied from 总题库 with the category's points of their
-- kind and numbered by the numeric type code, then 发表号; the examinee's 考生表 row is
-- reset with the counts of the rows drawn. Types 6, 7, 12 and 13 are never copied.
-- 结果: the number of questions (0 when none); -2 refused; -1 the set could not be
-- written; -3 the statistics could not be written. Every failure leaves the previous
-- set and statistics as they were.
CREATE OR REPLACE FUNCTION ShengCheng_KaoTi(p_caller TEXT, p_caller_pw TEXT, p_examinee TEXT, p_category TEXT,
    p_ids TEXT, p_知识题分 REAL, p_判断题分 REAL, p_单选题分 REAL, p_多选题分 REAL, p_填空题分 REAL, p_解答题分 REAL,
    p_minutes INTEGER, p_now TIMESTAMP, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    step INTEGER := 1;
    c RECORD;
BEGIN
    结果 := -2;
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RETURN;
    END IF;
    -- Two draws for the same examinee wait for each other instead of mixing their sets.
    PERFORM pg_advisory_xact_lock(hashtext(p_category), hashtext(p_examinee));
    BEGIN
        DELETE FROM 考题库 t WHERE t.考试人 = p_examinee AND t.考类 = p_category;
        INSERT INTO 考题库 (考类, 考试人, 发表号, 性质, 正确答案, 考试回答, 答题秒数, 得分数, 考试得分, 考试时间,
                            标记人, 附加, 顺序号)
        SELECT p_category, p_examinee, q.发表号, q.性质, q.答案, '', q.答题秒数,
               CASE WHEN q.性质 = '0' THEN p_知识题分 WHEN q.性质 = '1' THEN p_判断题分
                    WHEN q.性质 IN ('2', '3', '4', '5') THEN p_单选题分
                    WHEN q.性质 IN ('8', '9', '10', '11') THEN p_多选题分
                    WHEN q.性质 = '14' THEN p_填空题分 ELSE p_解答题分 END,
               0, TIMESTAMP '2010-01-01 00:00:00', '', '',
               row_number() OVER (ORDER BY q.性质::integer, q.发表号)
          FROM 总题库 q
         WHERE q.发表号 IN (SELECT jsonb_array_elements_text(p_ids::jsonb))
           AND q.性质 IN ('0', '1', '2', '3', '4', '5', '8', '9', '10', '11', '14', '15');
        SELECT count(*) AS total,
               count(*) FILTER (WHERE t.性质 = '0') AS knowledge,
               count(*) FILTER (WHERE t.性质 = '1') AS truefalse,
               count(*) FILTER (WHERE t.性质 IN ('2', '3', '4', '5', '6', '7')) AS single,
               count(*) FILTER (WHERE t.性质 IN ('8', '9', '10', '11', '12', '13')) AS multiple,
               count(*) FILTER (WHERE t.性质 = '14') AS fillin,
               count(*) FILTER (WHERE t.性质 = '15') AS essay,
               COALESCE(sum(t.得分数 ORDER BY t.顺序号), 0)::REAL AS points
          INTO c FROM 考题库 t WHERE t.考试人 = p_examinee AND t.考类 = p_category;
        step := 2;
        UPDATE 考生表 k SET 总题数 = c.total, 总对数 = 0, 知识题数 = c.knowledge, 知识对数 = 0,
               判断题数 = c.truefalse, 判断对数 = 0, 单选题数 = c.single, 单选对数 = 0,
               多选题数 = c.multiple, 多选对数 = 0, 填空题数 = c.fillin, 填空对数 = 0,
               解答题数 = c.essay, 解答对数 = 0, 设置日 = p_now, 考试日 = TIMESTAMP '2010-01-01 00:00:00',
               有效日 = p_now + INTERVAL '20 days', 考毕否 = false, 百分分 = 0, 总题分 = c.points, 登录次数 = 0,
               考试分钟 = p_minutes, 已用分钟 = 0, 考类排名 = 990000
         WHERE k.考试人 = p_examinee AND k.考类 = p_category;
        结果 := c.total;
    EXCEPTION WHEN OTHERS THEN
        -- Everything of the block is undone: the previous set and statistics stand.
        结果 := CASE WHEN step = 2 THEN -3 ELSE -1 END;
    END;
END;
$$;
REVOKE ALL ON FUNCTION ShengCheng_KaoTi(TEXT, TEXT, TEXT, TEXT, TEXT, REAL, REAL, REAL, REAL, REAL, REAL, INTEGER,
    TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShengCheng_KaoTi(TEXT, TEXT, TEXT, TEXT, TEXT, REAL, REAL, REAL, REAL, REAL, REAL, INTEGER,
    TIMESTAMP) TO zol;

-- The scoring's view of an examinee's exam rows, in 顺序号 order, for the examinee
-- (verified by the exam password) or an exam administrator: whether each was answered
-- right (考试回答 equal to 正确答案, case-sensitive; a Null on either side is not right),
-- never the answers themselves. A refusal is an error.
CREATE OR REPLACE FUNCTION TongJi_KaoShi_Rows(p_caller TEXT, p_caller_pw TEXT, p_exam_pw TEXT, p_examinee TEXT,
    p_category TEXT)
RETURNS TABLE (主键 BIGINT, 发表号 TEXT, 性质 TEXT, 对否 BOOLEAN, 答题秒数 INTEGER, 得分数 REAL, 考试得分 REAL)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT vx_examinee_matches(p_category, p_examinee, p_exam_pw) AND NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RAISE EXCEPTION 'refused' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT t.主键, t.发表号, t.性质, COALESCE(t.考试回答 = t.正确答案, false), t.答题秒数, t.得分数, t.考试得分
      FROM 考题库 t WHERE t.考试人 = p_examinee AND t.考类 = p_category
     ORDER BY t.顺序号, t.主键;
END;
$$;
REVOKE ALL ON FUNCTION TongJi_KaoShi_Rows(TEXT, TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION TongJi_KaoShi_Rows(TEXT, TEXT, TEXT, TEXT, TEXT) TO zol;

-- The scoring's results in the examinee's 考生表 row, for the examinee (verified by the
-- exam password) or an exam administrator. 考毕否 and 已用分钟 are not touched.
-- 结果: rows written; -2 refused.
CREATE OR REPLACE FUNCTION TongJi_KaoShi_Save(p_caller TEXT, p_caller_pw TEXT, p_exam_pw TEXT, p_examinee TEXT,
    p_category TEXT, p_总题数 INTEGER, p_总对数 INTEGER, p_知识题数 INTEGER, p_知识对数 INTEGER,
    p_判断题数 INTEGER, p_判断对数 INTEGER, p_单选题数 INTEGER, p_单选对数 INTEGER, p_多选题数 INTEGER,
    p_多选对数 INTEGER, p_填空题数 INTEGER, p_填空对数 INTEGER, p_解答题数 INTEGER, p_解答对数 INTEGER,
    p_百分分 REAL, p_总题分 REAL, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_examinee_matches(p_category, p_examinee, p_exam_pw) AND NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RETURN;
    END IF;
    UPDATE 考生表 k SET 总题数 = p_总题数, 总对数 = p_总对数, 知识题数 = p_知识题数, 知识对数 = p_知识对数,
           判断题数 = p_判断题数, 判断对数 = p_判断对数, 单选题数 = p_单选题数, 单选对数 = p_单选对数,
           多选题数 = p_多选题数, 多选对数 = p_多选对数, 填空题数 = p_填空题数, 填空对数 = p_填空对数,
           解答题数 = p_解答题数, 解答对数 = p_解答对数, 百分分 = p_百分分, 总题分 = p_总题分
     WHERE k.考试人 = p_examinee AND k.考类 = p_category;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION TongJi_KaoShi_Save(TEXT, TEXT, TEXT, TEXT, TEXT, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER,
    INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, REAL, REAL) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION TongJi_KaoShi_Save(TEXT, TEXT, TEXT, TEXT, TEXT, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER,
    INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, INTEGER, REAL, REAL) TO zol;

-- The ranks of a category, for an exam administrator, in one statement: by 百分分
-- descending, then 已用分钟 ascending, then 主键, so ties come in a fixed order.
-- 结果: rows ranked; -2 refused.
CREATE OR REPLACE FUNCTION PaiMing_KaoLei(p_caller TEXT, p_caller_pw TEXT, p_category TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RETURN;
    END IF;
    UPDATE 考生表 k SET 考类排名 = r.rn
      FROM (SELECT s.主键 AS key,
                   row_number() OVER (ORDER BY s.百分分 DESC NULLS LAST, s.已用分钟 ASC NULLS FIRST, s.主键) AS rn
              FROM 考生表 s WHERE s.考类 = p_category) r
     WHERE k.主键 = r.key;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION PaiMing_KaoLei(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION PaiMing_KaoLei(TEXT, TEXT, TEXT) TO zol;

-- The scoring's view of a whole category, for an exam administrator: the rows of every
-- examinee who has a 考生表 row, by 考试人 and 顺序号, as TongJi_KaoShi_Rows gives them.
-- One call instead of one per examinee (each verification is a bcrypt comparison).
CREATE OR REPLACE FUNCTION TongJi_KaoLei_Rows(p_caller TEXT, p_caller_pw TEXT, p_category TEXT)
RETURNS TABLE (考试人 TEXT, 性质 TEXT, 对否 BOOLEAN, 得分数 REAL, 考试得分 REAL)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RAISE EXCEPTION 'refused' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT t.考试人, t.性质, COALESCE(t.考试回答 = t.正确答案, false), t.得分数, t.考试得分
      FROM 考题库 t
     WHERE t.考类 = p_category AND t.考试人 IN (SELECT k.考试人 FROM 考生表 k WHERE k.考类 = p_category)
     ORDER BY t.考试人, t.顺序号, t.主键;
END;
$$;
REVOKE ALL ON FUNCTION TongJi_KaoLei_Rows(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION TongJi_KaoLei_Rows(TEXT, TEXT, TEXT) TO zol;

-- The scoring's results of a whole category in one call, for an exam administrator:
-- p_stats is a JSON array of [考试人, 总题数, 总对数, 知识题数, 知识对数, 判断题数, 判断对数,
-- 单选题数, 单选对数, 多选题数, 多选对数, 填空题数, 填空对数, 解答题数, 解答对数, 百分分,
-- 总题分], as TongJi_KaoShi_Save takes them. 结果: rows written; -2 refused.
CREATE OR REPLACE FUNCTION TongJi_KaoLei_Save(p_caller TEXT, p_caller_pw TEXT, p_category TEXT, p_stats TEXT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RETURN;
    END IF;
    UPDATE 考生表 k SET 总题数 = (e.value ->> 1)::integer, 总对数 = (e.value ->> 2)::integer,
           知识题数 = (e.value ->> 3)::integer, 知识对数 = (e.value ->> 4)::integer,
           判断题数 = (e.value ->> 5)::integer, 判断对数 = (e.value ->> 6)::integer,
           单选题数 = (e.value ->> 7)::integer, 单选对数 = (e.value ->> 8)::integer,
           多选题数 = (e.value ->> 9)::integer, 多选对数 = (e.value ->> 10)::integer,
           填空题数 = (e.value ->> 11)::integer, 填空对数 = (e.value ->> 12)::integer,
           解答题数 = (e.value ->> 13)::integer, 解答对数 = (e.value ->> 14)::integer,
           百分分 = (e.value ->> 15)::real, 总题分 = (e.value ->> 16)::real
      FROM jsonb_array_elements(p_stats::jsonb) e
     WHERE k.考类 = p_category AND k.考试人 = e.value ->> 0;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION TongJi_KaoLei_Save(TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION TongJi_KaoLei_Save(TEXT, TEXT, TEXT, TEXT) TO zol;

-- The examinee's exam set for the exam screen, for the examinee (verified by the exam
-- password): the first p_count rows in 顺序号 order, each with its question from 总题库
-- (Null columns when the question is gone). A refusal is an error.
CREATE OR REPLACE FUNCTION KaoShi_KaoTi(p_exam_pw TEXT, p_examinee TEXT, p_category TEXT, p_count INTEGER)
RETURNS TABLE (主键 BIGINT, 考类 TEXT, 顺序号 INTEGER, 考试人 TEXT, 考试回答 TEXT, 考试得分 REAL,
    考试时间 TIMESTAMP(0), 标记人 TEXT, 附加 TEXT, 得分数 REAL, 发表号 TEXT, 用户号 TEXT, 表情号 INTEGER,
    信誉度 INTEGER, 位置 TEXT, 阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT, 试卷号 TEXT, 问题 TEXT,
    答题秒数 INTEGER, 选A TEXT, 选B TEXT, 选C TEXT, 选D TEXT, 选E TEXT, 图片 TEXT, 答案 TEXT, 解答 TEXT,
    图片2 TEXT, 虚拟金 INTEGER, 答对数 INTEGER, 答题数 INTEGER)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT vx_examinee_matches(p_category, p_examinee, p_exam_pw) THEN
        RAISE EXCEPTION 'refused' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT t.主键, t.考类, t.顺序号, t.考试人, t.考试回答, t.考试得分, t.考试时间, t.标记人, t.附加, t.得分数,
           q.发表号, q.用户号, q.表情号, q.信誉度, q.位置, q.阶段, q.类别, q.性质, q.难度, q.试卷号, q.问题,
           q.答题秒数, q.选A, q.选B, q.选C, q.选D, q.选E, q.图片, q.答案, q.解答, q.图片2, q.虚拟金, q.答对数,
           q.答题数
      FROM 考题库 t LEFT JOIN 总题库 q ON t.发表号 = q.发表号
     WHERE t.考试人 = p_examinee AND t.考类 = p_category
     ORDER BY t.顺序号, t.主键
     LIMIT GREATEST(COALESCE(p_count, 0), 0);
END;
$$;
REVOKE ALL ON FUNCTION KaoShi_KaoTi(TEXT, TEXT, TEXT, INTEGER) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoShi_KaoTi(TEXT, TEXT, TEXT, INTEGER) TO zol;

-- One answer of the exam screen, for the examinee (verified by the exam password): the
-- answer, its score and time, and the mark emptied, in the examinee's own row 主键 of
-- the category, only while the four columns still hold the values the screen read (a
-- row changed since, or of another examinee, is not written). 结果: 1 written; 0 not
-- written; -2 refused.
CREATE OR REPLACE FUNCTION HuiDa_KaoTi(p_exam_pw TEXT, p_examinee TEXT, p_category TEXT, p_key BIGINT,
    p_old_answer TEXT, p_old_marker TEXT, p_old_score REAL, p_old_time TIMESTAMP(0),
    p_answer TEXT, p_score REAL, p_time TIMESTAMP(0), OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_examinee_matches(p_category, p_examinee, p_exam_pw) THEN
        RETURN;
    END IF;
    UPDATE 考题库 t SET 考试回答 = p_answer, 标记人 = '', 考试得分 = p_score, 考试时间 = p_time
     WHERE t.主键 = p_key AND t.考试人 = p_examinee AND t.考类 = p_category
       AND t.考试回答 IS NOT DISTINCT FROM p_old_answer AND t.标记人 IS NOT DISTINCT FROM p_old_marker
       AND t.考试得分 IS NOT DISTINCT FROM p_old_score AND t.考试时间 IS NOT DISTINCT FROM p_old_time;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION HuiDa_KaoTi(TEXT, TEXT, TEXT, BIGINT, TEXT, TEXT, REAL, TIMESTAMP, TEXT, REAL, TIMESTAMP)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION HuiDa_KaoTi(TEXT, TEXT, TEXT, BIGINT, TEXT, TEXT, REAL, TIMESTAMP, TEXT, REAL, TIMESTAMP)
    TO zol;

-- The exam login, for the examinee: 结果 1 when p_exam_pw is the exam password of the
-- examinee's first row (by 主键) in the category, 0 when not. An empty password never
-- matches (passwords not yet handed out admit nobody). With p_login a match also records
-- the login in the examinee's rows: name, department, phone, 登录次数 + 1 and, at the
-- first login (登录次数 below 1), 考试日 = p_now; without it nothing is written.
CREATE OR REPLACE FUNCTION KaoSheng_DengLu(p_category TEXT, p_examinee TEXT, p_exam_pw TEXT, p_login BOOLEAN,
    p_姓名 TEXT, p_部门 TEXT, p_电话 TEXT, p_now TIMESTAMP, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := 0;
    IF COALESCE(p_exam_pw, '') = '' OR NOT vx_examinee_matches(p_category, p_examinee, p_exam_pw) THEN
        RETURN;
    END IF;
    IF p_login THEN
        UPDATE 考生表 k SET 姓名 = p_姓名, 部门 = p_部门, 电话 = p_电话,
               登录次数 = COALESCE(k.登录次数, 0) + 1,
               考试日 = CASE WHEN COALESCE(k.登录次数, 0) < 1 THEN p_now ELSE k.考试日 END
         WHERE k.考类 = p_category AND k.考试人 = p_examinee;
    END IF;
    结果 := 1;
END;
$$;
REVOKE ALL ON FUNCTION KaoSheng_DengLu(TEXT, TEXT, TEXT, BOOLEAN, TEXT, TEXT, TEXT, TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_DengLu(TEXT, TEXT, TEXT, BOOLEAN, TEXT, TEXT, TEXT, TIMESTAMP) TO zol;

-- The category grid's pending changes, for "Zol" or "Mek" at level 8 or above, in one
-- transaction: p_changes is a JSON object {"delete": [考类, ...], "update": [[original
-- 考类, row], ...], "insert": [row, ...]}, each row an object of 考类表 columns (an update
-- names only the columns edited; the others keep what the row holds now). Any refused
-- or failing change undoes them all and raises the server's error text. 结果: rows
-- changed.
CREATE OR REPLACE FUNCTION KaoLei_BaoCun(p_caller TEXT, p_caller_pw TEXT, p_changes TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    c JSONB := p_changes::jsonb;
    e JSONB;
    r 考类表;
    n INTEGER;
BEGIN
    IF NOT vx_is_maker(p_caller, p_caller_pw, ARRAY['Zol', 'Mek'], 8) THEN
        RAISE EXCEPTION '用户身份不允许执行此远程操作' USING ERRCODE = 'insufficient_privilege';
    END IF;
    结果 := 0;
    FOR e IN SELECT * FROM jsonb_array_elements(COALESCE(c -> 'delete', '[]'::jsonb)) LOOP
        DELETE FROM 考类表 t WHERE t.考类 = e #>> '{}';
        GET DIAGNOSTICS n = ROW_COUNT;
        结果 := 结果 + n;
    END LOOP;
    FOR e IN SELECT * FROM jsonb_array_elements(COALESCE(c -> 'update', '[]'::jsonb)) LOOP
        SELECT * INTO r FROM 考类表 t WHERE t.考类 = e ->> 0 FOR UPDATE;
        r := jsonb_populate_record(r, e -> 1);
        UPDATE 考类表 t SET 单位 = r.单位, 考类 = r.考类, 有效日 = r.有效日, 选择串 = r.选择串, 条件串 = r.条件串,
               排序串 = r.排序串, 设置日 = r.设置日, 现用否 = r.现用否, 说明 = r.说明, 总分钟数 = r.总分钟数,
               知识题分 = r.知识题分, 判断题分 = r.判断题分, 单选题分 = r.单选题分, 多选题分 = r.多选题分,
               多选半分 = r.多选半分, 填空题分 = r.填空题分, 解答题分 = r.解答题分, 总题数 = r.总题数,
               知识题数 = r.知识题数, 判断题数 = r.判断题数, 单选题数 = r.单选题数, 多选题数 = r.多选题数,
               填空题数 = r.填空题数, 解答题数 = r.解答题数
         WHERE t.考类 = e ->> 0;
        GET DIAGNOSTICS n = ROW_COUNT;
        IF n = 0 THEN
            RAISE EXCEPTION '考类[%]已被他人删除或改名，请关闭后重新打开本页。', e ->> 0;
        END IF;
        结果 := 结果 + n;
    END LOOP;
    FOR e IN SELECT * FROM jsonb_array_elements(COALESCE(c -> 'insert', '[]'::jsonb)) LOOP
        r := jsonb_populate_record(NULL::考类表, e);
        INSERT INTO 考类表 SELECT r.*;
        结果 := 结果 + 1;
    END LOOP;
END;
$$;
REVOKE ALL ON FUNCTION KaoLei_BaoCun(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoLei_BaoCun(TEXT, TEXT, TEXT) TO zol;

-- The roster's rows for an exam administrator, 密码 included (the invigilators hand it
-- out): p_view 'all' (by 考类, 考试人), 'category' (the category by 考试人) or 'ranking'
-- (the category by 考类排名, then 已用分钟).
CREATE OR REPLACE FUNCTION KaoSheng_DuQu(p_caller TEXT, p_caller_pw TEXT, p_view TEXT, p_category TEXT)
RETURNS TABLE (主键 BIGINT, 考类 TEXT, 考试人 TEXT, 密码 TEXT, 姓名 TEXT, 部门 TEXT, 电话 TEXT,
    设置日 TIMESTAMP(0), 考试日 TIMESTAMP(0), 有效日 TIMESTAMP(0), 考毕否 BOOLEAN, 百分分 REAL, 总题分 REAL,
    考试分钟 INTEGER, 已用分钟 INTEGER, 考类排名 INTEGER, 总题数 INTEGER, 总对数 INTEGER)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RAISE EXCEPTION '用户身份不允许执行此远程操作' USING ERRCODE = 'insufficient_privilege';
    END IF;
    RETURN QUERY
    SELECT k.主键, k.考类, k.考试人, k.密码, k.姓名, k.部门, k.电话, k.设置日, k.考试日, k.有效日, k.考毕否, k.百分分,
           k.总题分, k.考试分钟, k.已用分钟, k.考类排名, k.总题数, k.总对数
      FROM 考生表 k
     WHERE p_view = 'all' OR k.考类 = p_category
     ORDER BY CASE WHEN p_view = 'all' THEN k.考类 END,
              CASE WHEN p_view = 'ranking' THEN k.考类排名 END,
              CASE WHEN p_view = 'ranking' THEN k.已用分钟 END,
              k.考试人, k.主键;
END;
$$;
REVOKE ALL ON FUNCTION KaoSheng_DuQu(TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_DuQu(TEXT, TEXT, TEXT, TEXT) TO zol;

-- A new examinee of a category, for an exam administrator, unless the examinee is there
-- already: 考试分钟 90, 考类排名 990000, 总题数 70, 考试日 2000-01-01, valid for 20 days
-- from p_now, no password yet. 结果: the rows found before (0: added; 1: there already;
-- 2: duplicates); -2 refused.
CREATE OR REPLACE FUNCTION KaoSheng_TianJia(p_caller TEXT, p_caller_pw TEXT, p_category TEXT, p_examinee TEXT,
    p_now TIMESTAMP, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RETURN;
    END IF;
    -- Two administrators adding the same examinee at once add one row.
    PERFORM pg_advisory_xact_lock(hashtext('考生表|' || p_category || '|' || p_examinee));
    SELECT LEAST(count(*), 2) INTO 结果 FROM 考生表 k WHERE k.考类 = p_category AND k.考试人 = p_examinee;
    IF 结果 = 0 THEN
        INSERT INTO 考生表 (考类, 考试人, 密码, 姓名, 部门, 电话, 设置日, 考试日, 有效日, 考毕否, 百分分, 总题分, 登录次数,
                            考试分钟, 已用分钟, 考类排名, 总题数, 总对数)
        VALUES (p_category, p_examinee, '', '', '', '', p_now, '2000-01-01', p_now + interval '20 days', false, 0, 0, 0,
                90, 0, 990000, 70, 0);
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION KaoSheng_TianJia(TEXT, TEXT, TEXT, TEXT, TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_TianJia(TEXT, TEXT, TEXT, TEXT, TIMESTAMP) TO zol;

-- Every question set of a category deleted and its examinees reset, in one transaction,
-- for an exam administrator: dates 2010-01-01, results, counts and minutes 0, 考类排名
-- 990000; 考类, 考试人, 密码, 姓名, 部门, 电话 and 总题数 stay. 结果: sets' rows deleted;
-- -2 refused.
CREATE OR REPLACE FUNCTION KaoLei_ShanChuKaoTi(p_caller TEXT, p_caller_pw TEXT, p_category TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
BEGIN
    结果 := -2;
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RETURN;
    END IF;
    DELETE FROM 考题库 t WHERE t.考类 = p_category;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
    UPDATE 考生表 k SET 设置日 = '2010-01-01', 考试日 = '2010-01-01', 有效日 = '2010-01-01', 考毕否 = false,
           百分分 = 0, 总题分 = 0, 登录次数 = 0, 考试分钟 = 0, 已用分钟 = 0, 考类排名 = 990000, 总对数 = 0,
           知识题数 = 0, 知识对数 = 0, 判断题数 = 0, 判断对数 = 0, 单选题数 = 0, 单选对数 = 0, 多选题数 = 0, 多选对数 = 0,
           填空题数 = 0, 填空对数 = 0, 解答题数 = 0, 解答对数 = 0
     WHERE k.考类 = p_category;
END;
$$;
REVOKE ALL ON FUNCTION KaoLei_ShanChuKaoTi(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoLei_ShanChuKaoTi(TEXT, TEXT, TEXT) TO zol;

-- The roster grid's pending changes, for an exam administrator, in one transaction:
-- p_changes is {"delete": [主键, ...], "update": [[主键, row], ...]}, each row an object of
-- the roster's columns but 主键 that were edited (the others keep what the row holds now,
-- such as the minutes an examinee's exam wrote meanwhile; no insert: examinees are added
-- one by one above). Any failing change undoes them all and raises the server's text.
-- 结果: rows changed.
CREATE OR REPLACE FUNCTION KaoSheng_BaoCun(p_caller TEXT, p_caller_pw TEXT, p_changes TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    c JSONB := p_changes::jsonb;
    e JSONB;
    r 考生表;
    n INTEGER;
BEGIN
    IF NOT vx_exam_admin(p_caller, p_caller_pw) THEN
        RAISE EXCEPTION '用户身份不允许执行此远程操作' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF jsonb_array_length(COALESCE(c -> 'insert', '[]'::jsonb)) > 0 THEN
        RAISE EXCEPTION '请用【添加新考生】添加考生。';
    END IF;
    结果 := 0;
    FOR e IN SELECT * FROM jsonb_array_elements(COALESCE(c -> 'delete', '[]'::jsonb)) LOOP
        DELETE FROM 考生表 k WHERE k.主键 = (e #>> '{}')::bigint;
        GET DIAGNOSTICS n = ROW_COUNT;
        结果 := 结果 + n;
    END LOOP;
    FOR e IN SELECT * FROM jsonb_array_elements(COALESCE(c -> 'update', '[]'::jsonb)) LOOP
        SELECT * INTO r FROM 考生表 k WHERE k.主键 = (e ->> 0)::bigint FOR UPDATE;
        r := jsonb_populate_record(r, e -> 1);
        UPDATE 考生表 k SET 考类 = r.考类, 考试人 = r.考试人, 密码 = r.密码, 姓名 = r.姓名, 部门 = r.部门, 电话 = r.电话,
               设置日 = r.设置日, 考试日 = r.考试日, 有效日 = r.有效日, 考毕否 = r.考毕否, 百分分 = r.百分分,
               总题分 = r.总题分, 考试分钟 = r.考试分钟, 已用分钟 = r.已用分钟, 考类排名 = r.考类排名, 总题数 = r.总题数,
               总对数 = r.总对数
         WHERE k.主键 = (e ->> 0)::bigint;
        GET DIAGNOSTICS n = ROW_COUNT;
        IF n = 0 THEN
            RAISE EXCEPTION '考生记录[%]已被他人删除，请刷新后再修改。', e ->> 0;
        END IF;
        结果 := 结果 + n;
    END LOOP;
END;
$$;
REVOKE ALL ON FUNCTION KaoSheng_BaoCun(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_BaoCun(TEXT, TEXT, TEXT) TO zol;

-- ---------------------------------------------------------------- paper review

-- The reviewers' actions on one server paper, each in one transaction. The caller is
-- verified and the right taken from the caller's own server row: audit and reverse
-- audit from level 7, a paper's level from 8 (capped at the caller's level), the price
-- and the delete at 9. A refusal changes nothing. A paper that is not there changes
-- nothing and is no failure (the statements find no row).

-- Audit: the paper and every question of it to level 7, reviewed on p_day by the caller,
-- the paper's counts recounted. 结果: the paper's number of questions; -1 refused.
CREATE OR REPLACE FUNCTION ShenHe_ShiJuan(p_caller TEXT, p_caller_pw TEXT, p_paper TEXT, p_day TIMESTAMP,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(p_caller, p_caller_pw);
BEGIN
    结果 := -1;
    IF lvl IS NULL OR lvl < 7 OR p_paper IS NULL THEN
        RETURN;
    END IF;
    UPDATE 总题库 q SET 信誉度 = 7, 审核日期 = p_day, 审核员 = p_caller WHERE q.试卷号 = p_paper;
    UPDATE 试卷库 s SET 未审题数 = 0, 信誉度 = 7, 审核日期 = p_day, 审核员 = p_caller WHERE s.编号 = p_paper;
    结果 := (SELECT t.结果 FROM TongJi_ShiJuan(p_paper) t);
END;
$$;
REVOKE ALL ON FUNCTION ShenHe_ShiJuan(TEXT, TEXT, TEXT, TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShenHe_ShiJuan(TEXT, TEXT, TEXT, TIMESTAMP) TO zol;

-- Reverse audit: the paper alone to level 4, reviewed on p_day by the caller; its
-- questions stay. 结果: 1 done, 0 refused.
CREATE OR REPLACE FUNCTION FanXiang_ShenHe(p_caller TEXT, p_caller_pw TEXT, p_paper TEXT, p_day TIMESTAMP,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(p_caller, p_caller_pw);
BEGIN
    结果 := 0;
    IF lvl IS NULL OR lvl < 7 OR p_paper IS NULL THEN
        RETURN;
    END IF;
    UPDATE 试卷库 s SET 未审题数 = 0, 信誉度 = 4, 审核日期 = p_day, 审核员 = p_caller WHERE s.编号 = p_paper;
    结果 := 1;
END;
$$;
REVOKE ALL ON FUNCTION FanXiang_ShenHe(TEXT, TEXT, TEXT, TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION FanXiang_ShenHe(TEXT, TEXT, TEXT, TIMESTAMP) TO zol;

-- A paper's level: p_level taken into 0..9 and lowered to the caller's own level, for
-- the paper and every question of it, with p_when and the caller as the review. 结果:
-- the level written; -1 refused.
CREATE OR REPLACE FUNCTION SheZhi_XinYuDu(p_caller TEXT, p_caller_pw TEXT, p_paper TEXT, p_level INTEGER,
    p_when TIMESTAMP, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(p_caller, p_caller_pw);
    v INTEGER;
BEGIN
    结果 := -1;
    IF lvl IS NULL OR lvl < 8 OR p_paper IS NULL OR p_level IS NULL THEN
        RETURN;
    END IF;
    v := LEAST(GREATEST(p_level, 0), 9, lvl);
    UPDATE 试卷库 s SET 信誉度 = v, 审核日期 = p_when, 审核员 = p_caller WHERE s.编号 = p_paper;
    UPDATE 总题库 q SET 信誉度 = v, 审核日期 = p_when, 审核员 = p_caller WHERE q.试卷号 = p_paper;
    结果 := v;
END;
$$;
REVOKE ALL ON FUNCTION SheZhi_XinYuDu(TEXT, TEXT, TEXT, INTEGER, TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION SheZhi_XinYuDu(TEXT, TEXT, TEXT, INTEGER, TIMESTAMP) TO zol;

-- A paper's price: p_price taken into 0..9; the paper also gets level 9 and no
-- unreviewed questions. 结果: the price written; -1 refused.
CREATE OR REPLACE FUNCTION SheZhi_XuNiJin(p_caller TEXT, p_caller_pw TEXT, p_paper TEXT, p_price INTEGER,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(p_caller, p_caller_pw);
    p INTEGER;
BEGIN
    结果 := -1;
    IF lvl IS NULL OR lvl < 9 OR p_paper IS NULL OR p_price IS NULL THEN
        RETURN;
    END IF;
    p := LEAST(GREATEST(p_price, 0), 9);
    UPDATE 试卷库 s SET 未审题数 = 0, 信誉度 = 9, 虚拟金 = p WHERE s.编号 = p_paper;
    结果 := p;
END;
$$;
REVOKE ALL ON FUNCTION SheZhi_XuNiJin(TEXT, TEXT, TEXT, INTEGER) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION SheZhi_XuNiJin(TEXT, TEXT, TEXT, INTEGER) TO zol;

-- The delete of a paper and its questions. 结果: 1 done, 0 refused.
CREATE OR REPLACE FUNCTION ShanChu_ShiJuan(p_caller TEXT, p_caller_pw TEXT, p_paper TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    lvl INTEGER := vx_caller_level(p_caller, p_caller_pw);
BEGIN
    结果 := 0;
    IF lvl IS NULL OR lvl < 9 OR p_paper IS NULL THEN
        RETURN;
    END IF;
    DELETE FROM 总题库 q WHERE q.试卷号 = p_paper;
    DELETE FROM 试卷库 s WHERE s.编号 = p_paper;
    结果 := 1;
END;
$$;
REVOKE ALL ON FUNCTION ShanChu_ShiJuan(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShanChu_ShiJuan(TEXT, TEXT, TEXT) TO zol;
