-- Server functions of paper exchange: upload, download and the reviewers' actions.
-- Loaded by server/pgserver.sh as the owner role vx_owner, after common.sql (see there
-- for the rule every client function follows).


-- The upload of one paper row: the caller's session, then the row as a JSON object keyed
-- by the server's column names (db::serverName on the client), of which the server reads
-- 编号, 名称, 用户号, 父关联, 位置, 阶段, 类别, 性质, 难度, 备注, 位关联, 总题数, 修改否, 信誉度, 虚拟金
-- and 上传数 (a missing key is Null; other keys are ignored). 结果: 3 the row was created, 2
-- it was updated, 0 the paper has 20 questions or fewer (sent count), 4 a text is longer
-- than its column takes (vx_texts_fit; nothing written), 1 refused. Refused: a session
-- that is not live; a row that does not read (not an object, a number that is none); a
-- server row of level 8 or more for any caller but 'Mek'; and below level 8 a server
-- row of another owner (exact), a sent owner that is not the caller (upper-cased) or a
-- new paper beyond the caller's quota of level x 10 server papers (new papers of one
-- account are decided one after another, in the account's upload turn, vx_upload_turn;
-- so a new paper in a transaction that reads one snapshot, which would not see the
-- others, is refused). A new paper's owner
-- is the caller; an existing one keeps its owner. Levels and prices are taken into
-- 0..9, the sent 上传数 into 0..2147483647. Below level 8 no level is raised and no
-- price set: a new paper gets at most level 6 and price 0, an existing one at most its
-- server level and price; from level 8 a level up to the caller's own, and a price on
-- another owner's paper only at level 9. The checks take no lock (the row is locked
-- only after them, and checked again). The server keeps its own counters: a new row's
-- nine question counts are recounted from the questions it holds (an updated row's
-- questions are not touched here), the download count and the dates are never the
-- client's. The upload of the questions follows in the same transaction
-- (ShangChuan_ShiTiPi), so that a paper row and its questions are committed together
-- or not at all.
CREATE OR REPLACE FUNCTION ShangChuan_ShiJuan(p_session TEXT, p_row TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    My用户号 TEXT := c.用户号;
    lvl INTEGER := c.信誉度;
    sent JSONB;
    x RECORD;
    old 试卷库%ROWTYPE;
    found_row BOOLEAN;
    owner TEXT;
    level_v INTEGER;
    price_v INTEGER;
    uploads INTEGER;
    owned INTEGER;
    now_ts TIMESTAMP := LOCALTIMESTAMP(0);
BEGIN
    结果 := 1;
    IF lvl IS NULL OR p_row IS NULL THEN
        RETURN;
    END IF;
    BEGIN
        sent := p_row::jsonb;
        SELECT * INTO x FROM jsonb_to_record(sent) AS r(编号 TEXT, 名称 TEXT, 用户号 TEXT, 父关联 TEXT, 位置 TEXT,
            阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT, 备注 TEXT, 位关联 TEXT, 总题数 NUMERIC, 修改否 BOOLEAN,
            信誉度 NUMERIC, 虚拟金 NUMERIC, 上传数 NUMERIC);
        level_v := vx_bounded(COALESCE(x.信誉度, 0)::DOUBLE PRECISION, 0, 9);
        price_v := vx_bounded(COALESCE(x.虚拟金, 0)::DOUBLE PRECISION, 0, 9);
        uploads := vx_bounded(COALESCE(x.上传数, 0)::DOUBLE PRECISION, 0, 2147483647); -- the column's range
    EXCEPTION WHEN data_exception OR invalid_text_representation OR invalid_parameter_value OR datatype_mismatch
                   OR wrong_object_type OR program_limit_exceeded THEN
        RETURN;
    END;
    IF x.编号 IS NULL THEN
        RETURN;
    END IF;
    IF NOT vx_texts_fit('试卷库', sent) THEN
        结果 := 4;
        RETURN;
    END IF;
    -- The checks run on the row as committed, without a lock, so a refused caller holds
    -- nothing; then again on the row locked, as it may have changed meanwhile.
    FOR pass IN 1..2 LOOP
        IF pass = 1 THEN
            SELECT * INTO old FROM 试卷库 p WHERE p.编号 = x.编号;
        ELSE
            SELECT * INTO old FROM 试卷库 p WHERE p.编号 = x.编号 FOR UPDATE;
        END IF;
        found_row := FOUND;
        IF found_row AND COALESCE(old.信誉度, 0) >= 8 AND My用户号 <> 'Mek' THEN
            RETURN;
        END IF;
        IF lvl < 8 THEN
            IF found_row AND old.用户号 IS DISTINCT FROM My用户号 THEN
                RETURN;
            END IF;
            IF upper(COALESCE(x.用户号, '')) <> upper(My用户号) THEN
                RETURN;
            END IF;
            IF NOT found_row THEN
                IF pass = 2 THEN
                    -- One upload of a new paper at a time per caller, so the quota holds:
                    -- the account's upload turn, seen from a statement that sees what the
                    -- turn's last holder committed (read committed).
                    IF current_setting('transaction_isolation') <> 'read committed' THEN
                        RETURN;
                    END IF;
                    PERFORM vx_upload_turn(My用户号);
                END IF;
                SELECT count(*) INTO owned FROM 试卷库 p WHERE p.用户号 = My用户号;
                IF owned >= lvl * 10 THEN
                    RETURN;
                END IF;
            END IF;
        END IF;
    END LOOP;
    IF lvl < 8 THEN
        IF found_row THEN
            level_v := LEAST(level_v, COALESCE(old.信誉度, 0));
            price_v := LEAST(price_v, COALESCE(old.虚拟金, 0));
        ELSE
            level_v := LEAST(level_v, 6);
            price_v := 0;
        END IF;
    ELSE
        -- A reviewer's rights (vx_paper_allows): a level up to the caller's own, and a
        -- price on another owner's paper only at level 9.
        level_v := LEAST(level_v, lvl);
        IF lvl < 9 AND found_row AND old.用户号 IS DISTINCT FROM My用户号 THEN
            price_v := COALESCE(old.虚拟金, 0);
        END IF;
    END IF;
    IF COALESCE(x.总题数, 0) <= 20 THEN
        结果 := 0;
        RETURN;
    END IF;
    owner := CASE WHEN found_row THEN old.用户号 ELSE My用户号 END;
    level_v := LEAST(GREATEST(COALESCE(level_v, 0), 0), 9);
    price_v := LEAST(GREATEST(COALESCE(price_v, 0), 0), 9);
    IF found_row THEN
        UPDATE 试卷库 p SET 名称 = x.名称, 父关联 = x.父关联, 位置 = x.位置, 阶段 = x.阶段,
               类别 = x.类别, 性质 = x.性质, 难度 = x.难度, 备注 = x.备注, 位关联 = x.位关联,
               修改否 = CASE WHEN x.修改否 THEN 1 ELSE 0 END,
               信誉度 = level_v, 虚拟金 = price_v, 上传数 = uploads, 修改日期 = now_ts
         WHERE p.编号 = x.编号;
        结果 := 2;
    ELSE
        INSERT INTO 试卷库 (排序, 编号, 名称, 用户号, 父关联, 位置, 阶段, 类别, 性质, 难度, 备注, 位关联,
                            修改否, 信誉度, 虚拟金, 上传数, 下载数, 新建日期, 修改日期)
        VALUES (0, x.编号, x.名称, owner, x.父关联, x.位置, x.阶段, x.类别, x.性质, x.难度, x.备注, x.位关联,
                CASE WHEN x.修改否 THEN 1 ELSE 0 END, level_v, price_v, uploads, 0,
                now_ts, now_ts);
        结果 := 3;
        -- A new row's counts come from whatever questions the server holds for it; an
        -- updated row's questions are untouched here, so its counts stand.
        PERFORM vx_recount_paper(x.编号);
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION ShangChuan_ShiJuan(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShangChuan_ShiJuan(TEXT, TEXT) TO zol;

-- The copy of one question at a time is replaced by the batch copy below.

-- The copy of a batch of question rows of paper p_试卷号 into the server's 总题库 (the
-- caller's session first). p_rows is a JSON array of objects keyed by the table's
-- column names as the server spells them (ASCII folded to lower case: 问txt, 选a, see
-- docs/ARCHITECTURE.md), times as text; it is read only once the caller may write the
-- paper. The pictures come apart, in the rows' order, as binary values: p_位图 and
-- p_位图2 hold one element per row (a Null element for none; a picture in the JSON is
-- ignored). 结果 has one value per row in order: 1 a new row (上传数 1), 0 an existing
-- row of this paper replaced (上传数 + 1, a Null stays Null), -3 the question ID is
-- another paper's (nothing written for it); Null when refused, when the rows cannot be
-- read (malformed or too deeply nested JSON, a value that does not fit its column) or
-- when the picture arrays do not match the rows (nothing written). The caller may write
-- the paper as vx_may_write_paper says. The server keeps its own values: a row's owner
-- is the caller and its paper p_试卷号; its download and answer counters are the
-- server's (0 for a new row); its level is taken into 0..9, a level below 4 stored 4
-- higher and from a caller below level 8 none above 7; 答题秒数 is taken into 0..86400
-- (a day), 修改数 into 0 and up, 得分数 into 0..1000 (a Null stays Null). The caller's
-- questions on the server may not grow past the upload quota of the caller's level
-- (vx_upload_quota, counted by vx_account_question_bytes): a batch that would is refused
-- whole with 限额 the quota in MB (Null otherwise). Where a quota applies, the batches of
-- one account take turns (a lock per account held to the end of the transaction, so
-- that parallel uploads see each other) and a batch in a transaction that reads one
-- snapshot (repeatable read, serializable) is refused. The account is counted whole at
-- the first batch of a transaction; each later batch moves that count by its own rows
-- (their bytes after it less their bytes before), so that it costs what the batch
-- holds, not what the account holds (vx_upload_tally; counted whole again after any
-- other write of the questions or papers in the transaction). The paper's counts are
-- recounted from its questions after each batch.
-- The upload window sends a paper's row, the removal of its old questions and every
-- batch in one transaction.
-- Its statements run on generic plans: a custom plan would copy the batch's pictures (a few
-- MB) and rows into each statement's plan as constants, which cost more than the copy itself.
CREATE OR REPLACE FUNCTION ShangChuan_ShiTiPi(p_session TEXT, p_试卷号 TEXT, p_rows TEXT,
    p_位图 BYTEA[], p_位图2 BYTEA[], OUT 结果 INTEGER[], OUT 限额 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '60s' SET plan_cache_mode = force_generic_plan AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    caller TEXT := c.用户号;
    lvl INTEGER := c.信誉度;
    rows 总题库[];
    ids TEXT[];
    n INTEGER;
    quota BIGINT;
    outcome INTEGER[] := '{}';
    tally vx_upload_tally%ROWTYPE;
    recount BOOLEAN;
    replaced BIGINT;
    held BIGINT;
BEGIN
    结果 := NULL;
    限额 := NULL;
    IF p_rows IS NULL OR lvl IS NULL THEN
        RETURN;
    END IF;
    quota := vx_upload_quota(lvl);
    IF quota IS NOT NULL THEN
        -- The batches of one account take turns until their transactions end, and each
        -- is checked on what the earlier ones committed: that needs a statement to see
        -- the rows committed since its transaction began (read committed). The turn is
        -- taken before the paper is (vx_may_write_paper, then the recount's update), so
        -- that two batches of one paper never hold it against each other; it is a lock of
        -- the caller's own account alone (vx_upload_turn), and not its row, so logins,
        -- downloads and the profile of the account do not wait for an upload.
        IF current_setting('transaction_isolation') <> 'read committed' THEN
            RETURN;
        END IF;
        PERFORM vx_upload_turn(caller);
    END IF;
    IF NOT vx_may_write_paper(caller, lvl, p_试卷号) THEN
        RETURN;
    END IF;
    BEGIN
        SELECT COALESCE(array_agg(x), '{}') INTO rows FROM json_populate_recordset(NULL::总题库, p_rows::json) x;
    EXCEPTION WHEN data_exception OR invalid_text_representation OR invalid_parameter_value OR datatype_mismatch
                   OR wrong_object_type OR program_limit_exceeded THEN
        RETURN; -- program_limit_exceeded: JSON nested past the server's stack
    END;
    n := COALESCE(array_length(rows, 1), 0);
    IF NOT (vx_one_per_row(p_位图, n) AND vx_one_per_row(p_位图2, n)) THEN
        RETURN;
    END IF;
    IF EXISTS (SELECT 1 FROM unnest(rows) x WHERE x.发表号 IS NULL OR x.发表号 = '') THEN
        RETURN; -- checked before any row is written, so that a refusal writes nothing
    END IF;
    ids := ARRAY(SELECT x.发表号 FROM unnest(rows) x);
    BEGIN -- a batch past the quota is undone here
        -- Set-based: the rows' existing server rows locked, the outcome of each from what
        -- was there, then one update of the paper's own rows and one insert of the new.
        PERFORM 1 FROM 总题库 q WHERE q.发表号 = ANY (ids) ORDER BY q.发表号 FOR UPDATE;
        IF quota IS NOT NULL THEN
            -- The count an earlier batch of this transaction left holds while nothing else
            -- wrote the questions or papers since (a reservation stub, a removal, a
            -- review); the batch then takes out what its rows held before it.
            SELECT * INTO tally FROM vx_upload_tally t WHERE t.用户号 = caller AND t.xact = pg_current_xact_id();
            recount := NOT FOUND OR tally.writes IS NULL OR tally.writes IS DISTINCT FROM vx_question_writes();
            IF NOT recount THEN
                replaced := vx_account_question_bytes(caller, ids);
            END IF;
        END IF;
        outcome := ARRAY(SELECT CASE WHEN q.发表号 IS NULL THEN 1 WHEN q.试卷号 IS DISTINCT FROM p_试卷号 THEN -3 ELSE 0 END
                           FROM unnest(rows) WITH ORDINALITY AS x LEFT JOIN 总题库 q ON q.发表号 = x.发表号
                          ORDER BY x.ordinality);
        UPDATE 总题库 q SET 上传数 = vx_bounded(q.上传数, 0, 2147483646) + 1, 用户号 = caller, 表情号 = x.表情号,
               信誉度 = vx_question_level(x.信誉度, lvl), 发表日期 = x.发表日期, 修改日期 = x.修改日期, 位置 = x.位置,
               阶段 = x.阶段, 类别 = x.类别, 性质 = x.性质, 难度 = x.难度, 排序 = x.排序, 近关联 = x.近关联, 问题 = x.问题,
               问TXT = x.问TXT, 图片 = x.图片, 位图 = p_位图[x.ordinality], 选A = x.选A, 选B = x.选B, 选C = x.选C,
               选D = x.选D, 选E = x.选E, 答案 = x.答案, 图片2 = x.图片2, 位图2 = p_位图2[x.ordinality], 解答 = x.解答,
               答题秒数 = vx_bounded(x.答题秒数, 0, 86400), 修改数 = vx_bounded(x.修改数, 0, 2147483647),
               得分数 = vx_bounded(x.得分数, 0, 1000)
          FROM unnest(rows) WITH ORDINALITY AS x
         WHERE q.发表号 = x.发表号 AND q.试卷号 = p_试卷号;
        INSERT INTO 总题库 (发表号, 上传数, 用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质,
                            难度, 试卷号, 排序, 近关联, 问题, 问TXT, 图片, 位图, 选A, 选B, 选C, 选D, 选E, 答案,
                            图片2, 位图2, 解答, 下载数, 答题秒数, 修改数, 得分数)
        SELECT x.发表号, 1, caller, x.表情号, vx_question_level(x.信誉度, lvl), x.发表日期, x.修改日期, x.位置, x.阶段,
               x.类别, x.性质, x.难度, p_试卷号, x.排序, x.近关联, x.问题, x.问TXT, x.图片, p_位图[x.ordinality], x.选A,
               x.选B, x.选C, x.选D, x.选E, x.答案, x.图片2, p_位图2[x.ordinality], x.解答, 0,
               vx_bounded(x.答题秒数, 0, 86400), vx_bounded(x.修改数, 0, 2147483647), vx_bounded(x.得分数, 0, 1000)
          FROM unnest(rows) WITH ORDINALITY AS x
         WHERE NOT EXISTS (SELECT 1 FROM 总题库 q WHERE q.发表号 = x.发表号);
        PERFORM vx_recount_paper(p_试卷号);
        IF quota IS NOT NULL THEN
            held := CASE WHEN recount THEN vx_account_question_bytes(caller)
                         ELSE tally.bytes - replaced + vx_account_question_bytes(caller, ids) END;
            IF held IS NULL OR held > quota THEN
                RAISE EXCEPTION 'upload quota' USING ERRCODE = 'VXQ01';
            END IF;
            INSERT INTO vx_upload_tally AS t (用户号, xact, bytes, writes)
            VALUES (caller, pg_current_xact_id(), held, vx_question_writes())
            ON CONFLICT (用户号) DO UPDATE SET xact = EXCLUDED.xact, bytes = EXCLUDED.bytes, writes = EXCLUDED.writes;
        END IF;
    EXCEPTION
        WHEN SQLSTATE 'VXQ01' THEN
            限额 := (quota / 1048576)::INTEGER;
            RETURN;
        WHEN unique_violation THEN
            RETURN; -- one question ID twice in a batch
    END;
    结果 := outcome;
END;
$$;
REVOKE ALL ON FUNCTION ShangChuan_ShiTiPi(TEXT, TEXT, TEXT, BYTEA[], BYTEA[]) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShangChuan_ShiTiPi(TEXT, TEXT, TEXT, BYTEA[], BYTEA[]) TO zol;

-- True when blobs holds exactly one element per row of a batch of n rows (one
-- dimension, counted from 1); no rows take an empty or Null array.
CREATE OR REPLACE FUNCTION vx_one_per_row(blobs BYTEA[], n INTEGER) RETURNS BOOLEAN
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT CASE WHEN n = 0 THEN COALESCE(cardinality(blobs), 0) = 0
                ELSE COALESCE(array_ndims(blobs) = 1 AND array_lower(blobs, 1) = 1 AND array_length(blobs, 1) = n, false) END;
$$;

-- A question's level as the server stores it: taken into 0..9 (a Null is 0), below 4
-- raised by 4, from a caller below level 8 at most 7. This helper and vx_bounded name no
-- table or function a search path could redirect; without a SET clause the planner
-- inlines them into the batch's statements instead of calling them per row.
CREATE OR REPLACE FUNCTION vx_question_level(v INTEGER, caller_level INTEGER) RETURNS INTEGER
LANGUAGE sql IMMUTABLE AS $$
    SELECT LEAST(CASE WHEN l < 4 THEN l + 4 ELSE l END, CASE WHEN caller_level < 8 THEN 7 ELSE 9 END)
      FROM (SELECT LEAST(GREATEST(COALESCE(v, 0), 0), 9) AS l) t;
$$;

-- v taken into lo..hi; a Null stays Null (a NaN is lo).
CREATE OR REPLACE FUNCTION vx_bounded(v INTEGER, lo INTEGER, hi INTEGER) RETURNS INTEGER
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v IS NULL THEN NULL ELSE LEAST(GREATEST(v, lo), hi) END;
$$;
CREATE OR REPLACE FUNCTION vx_bounded(v DOUBLE PRECISION, lo DOUBLE PRECISION, hi DOUBLE PRECISION)
RETURNS DOUBLE PRECISION
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE WHEN v IS NULL THEN NULL WHEN v = 'NaN'::DOUBLE PRECISION THEN lo ELSE LEAST(GREATEST(v, lo), hi) END;
$$;

-- The upload quota of an account of level lvl in bytes, from vx_server_settings
-- (upload_quota_mb: element 1 for level 0, ...; a level past the list takes the last;
-- a Null element: no quota); Null for no quota.
CREATE OR REPLACE FUNCTION vx_upload_quota(lvl INTEGER) RETURNS BIGINT
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT s.upload_quota_mb[LEAST(GREATEST(lvl, 0) + 1, cardinality(s.upload_quota_mb))]::BIGINT * 1048576
      FROM vx_server_settings s WHERE s.only_row;
$$;

-- The bytes each server question takes in the upload quota, every column counted: each
-- text and picture at its size before compression (read from the values' headers, so
-- that no picture is fetched) and 128 bytes a row for the row itself with its numbers
-- and dates. Owner only.
CREATE OR REPLACE VIEW vx_question_bytes AS
    SELECT q.发表号, q.试卷号, q.用户号,
           (128 + COALESCE(octet_length(q.用户号), 0) + COALESCE(octet_length(q.位置), 0)
                + COALESCE(octet_length(q.阶段), 0) + COALESCE(octet_length(q.类别), 0)
                + COALESCE(octet_length(q.性质), 0) + COALESCE(octet_length(q.难度), 0)
                + COALESCE(octet_length(q.发表号), 0) + COALESCE(octet_length(q.试卷号), 0)
                + COALESCE(octet_length(q.近关联), 0) + COALESCE(octet_length(q.问题), 0)
                + COALESCE(octet_length(q.问TXT), 0) + COALESCE(octet_length(q.图片), 0)
                + COALESCE(octet_length(q.位图), 0) + COALESCE(octet_length(q.选A), 0)
                + COALESCE(octet_length(q.选B), 0) + COALESCE(octet_length(q.选C), 0)
                + COALESCE(octet_length(q.选D), 0) + COALESCE(octet_length(q.选E), 0)
                + COALESCE(octet_length(q.答案), 0) + COALESCE(octet_length(q.图片2), 0)
                + COALESCE(octet_length(q.位图2), 0) + COALESCE(octet_length(q.解答), 0)
                + COALESCE(octet_length(q.报错人), 0) + COALESCE(octet_length(q.报错信息), 0)
                + COALESCE(octet_length(q.审核员), 0) + COALESCE(octet_length(q.评金员), 0))::BIGINT AS bytes
      FROM 总题库 q;

-- Each server question with the account whose quota it counts in: its owner's, or for a
-- reservation stub (no owner yet) the owner of its paper. A filter on account or 发表号
-- reaches the indexes (总题库_用户号, 总题库_预留, the key). Owner only.
CREATE OR REPLACE VIEW vx_account_questions AS
    SELECT b.用户号 AS account, b.发表号, b.bytes FROM vx_question_bytes b WHERE b.用户号 IS NOT NULL
    UNION ALL
    SELECT p.用户号, b.发表号, b.bytes FROM vx_question_bytes b JOIN 试卷库 p ON p.编号 = b.试卷号 WHERE b.用户号 IS NULL;

-- The upload turn of account p_user: a transaction-level advisory lock of the account,
-- held to the end of the calling transaction, so that what one account uploads on
-- several connections (new papers against its paper quota, question batches and
-- reservations against its upload quota) is decided one after another, each seeing what
-- the others committed. A lock of the account alone, never its 用户表 row, which the
-- account's logins, purchases, profile and password change take. A second upload of the
-- account waits for it under the calling function's lock_timeout (lock_not_available,
-- 55P03, which the program names).
CREATE OR REPLACE FUNCTION vx_upload_turn(p_user TEXT) RETURNS VOID
LANGUAGE sql SET search_path = public, pg_temp AS $$
    SELECT pg_advisory_xact_lock(vx_lock_key('upload quota', p_user));
$$;

-- The bytes account p_user holds in the server's questions: its questions and the
-- reservation stubs of its papers (vx_account_questions).
CREATE OR REPLACE FUNCTION vx_account_question_bytes(p_user TEXT) RETURNS BIGINT
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE(sum(a.bytes), 0)::BIGINT FROM vx_account_questions a WHERE a.account = p_user;
$$;

-- The same for the questions among p_ids alone (an upload batch's rows, each once): what
-- costs the batch, not the account. Each ID is looked up by the key on its own (OFFSET 0
-- keeps the planner from joining the IDs to the account's rows instead, which its
-- estimates may prefer on a table whose statistics are old).
CREATE OR REPLACE FUNCTION vx_account_question_bytes(p_user TEXT, p_ids TEXT[]) RETURNS BIGINT
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE(sum(a.bytes), 0)::BIGINT
      FROM (SELECT DISTINCT u.id FROM unnest(p_ids) AS u(id)) i
     CROSS JOIN LATERAL (SELECT v.bytes FROM vx_account_questions v WHERE v.发表号 = i.id AND v.account = p_user OFFSET 0) a;
$$;

-- The writes (rows inserted, updated, deleted) of 总题库 and 试卷库 by the current
-- transaction so far, as PostgreSQL counts them for it (they only grow while it runs);
-- Null where the server does not count them (track_counts off).
CREATE OR REPLACE FUNCTION vx_question_writes() RETURNS BIGINT
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT CASE WHEN current_setting('track_counts')::BOOLEAN THEN
               pg_stat_get_xact_tuples_inserted('总题库'::regclass) + pg_stat_get_xact_tuples_updated('总题库'::regclass)
             + pg_stat_get_xact_tuples_deleted('总题库'::regclass) + pg_stat_get_xact_tuples_inserted('试卷库'::regclass)
             + pg_stat_get_xact_tuples_updated('试卷库'::regclass) + pg_stat_get_xact_tuples_deleted('试卷库'::regclass)
           END;
$$;

-- The widths in characters of the texts a client writes into a paper row (ShangChuan_ShiJuan),
-- an account's profile (YcUser_BaoCun) and a reservation (YuLiu_FaBiaoHao: the IDs, 20 as
-- the program makes them, core/RecordIds): those of the program's own columns, but the
-- lookup codes, which come from the server's lists, take 20 (the widest code column). A
-- text longer than its width is refused, not cut.
CREATE OR REPLACE FUNCTION vx_text_widths() RETURNS TABLE (tbl TEXT, col TEXT, width INTEGER)
LANGUAGE sql IMMUTABLE AS $$
    VALUES ('试卷库', '编号', 20), ('试卷库', '名称', 50), ('试卷库', '父关联', 20), ('试卷库', '位置', 20),
           ('试卷库', '阶段', 20), ('试卷库', '类别', 20), ('试卷库', '性质', 20), ('试卷库', '难度', 20),
           ('试卷库', '备注', 2000), ('试卷库', '位关联', 20),
           ('用户表', '位关联', 20), ('用户表', '位置', 20), ('用户表', '阶段', 20), ('用户表', '类别', 20),
           ('用户表', '身份', 20), ('用户表', '姓名', 20), ('用户表', '身份证', 20), ('用户表', 'QQ号', 20),
           ('用户表', '邮件', 50), ('用户表', '电话', 20), ('用户表', '邮编', 10), ('用户表', '地址', 100),
           ('用户表', '开户行', 50), ('用户表', '账号', 20), ('用户表', '说明', 255),
           ('总题库', '发表号', 20), ('总题库', '试卷号', 20);
$$;

-- True when no value of p_row (a JSON object keyed by column names) is longer than the
-- width vx_text_widths gives its column of p_table. Keys without a width are not looked
-- at: the caller stores only the columns that have one.
CREATE OR REPLACE FUNCTION vx_texts_fit(p_table TEXT, p_row JSONB) RETURNS BOOLEAN
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT NOT EXISTS (SELECT 1 FROM vx_text_widths() w
                        WHERE w.tbl = p_table AND char_length(p_row ->> w.col) > w.width);
$$;

-- The recount of one server paper (owner only): its nine counts from its server
-- questions, by the rule of the local recount, stored in its 试卷库 row (none: nothing
-- stored). Answers the number of its questions.
CREATE OR REPLACE FUNCTION vx_recount_paper(p_paper TEXT) RETURNS INTEGER
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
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
      INTO c FROM 总题库 q WHERE q.试卷号 = p_paper;
    UPDATE 试卷库 p SET 知识题数 = c.knowledge, 判断题数 = c.truefalse, 单选题数 = c.single, 多选题数 = c.multiple,
           填空题数 = c.fillin, 解答题数 = c.essay, 总题数 = c.total, 未审题数 = c.unreviewed, 图片题数 = c.pictures
     WHERE p.编号 = p_paper;
    RETURN c.total;
END;
$$;

-- The recount of a server paper the caller may write (vx_may_write_paper, which checks
-- the row as committed before it locks it: a refused caller who keeps its transaction
-- open holds nothing others wait for). 结果: the number of its questions, -1 refused
-- (nothing stored).
CREATE OR REPLACE FUNCTION TongJi_ShiJuan(p_session TEXT, SjId TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
BEGIN
    结果 := -1;
    IF c.用户号 IS NULL OR SjId IS NULL THEN
        RETURN;
    END IF;
    IF vx_may_write_paper(c.用户号, c.信誉度, SjId) THEN
        结果 := vx_recount_paper(SjId);
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION TongJi_ShiJuan(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION TongJi_ShiJuan(TEXT, TEXT) TO zol;

-- ---------------------------------------------------------------- paper download
--
-- A download is two calls in two transactions. XiaZai_ShiJuan checks, charges and
-- records the purchase (下载记录表) and answers the paper row; the client commits it.
-- XiaZai_ShiTi then hands out the questions to the paper's owner or to a caller whose
-- purchase was committed by an EARLIER transaction: a client controls its own
-- transactions, so content handed out in the transaction that holds the charge could be
-- read and the charge rolled back. A buyer reads again without a new charge, and a paid
-- download whose questions were never handed out (a read that failed) is not charged
-- again, so a failed read costs nothing and can simply be retried.

-- True when a caller (p_caller at level lvl) may download a paper of that owner and
-- level: the papers the browser lists to the caller (above level 4, the caller's own,
-- or any from level 7).
CREATE OR REPLACE FUNCTION vx_may_download(p_caller TEXT, lvl INTEGER, p_owner TEXT, p_level INTEGER) RETURNS BOOLEAN
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT p_caller IS NOT NULL AND lvl IS NOT NULL
       AND (COALESCE(p_level, 0) > 4 OR p_owner IS NOT DISTINCT FROM p_caller OR lvl >= 7);
$$;

-- True when the caller holds a paid download of the paper whose questions have not been
-- handed out yet.
CREATE OR REPLACE FUNCTION vx_download_pending(p_caller TEXT, p_paper TEXT) RETURNS BOOLEAN
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM 下载记录表 d WHERE d.用户号 = p_caller AND d.试卷号 = p_paper AND NOT d.取题否);
$$;

-- The coins a download of the paper (at price p_price) costs the caller now: nothing for
-- a free paper (price below 1) or while a download of it is pending; 1 coin when the
-- client says it downloads again (XzCs = 1) and the caller downloaded it before; else
-- the price.
CREATE OR REPLACE FUNCTION vx_download_cost(p_caller TEXT, p_paper TEXT, p_price INTEGER, XzCs SMALLINT) RETURNS INTEGER
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT CASE
        WHEN COALESCE(p_price, 0) < 1 OR vx_download_pending(p_caller, p_paper) THEN 0
        WHEN XzCs = 1 AND EXISTS (SELECT 1 FROM 下载记录表 d WHERE d.用户号 = p_caller AND d.试卷号 = p_paper) THEN 1
        ELSE p_price
    END;
$$;

-- What a download of paper SjId would cost the caller now (as XiaZai_ShiJuan would
-- charge it, XzCs as there), so that the client names the server's amount: the coins,
-- 0 for none; -1 when XiaZai_ShiJuan would refuse whatever the coins (no live session,
-- no such paper, a paper the caller cannot list). Reads only; locks nothing.
CREATE OR REPLACE FUNCTION XiaZai_JiaGe(p_session TEXT, SjId TEXT, XzCs SMALLINT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    r 试卷库%ROWTYPE;
BEGIN
    结果 := -1;
    IF c.用户号 IS NULL OR SjId IS NULL THEN
        RETURN;
    END IF;
    SELECT * INTO r FROM 试卷库 s WHERE s.编号 = SjId;
    IF FOUND AND vx_may_download(c.用户号, c.信誉度, r.用户号, r.信誉度) THEN
        结果 := vx_download_cost(c.用户号, SjId, r.虚拟金, XzCs);
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION XiaZai_JiaGe(TEXT, TEXT, SMALLINT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION XiaZai_JiaGe(TEXT, TEXT, SMALLINT) TO zol;

-- The download of one paper: always one row, the paper's 25 columns 编号 to 审核日期, or
-- 编号 '-1' (the rest Null) when refused, with nothing charged or recorded. Refused: a
-- session that is not live, no such paper, a paper the caller cannot list
-- (vx_may_download), or too few coins. The charge is vx_download_cost on the server
-- row's price, taken by one conditional update; a new download is recorded (the
-- questions not yet handed out, but for a paper without questions), which counts it in
-- the paper's 下载数 as 试卷下载数 shows it; a pending one is answered again with nothing
-- charged or recorded. The paper row is only read.
-- Everything is checked on the rows as last committed before any lock is taken; then
-- the caller's own 用户表 row is locked, so that parallel downloads of one caller take
-- turns and the later one sees the purchase of the earlier, and the checks run again.
CREATE OR REPLACE FUNCTION XiaZai_ShiJuan(p_session TEXT, SjId TEXT, XzCs SMALLINT,
    OUT 编号 TEXT, OUT 名称 TEXT, OUT 用户号 TEXT, OUT 父关联 TEXT, OUT 位置 TEXT, OUT 阶段 TEXT,
    OUT 类别 TEXT, OUT 性质 TEXT, OUT 难度 TEXT, OUT 备注 TEXT, OUT 位关联 TEXT,
    OUT 总题数 INTEGER, OUT 知识题数 INTEGER, OUT 判断题数 INTEGER, OUT 单选题数 INTEGER, OUT 多选题数 INTEGER,
    OUT 填空题数 INTEGER, OUT 解答题数 INTEGER, OUT 未审题数 INTEGER, OUT 图片题数 INTEGER,
    OUT 修改否 SMALLINT, OUT 信誉度 SMALLINT, OUT 虚拟金 SMALLINT, OUT 审核员 TEXT, OUT 审核日期 TIMESTAMP)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    MyUser TEXT := c.用户号;
    r 试卷库%ROWTYPE;
    cost INTEGER;
    pending BOOLEAN;
    n INTEGER;
BEGIN
    编号 := '-1';
    IF MyUser IS NULL OR SjId IS NULL THEN
        RETURN;
    END IF;
    FOR step IN 1..2 LOOP
        IF step = 2 THEN
            PERFORM 1 FROM 用户表 u WHERE u.用户号 = MyUser FOR UPDATE;
        END IF;
        SELECT * INTO r FROM 试卷库 s WHERE s.编号 = SjId;
        IF NOT FOUND OR NOT vx_may_download(MyUser, c.信誉度, r.用户号, r.信誉度) THEN
            RETURN;
        END IF;
        pending := vx_download_pending(MyUser, SjId);
        cost := vx_download_cost(MyUser, SjId, r.虚拟金, XzCs);
        IF cost > 0 AND NOT EXISTS (SELECT 1 FROM 用户表 u WHERE u.用户号 = MyUser AND u.虚拟金 >= cost) THEN
            RETURN;
        END IF;
    END LOOP;
    IF NOT pending THEN
        IF cost > 0 THEN
            UPDATE 用户表 u SET 虚拟金 = u.虚拟金 - cost WHERE u.用户号 = MyUser AND u.虚拟金 >= cost;
            GET DIAGNOSTICS n = ROW_COUNT;
            IF n = 0 THEN
                RETURN;
            END IF;
        END IF;
        -- Counted by this row alone (试卷下载数): the paper row is not written, so a caller
        -- who keeps this transaction open holds up no one else.
        INSERT INTO 下载记录表 (用户号, 试卷号, 下载日期, 虚拟金, 事务号, 取题否, 计入否)
        VALUES (MyUser, SjId, LOCALTIMESTAMP(0), cost, pg_current_xact_id(), COALESCE(r.总题数, 0) <= 0, false);
    END IF;
    编号 := r.编号; 名称 := r.名称; 用户号 := r.用户号; 父关联 := r.父关联; 位置 := r.位置; 阶段 := r.阶段;
    类别 := r.类别; 性质 := r.性质; 难度 := r.难度; 备注 := r.备注; 位关联 := r.位关联;
    总题数 := r.总题数; 知识题数 := r.知识题数; 判断题数 := r.判断题数; 单选题数 := r.单选题数;
    多选题数 := r.多选题数; 填空题数 := r.填空题数; 解答题数 := r.解答题数; 未审题数 := r.未审题数;
    图片题数 := r.图片题数; 修改否 := r.修改否; 信誉度 := r.信誉度; 虚拟金 := r.虚拟金;
    审核员 := r.审核员; 审核日期 := r.审核日期;
END;
$$;
REVOKE ALL ON FUNCTION XiaZai_ShiJuan(TEXT, TEXT, SMALLINT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION XiaZai_ShiJuan(TEXT, TEXT, SMALLINT) TO zol;

-- The questions of paper SjId, every column: for its owner, or for a caller holding a
-- download of it that an earlier transaction committed (recorded by XiaZai_ShiJuan; a
-- record of the current top-level transaction does not count, whether made in it or in
-- a sub-block of it). The caller's pending downloads of the paper count as handed out
-- once this transaction commits (the client commits after it has stored the questions).
-- No rows for anyone else. zol reads no question content of its own.
CREATE OR REPLACE FUNCTION XiaZai_ShiTi(p_session TEXT, SjId TEXT) RETURNS SETOF 总题库
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '60s' AS $$
DECLARE
    caller TEXT := vx_session_user(p_session);
    -- Null while this transaction has written nothing: then no record is its own.
    this_xact xid8 := pg_current_xact_id_if_assigned();
BEGIN
    IF caller IS NULL OR SjId IS NULL THEN
        RETURN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM 试卷库 s WHERE s.编号 = SjId AND s.用户号 = caller) THEN
        IF NOT EXISTS (SELECT 1 FROM 下载记录表 d WHERE d.用户号 = caller AND d.试卷号 = SjId
                                                    AND d.事务号 IS DISTINCT FROM this_xact) THEN
            RETURN;
        END IF;
        UPDATE 下载记录表 d SET 取题否 = true
         WHERE d.用户号 = caller AND d.试卷号 = SjId AND NOT d.取题否 AND d.事务号 IS DISTINCT FROM this_xact;
    END IF;
    RETURN QUERY SELECT * FROM 总题库 q WHERE q.试卷号 = SjId;
END;
$$;
REVOKE ALL ON FUNCTION XiaZai_ShiTi(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION XiaZai_ShiTi(TEXT, TEXT) TO zol;

-- ---------------------------------------------------------------- rights over a paper

-- True when a caller (p_caller at level lvl; lvl Null: no live session) may take
-- p_action on a server paper (p_exists: its row is there, with its owner and level).
-- The one rule of every function that changes a paper or its questions:
--   'write'   its questions (upload, reservation, removal): below level 8 only the
--             caller's own paper (owner exact), from level 8 any paper; a paper of level
--             8 or more was frozen by a reviewer and is open to 'Mek' alone (the owner
--             rule still holds for 'Mek'). No row: refused.
--   'audit', 'reverse' from level 7, 'level' from 8, 'price' and 'delete' at 9: on any
--             owner's paper (the caller's own included), but only on a paper whose level
--             is not above the caller's own, so that no reviewer undoes a higher one's
--             verdict (a level-7 reverse audit would reopen a frozen paper to every
--             level-8 account). No row: allowed at the action's level; nothing changes.
CREATE OR REPLACE FUNCTION vx_paper_allows(p_caller TEXT, lvl INTEGER, p_exists BOOLEAN, p_owner TEXT,
    p_level INTEGER, p_action TEXT) RETURNS BOOLEAN
LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp AS $$
DECLARE
    paper_level INTEGER := LEAST(GREATEST(COALESCE(p_level, 0), 0), 9);
    needed INTEGER := CASE p_action WHEN 'audit' THEN 7 WHEN 'reverse' THEN 7 WHEN 'level' THEN 8
                                    WHEN 'price' THEN 9 WHEN 'delete' THEN 9 END;
BEGIN
    IF lvl IS NULL OR p_caller IS NULL THEN
        RETURN FALSE;
    END IF;
    IF p_action = 'write' THEN
        RETURN COALESCE(p_exists, FALSE)
           AND (lvl >= 8 OR p_owner IS NOT DISTINCT FROM p_caller)
           AND (paper_level < 8 OR p_caller = 'Mek');
    END IF;
    IF needed IS NULL OR lvl < needed THEN
        RETURN FALSE;
    END IF;
    RETURN NOT COALESCE(p_exists, FALSE) OR paper_level <= lvl;
END;
$$;

-- The caller's claim on server paper p_paper for p_action (vx_paper_allows): 1 allowed
-- and the row locked until the calling transaction ends (FOR SHARE to write questions,
-- FOR UPDATE for a reviewer's action, which rewrites the row); 0 allowed but there is
-- no such paper (nothing locked, nothing to change); -1 refused (nothing locked). The
-- rule is checked first on the row as last committed, without a lock, so that a
-- refused caller holds nothing another client would wait for; under the lock it is
-- checked again, since a reviewer may have changed the level, or an administrator
-- removed the paper, in between.
CREATE OR REPLACE FUNCTION vx_paper_claim(p_caller TEXT, lvl INTEGER, p_paper TEXT, p_action TEXT) RETURNS INTEGER
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    paper_owner TEXT;
    paper_level INTEGER;
    found_row BOOLEAN;
BEGIN
    IF p_paper IS NULL THEN
        RETURN -1;
    END IF;
    SELECT p.用户号, p.信誉度 INTO paper_owner, paper_level FROM 试卷库 p WHERE p.编号 = p_paper;
    found_row := FOUND;
    IF NOT vx_paper_allows(p_caller, lvl, found_row, paper_owner, paper_level, p_action) THEN
        RETURN -1;
    END IF;
    IF NOT found_row THEN
        RETURN 0;
    END IF;
    IF p_action = 'write' THEN
        SELECT p.用户号, p.信誉度 INTO paper_owner, paper_level FROM 试卷库 p WHERE p.编号 = p_paper FOR SHARE;
    ELSE
        SELECT p.用户号, p.信誉度 INTO paper_owner, paper_level FROM 试卷库 p WHERE p.编号 = p_paper FOR UPDATE;
    END IF;
    found_row := FOUND;
    IF NOT vx_paper_allows(p_caller, lvl, found_row, paper_owner, paper_level, p_action) THEN
        RETURN -1;
    END IF;
    RETURN CASE WHEN found_row THEN 1 ELSE 0 END;
END;
$$;

-- True when the caller (lvl from vx_session_caller; Null: no live session) may write
-- the questions of server paper p_paper (vx_paper_allows, 'write'). Only then is the
-- paper row locked (FOR SHARE), against a change of its owner or level, until the
-- calling function's transaction ends.
CREATE OR REPLACE FUNCTION vx_may_write_paper(p_caller TEXT, lvl INTEGER, p_paper TEXT) RETURNS BOOLEAN
LANGUAGE sql SET search_path = public, pg_temp AS $$
    SELECT vx_paper_claim(p_caller, lvl, p_paper, 'write') = 1;
$$;

-- ---------------------------------------------------------------- paper upload

-- The reservation of a question ID for a paper the caller may write: a stub row holding
-- only 试卷号 and 发表号 (the copy completes it). 结果: 1 reserved, 0 the ID is taken (by
-- any paper; nothing written), -1 refused. Refused: an ID longer than the program makes
-- one (vx_text_widths), a stub that would take the caller past the upload quota of its
-- level (a stub is a stored row: vx_account_question_bytes counts it, as the batches
-- count theirs, in the same turn of the account, vx_upload_turn), and where a quota
-- applies a transaction that reads one snapshot, as for the batches.
CREATE OR REPLACE FUNCTION YuLiu_FaBiaoHao(p_session TEXT, p_试卷号 TEXT, p_发表号 TEXT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    quota BIGINT;
    n INTEGER;
BEGIN
    结果 := -1;
    IF c.信誉度 IS NULL OR p_发表号 IS NULL OR p_发表号 = ''
       OR NOT vx_texts_fit('总题库', jsonb_build_object('发表号', p_发表号, '试卷号', p_试卷号)) THEN
        RETURN;
    END IF;
    quota := vx_upload_quota(c.信誉度);
    IF quota IS NOT NULL THEN
        IF current_setting('transaction_isolation') <> 'read committed' THEN
            RETURN;
        END IF;
        PERFORM vx_upload_turn(c.用户号);
    END IF;
    IF NOT vx_may_write_paper(c.用户号, c.信誉度, p_试卷号) THEN
        RETURN;
    END IF;
    BEGIN -- a stub past the quota is undone here
        INSERT INTO 总题库 (试卷号, 发表号) VALUES (p_试卷号, p_发表号) ON CONFLICT (发表号) DO NOTHING;
        GET DIAGNOSTICS n = ROW_COUNT;
        IF n = 1 AND quota IS NOT NULL AND vx_account_question_bytes(c.用户号) > quota THEN
            RAISE EXCEPTION 'upload quota' USING ERRCODE = 'VXQ01';
        END IF;
    EXCEPTION WHEN SQLSTATE 'VXQ01' THEN
        RETURN;
    END;
    结果 := CASE WHEN n = 1 THEN 1 ELSE 0 END;
END;
$$;
REVOKE ALL ON FUNCTION YuLiu_FaBiaoHao(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION YuLiu_FaBiaoHao(TEXT, TEXT, TEXT) TO zol;

-- The removal of questions of a paper the caller may write: with p_发表号 Null every
-- question of the paper (before it is uploaded again), else that question of the paper
-- only while it is still a reservation stub (no owner, text or picture, never copied).
-- 结果: the rows removed (0 or more), -1 refused (nothing removed). A paper whose
-- questions are all removed is recounted (a stub, like its reservation, leaves its
-- counts).
CREATE OR REPLACE FUNCTION ShanChu_YcShiTi(p_session TEXT, p_试卷号 TEXT, p_发表号 TEXT,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
BEGIN
    结果 := -1;
    IF NOT vx_may_write_paper(c.用户号, c.信誉度, p_试卷号) THEN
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
    IF p_发表号 IS NULL AND 结果 > 0 THEN
        PERFORM vx_recount_paper(p_试卷号);
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION ShanChu_YcShiTi(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShanChu_YcShiTi(TEXT, TEXT, TEXT) TO zol;

-- ---------------------------------------------------------------- paper review

-- The reviewers' actions on one server paper, each in one transaction. The caller is
-- found from the session and the right taken from the caller's own server row and the
-- paper's (vx_paper_claim: audit and reverse audit from level 7, a paper's level from 8
-- (capped at the caller's level), the price and the delete at 9, each only on a paper
-- whose level is not above the caller's). A refusal changes nothing and locks nothing.
-- A paper that is not there changes nothing and is no failure.

-- Audit: the paper and every question of it to level 7, reviewed on p_day by the caller,
-- the paper's counts recounted. 结果: the paper's number of questions; -1 refused.
CREATE OR REPLACE FUNCTION ShenHe_ShiJuan(p_session TEXT, p_paper TEXT, p_day TIMESTAMP,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    claim INTEGER := vx_paper_claim(c.用户号, c.信誉度, p_paper, 'audit');
BEGIN
    结果 := CASE claim WHEN -1 THEN -1 ELSE 0 END;
    IF claim <> 1 THEN
        RETURN;
    END IF;
    UPDATE 试卷库 s SET 未审题数 = 0, 信誉度 = 7, 审核日期 = p_day, 审核员 = c.用户号 WHERE s.编号 = p_paper;
    UPDATE 总题库 q SET 信誉度 = 7, 审核日期 = p_day, 审核员 = c.用户号 WHERE q.试卷号 = p_paper;
    结果 := vx_recount_paper(p_paper);
END;
$$;
REVOKE ALL ON FUNCTION ShenHe_ShiJuan(TEXT, TEXT, TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShenHe_ShiJuan(TEXT, TEXT, TIMESTAMP) TO zol;

-- Reverse audit: the paper alone to level 4, reviewed on p_day by the caller; its
-- questions stay. 结果: 1 done, -1 refused.
CREATE OR REPLACE FUNCTION FanXiang_ShenHe(p_session TEXT, p_paper TEXT, p_day TIMESTAMP,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    claim INTEGER := vx_paper_claim(c.用户号, c.信誉度, p_paper, 'reverse');
BEGIN
    结果 := CASE claim WHEN -1 THEN -1 ELSE 1 END;
    IF claim = 1 THEN
        UPDATE 试卷库 s SET 未审题数 = 0, 信誉度 = 4, 审核日期 = p_day, 审核员 = c.用户号 WHERE s.编号 = p_paper;
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION FanXiang_ShenHe(TEXT, TEXT, TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION FanXiang_ShenHe(TEXT, TEXT, TIMESTAMP) TO zol;

-- A paper's level: p_level taken into 0..9 and lowered to the caller's own level, for
-- the paper and every question of it, with p_when and the caller as the review. 结果:
-- the level written; -1 refused.
CREATE OR REPLACE FUNCTION SheZhi_XinYuDu(p_session TEXT, p_paper TEXT, p_level INTEGER,
    p_when TIMESTAMP, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    claim INTEGER;
    v INTEGER;
BEGIN
    结果 := -1;
    IF p_level IS NULL THEN
        RETURN;
    END IF;
    claim := vx_paper_claim(c.用户号, c.信誉度, p_paper, 'level');
    IF claim < 0 THEN
        RETURN;
    END IF;
    v := LEAST(GREATEST(p_level, 0), 9, c.信誉度);
    IF claim = 1 THEN
        UPDATE 试卷库 s SET 信誉度 = v, 审核日期 = p_when, 审核员 = c.用户号 WHERE s.编号 = p_paper;
        UPDATE 总题库 q SET 信誉度 = v, 审核日期 = p_when, 审核员 = c.用户号 WHERE q.试卷号 = p_paper;
    END IF;
    结果 := v;
END;
$$;
REVOKE ALL ON FUNCTION SheZhi_XinYuDu(TEXT, TEXT, INTEGER, TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION SheZhi_XinYuDu(TEXT, TEXT, INTEGER, TIMESTAMP) TO zol;

-- A paper's price: p_price taken into 0..9; the paper also gets level 9 and no
-- unreviewed questions. 结果: the price written; -1 refused.
CREATE OR REPLACE FUNCTION SheZhi_XuNiJin(p_session TEXT, p_paper TEXT, p_price INTEGER,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    claim INTEGER;
    p INTEGER;
BEGIN
    结果 := -1;
    IF p_price IS NULL THEN
        RETURN;
    END IF;
    claim := vx_paper_claim(c.用户号, c.信誉度, p_paper, 'price');
    IF claim < 0 THEN
        RETURN;
    END IF;
    p := LEAST(GREATEST(p_price, 0), 9);
    IF claim = 1 THEN
        UPDATE 试卷库 s SET 未审题数 = 0, 信誉度 = 9, 虚拟金 = p WHERE s.编号 = p_paper;
    END IF;
    结果 := p;
END;
$$;
REVOKE ALL ON FUNCTION SheZhi_XuNiJin(TEXT, TEXT, INTEGER) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION SheZhi_XuNiJin(TEXT, TEXT, INTEGER) TO zol;

-- The delete of a paper and its questions. 结果: 1 done, -1 refused.
CREATE OR REPLACE FUNCTION ShanChu_ShiJuan(p_session TEXT, p_paper TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c RECORD := vx_session_caller(p_session);
    claim INTEGER := vx_paper_claim(c.用户号, c.信誉度, p_paper, 'delete');
BEGIN
    结果 := CASE claim WHEN -1 THEN -1 ELSE 1 END;
    IF claim = 1 THEN
        DELETE FROM 总题库 q WHERE q.试卷号 = p_paper;
        DELETE FROM 试卷库 s WHERE s.编号 = p_paper;
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION ShanChu_ShiJuan(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShanChu_ShiJuan(TEXT, TEXT) TO zol;
