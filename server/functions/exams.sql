-- Server functions of remote exams: categories, examinees, sets, answers and scoring.
-- Loaded by server/pgserver.sh as the owner role vx_owner, after common.sql (see there
-- for the rule every client function follows).
--
-- Callers: the exam administrators pass the account session of their remote login; the
-- examinee passes the examinee session KaoSheng_DengLu handed out at the exam login,
-- which names the category and the examinee, so the examinee's functions take neither.
-- The scoring takes either. Timeouts: lock_timeout 3 s everywhere, so that a held row
-- fails the call within seconds; statement_timeout 10 s, 60 s for the functions that work
-- on a whole category (1,000 examinees of 70 rows each), 30 s for the administrators'
-- condition (typed SQL over the whole bank). PostgreSQL arms a statement's timer from the
-- session's value when the client's statement starts, so a header's statement_timeout
-- states the bound a function is written for; the connection's own value (set by the
-- program when it connects) is what stops a call.


-- The administrators of examinees and question sets: 'Zol', 'Mek' or 'Gly' at level 8 or
-- above (the roster's right), from a live account session, with the level of the
-- caller's own row read at this call.
CREATE OR REPLACE FUNCTION vx_exam_admin(p_session TEXT) RETURNS BOOLEAN
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT vx_session_is_maker(p_session, ARRAY['Zol', 'Mek', 'Gly'], 8);
$$;

-- The scoring's callers: the examinee of a live examinee session for the examinee's own
-- exam once it is handed in, or an exam administrator for any. Before the hand-in the
-- examinee's scoring would tell right answers from wrong ones (store a guess, ask for the
-- count), so the examinee learns the result only when no answer can change any more.
CREATE OR REPLACE FUNCTION vx_exam_scorer(p_session TEXT, p_category TEXT, p_examinee TEXT) RETURNS BOOLEAN
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT COALESCE((SELECT e.考类 = p_category AND e.考试人 = p_examinee
                            AND COALESCE((SELECT k.考毕否 FROM 考生表 k WHERE k.考类 = e.考类 AND k.考试人 = e.考试人
                                           ORDER BY k.主键 LIMIT 1), false)
                       FROM vx_session_examinee(p_session) e), false)
        OR vx_exam_admin(p_session);
$$;

-- True when p_exam_pw is the exam password of the examinee's first row (by 主键) in the
-- category (the exam login's comparison). An empty or Null password, typed or stored,
-- never matches; no row never matches.
CREATE OR REPLACE FUNCTION vx_examinee_matches(p_category TEXT, p_examinee TEXT, p_exam_pw TEXT) RETURNS BOOLEAN
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE((SELECT COALESCE(k.密码, '') <> '' AND k.密码 = p_exam_pw FROM 考生表 k
                      WHERE k.考类 = p_category AND k.考试人 = p_examinee
                      ORDER BY k.主键 LIMIT 1), false);
$$;

-- Every count of an examinee's exam logins starts again with a new password (a roster
-- edit, the category's new passwords): the examinee's waits end.
CREATE OR REPLACE FUNCTION vx_examinee_password_reset() RETURNS TRIGGER
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    IF OLD.密码 IS DISTINCT FROM NEW.密码 THEN
        PERFORM vx_examinee_logins_forgotten(OLD.考类, OLD.考试人);
    END IF;
    RETURN NEW;
END;
$$;
CREATE OR REPLACE TRIGGER 考生表_new_password_unlocks BEFORE UPDATE OF 密码 ON 考生表
    FOR EACH ROW EXECUTE FUNCTION vx_examinee_password_reset();

-- An examinee session holds while the password it was opened with admits the examinee:
-- a new password (an administrator's new passwords or a roster edit), a renamed or moved
-- examinee and a deleted row end that examinee's sessions, as the next call with the old
-- password would have been refused.
CREATE OR REPLACE FUNCTION vx_examinee_sessions_end() RETURNS TRIGGER
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    IF TG_OP = 'DELETE' OR OLD.密码 IS DISTINCT FROM NEW.密码 OR OLD.考类 IS DISTINCT FROM NEW.考类
       OR OLD.考试人 IS DISTINCT FROM NEW.考试人 THEN
        DELETE FROM vx_sessions s WHERE s.kind = 'examinee' AND s.考类 = OLD.考类 AND s.考试人 = OLD.考试人;
    END IF;
    RETURN NULL;
END;
$$;
CREATE OR REPLACE TRIGGER 考生表_ends_examinee_sessions AFTER UPDATE OF 密码, 考类, 考试人 OR DELETE ON 考生表
    FOR EACH ROW EXECUTE FUNCTION vx_examinee_sessions_end();

-- Whether the account session is an exam administrator's: the condition function below
-- runs with the caller's own rights, so it asks here (the helpers are closed to zol).
CREATE OR REPLACE FUNCTION KaoLei_TiaoJian_QuanXian(p_session TEXT) RETURNS BOOLEAN
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT COALESCE(vx_exam_admin(p_session), false);
$$;
REVOKE ALL ON FUNCTION KaoLei_TiaoJian_QuanXian(TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoLei_TiaoJian_QuanXian(TEXT) TO zol;

-- The questions an exam category draws from, for an exam administrator: 发表号 with 性质
-- of every 总题库 row that the administrators' condition selects, run as typed as SELECT
-- 发表号, 性质 FROM 总题库 WHERE (condition). The condition is the one piece of typed SQL the
-- exams run, so the function runs with the caller's own rights (a client reads only what
-- access.sql grants, never a password or an exam answer) and makes its transaction
-- read-only first: a second statement, a write, a data-changing subquery or a call of a
-- writing function is refused by the server. Further limits:
-- - at most 4000 characters;
-- - the caller's statement_timeout must be set, at most 60 s: PostgreSQL arms a
--   statement's timer when the client's statement starts, so only the connection's own
--   value can stop a condition that runs away (the program sets 15 s when it connects);
-- - the condition runs in a block that is rolled back after its rows were taken, so
--   settings it changed (search_path and any other), temporary objects and large objects
--   are undone (zol may not take advisory locks at all: roles.sql);
-- - a condition the server rejects (or one too long) raises "条件串有错误：" with the
--   first line of the server's reason, cut to 300 characters.
CREATE OR REPLACE FUNCTION KaoLei_TiaoJian(p_session TEXT, p_condition TEXT)
RETURNS TABLE (发表号 TEXT, 性质 TEXT)
LANGUAGE plpgsql VOLATILE SECURITY INVOKER SET search_path = public, pg_temp SET lock_timeout = '3s' AS $$
DECLARE
    ids TEXT[];
    kinds TEXT[];
    timeout_ms BIGINT;
BEGIN
    IF NOT KaoLei_TiaoJian_QuanXian(p_session) THEN
        RAISE EXCEPTION '用户身份不允许执行此远程操作' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF p_condition IS NULL OR char_length(p_condition) > 4000 THEN
        RAISE EXCEPTION '条件串有错误：条件串为空或超过4000个字符' USING ERRCODE = 'program_limit_exceeded';
    END IF;
    SELECT setting::bigint INTO timeout_ms FROM pg_settings WHERE name = 'statement_timeout';
    IF timeout_ms < 1 OR timeout_ms > 60000 THEN
        RAISE EXCEPTION 'statement_timeout must be set (at most 60 s) to run a condition'
            USING ERRCODE = 'program_limit_exceeded';
    END IF;
    PERFORM set_config('transaction_read_only', 'on', true);
    BEGIN
        EXECUTE 'SELECT array_agg(q.发表号::text ORDER BY q.发表号), array_agg(q.性质::text ORDER BY q.发表号)'
                ' FROM (SELECT 发表号, 性质 FROM 总题库 WHERE (' || p_condition || ')) q' INTO ids, kinds;
        RAISE EXCEPTION USING ERRCODE = 'VXRB1'; -- undo what the condition did to the session
    EXCEPTION
        WHEN SQLSTATE 'VXRB1' THEN
            NULL;
        WHEN OTHERS THEN
            RAISE EXCEPTION '条件串有错误：%', left(split_part(SQLERRM, E'\n', 1), 300)
                USING ERRCODE = 'syntax_error_or_access_rule_violation';
    END;
    RETURN QUERY SELECT u.i, u.k FROM unnest(ids, kinds) AS u(i, k);
END;
$$;
REVOKE ALL ON FUNCTION KaoLei_TiaoJian(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoLei_TiaoJian(TEXT, TEXT) TO zol;

-- The exam screen's minute count and its seal, for the examinee of the examinee session:
-- the server counts the exam's time by its own clock (vx_exam_clock_count, exam_scoring.sql)
-- and leaves it running, or with p_seal stops it until the next login. An exam whose time
-- is used up or whose 有效日 has passed is handed in as the server holds it. 结果: 1
-- counted; 0 the exam is closed (状态 says why); -1 refused. 已用分钟: the whole minutes
-- used (at most 考试分钟). 状态: 0 open; 1 handed in before; 2 time used up, 3 past 有效日
-- (both handed in by this call).
CREATE OR REPLACE FUNCTION SaveUsedMinutes(p_session TEXT, p_seal BOOLEAN,
    OUT 结果 INTEGER, OUT 已用分钟 INTEGER, OUT 状态 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    e RECORD;
BEGIN
    结果 := -1;
    SELECT * INTO e FROM vx_session_examinee(p_session);
    IF e.考试人 IS NULL THEN
        RETURN;
    END IF;
    状态 := vx_exam_clock_count(e.考类, e.考试人, NOT COALESCE(p_seal, false));
    结果 := CASE WHEN 状态 = 0 THEN 1 ELSE 0 END;
    SELECT k.已用分钟 INTO 已用分钟 FROM 考生表 k WHERE k.考类 = e.考类 AND k.考试人 = e.考试人 ORDER BY k.主键 LIMIT 1;
END;
$$;
REVOKE ALL ON FUNCTION SaveUsedMinutes(TEXT, BOOLEAN) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION SaveUsedMinutes(TEXT, BOOLEAN) TO zol;

-- The hand-in, for the examinee of the examinee session: the clock counted and stopped
-- (the minutes are the server's), 考毕否 set, and the statistics and 百分分 computed from
-- the stored answers (vx_exam_hand_in). An exam whose time is used up or whose 有效日 has
-- passed is handed in all the same, as the server holds it. 结果: 1 handed in by this
-- call; 0 handed in before; -1 refused. 百分分 and 已用分钟: the examinee's row after
-- the call. 状态 as SaveUsedMinutes gives it.
CREATE OR REPLACE FUNCTION FinishKaoShi(p_session TEXT, OUT 结果 INTEGER, OUT 百分分 REAL, OUT 已用分钟 INTEGER,
    OUT 状态 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    e RECORD;
BEGIN
    结果 := -1;
    SELECT * INTO e FROM vx_session_examinee(p_session);
    IF e.考试人 IS NULL THEN
        RETURN;
    END IF;
    状态 := vx_exam_clock_count(e.考类, e.考试人, false);
    IF 状态 = 0 THEN
        PERFORM vx_exam_hand_in(e.考类, e.考试人);
    END IF;
    结果 := CASE WHEN 状态 = 1 THEN 0 ELSE 1 END;
    SELECT k.百分分, k.已用分钟 INTO 百分分, 已用分钟 FROM 考生表 k
     WHERE k.考类 = e.考类 AND k.考试人 = e.考试人 ORDER BY k.主键 LIMIT 1;
END;
$$;
REVOKE ALL ON FUNCTION FinishKaoShi(TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION FinishKaoShi(TEXT) TO zol;

-- An examinee's question set deleted, for an exam administrator. 结果: rows deleted;
-- -1 refused.
CREATE OR REPLACE FUNCTION DeleteKaoTi(p_session TEXT, p_examinee TEXT, p_category TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    结果 := -1;
    IF NOT vx_exam_admin(p_session) THEN
        RETURN;
    END IF;
    DELETE FROM 考题库 t WHERE t.考试人 = p_examinee AND t.考类 = p_category;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION DeleteKaoTi(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION DeleteKaoTi(TEXT, TEXT, TEXT) TO zol;

-- A new six-digit exam password, uniform over 100000-999999 from the server's strong
-- random bytes (a draw above the last whole multiple of 900000 is drawn again).
CREATE OR REPLACE FUNCTION vx_new_exam_password() RETURNS TEXT
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    b BYTEA;
    v BIGINT;
BEGIN
    LOOP
        b := gen_random_bytes(4);
        v := (get_byte(b, 0)::bigint << 24) | (get_byte(b, 1) << 16) | (get_byte(b, 2) << 8) | get_byte(b, 3);
        EXIT WHEN v < 4294800000; -- 4772 x 900000
    END LOOP;
    RETURN (100000 + v % 900000)::text;
END;
$$;

-- A new exam password for every examinee of a category, for an exam administrator. A new
-- password also ends the examinee's waits (the trigger above). 结果: rows written; -1 refused.
CREATE OR REPLACE FUNCTION RandomKaoShengPasswords(p_session TEXT, p_category TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    结果 := -1;
    IF NOT vx_exam_admin(p_session) THEN
        RETURN;
    END IF;
    UPDATE 考生表 k SET 密码 = vx_new_exam_password() WHERE k.考类 = p_category;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION RandomKaoShengPasswords(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION RandomKaoShengPasswords(TEXT, TEXT) TO zol;

-- The counts of an examinee's exam logins forgotten, from every address: the examinee's
-- waits end (the password stays).
CREATE OR REPLACE FUNCTION vx_examinee_logins_forgotten(p_category TEXT, p_examinee TEXT) RETURNS VOID
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    DELETE FROM vx_login_attempts a WHERE a.kind = 'examinee' AND a.subject = jsonb_build_array(p_category, p_examinee)::text;
$$;

-- An examinee who must wait after wrong passwords let in again (the password stays), for
-- an exam administrator. 结果: the examinee's rows; -1 refused.
CREATE OR REPLACE FUNCTION KaoSheng_JieSuo(p_session TEXT, p_category TEXT, p_examinee TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    结果 := -1;
    IF NOT vx_exam_admin(p_session) THEN
        RETURN;
    END IF;
    PERFORM vx_examinee_logins_forgotten(p_category, p_examinee);
    SELECT count(*) INTO 结果 FROM 考生表 k WHERE k.考类 = p_category AND k.考试人 = p_examinee;
END;
$$;
REVOKE ALL ON FUNCTION KaoSheng_JieSuo(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_JieSuo(TEXT, TEXT, TEXT) TO zol;

-- The most questions an exam set may hold: the exam screen's answer sheet has one
-- button for each (the client's sheet, core/AnswerSheet.h, holds the same number).
CREATE OR REPLACE FUNCTION vx_exam_set_limit() RETURNS INTEGER
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT 120;
$$;

-- The questions a category row asks a draw for: its six kind counts, a Null count as
-- the client reads it (the defaults of a new category: 0, 10, 20, 15, 10, 5), a count
-- below 0 as none (the draw takes none of that kind).
CREATE OR REPLACE FUNCTION vx_exam_category_asks(c 考类表) RETURNS BIGINT
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT GREATEST(COALESCE(c.知识题数, 0), 0)::bigint + GREATEST(COALESCE(c.判断题数, 10), 0)
           + GREATEST(COALESCE(c.单选题数, 20), 0) + GREATEST(COALESCE(c.多选题数, 15), 0)
           + GREATEST(COALESCE(c.填空题数, 10), 0) + GREATEST(COALESCE(c.解答题数, 5), 0);
$$;

-- A category row the exam cannot run with raises its reason (the administrators' grid
-- shows it): more questions than the exam screen holds, or minutes below one (a Null
-- takes the client's default of 90).
CREATE OR REPLACE FUNCTION vx_exam_category_check(c 考类表) RETURNS VOID
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    IF vx_exam_category_asks(c) > vx_exam_set_limit() THEN
        RAISE EXCEPTION '考类[%]要求抽取 % 道试题，超过了考试屏幕能显示的 % 道！请减少各类题数（知识、判断、单选、多选、填空、解答题数之和不能超过 %）。',
            c.考类, vx_exam_category_asks(c), vx_exam_set_limit(), vx_exam_set_limit()
            USING ERRCODE = 'check_violation';
    END IF;
    IF c.总分钟数 < 1 THEN
        RAISE EXCEPTION '考类[%]的[总分钟数]必须是 1 以上的整数！', c.考类 USING ERRCODE = 'check_violation';
    END IF;
END;
$$;

-- An examinee's new question set, for an exam administrator, as one unit: the old set is
-- deleted, the chosen questions (p_ids: a JSON array of 发表号, chosen by the client
-- through KaoLei_TiaoJian) are copied from 总题库 with the category's points of their
-- kind and numbered by the numeric type code, then 发表号; the examinee's 考生表 row is
-- reset with the counts of the rows drawn. Types 6, 7, 12 and 13 are never copied.
-- 结果: the number of questions (0 when none); -1 refused (also minutes below one); -2
-- the set could not be written; -3 the statistics could not be written; -4 the set
-- would hold more questions than the exam screen shows (vx_exam_set_limit). Every
-- failure leaves the previous set and statistics as they were.
CREATE OR REPLACE FUNCTION ShengCheng_KaoTi(p_session TEXT, p_examinee TEXT, p_category TEXT,
    p_ids TEXT, p_知识题分 REAL, p_判断题分 REAL, p_单选题分 REAL, p_多选题分 REAL, p_填空题分 REAL, p_解答题分 REAL,
    p_minutes INTEGER, p_now TIMESTAMP, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    step INTEGER := 1;
    c RECORD;
BEGIN
    结果 := -1;
    IF NOT vx_exam_admin(p_session) THEN
        RETURN;
    END IF;
    -- An exam of no minutes would be handed in by force at its first count.
    IF p_minutes IS NULL OR p_minutes < 1 THEN
        RETURN;
    END IF;
    -- Two draws for the same examinee wait for each other instead of mixing their sets.
    PERFORM pg_advisory_xact_lock(vx_lock_key('exam draw', p_category, p_examinee));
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
        -- A set the exam screen cannot show whole is never kept: its examinee could hand
        -- in questions never seen.
        IF c.total > vx_exam_set_limit() THEN
            RAISE EXCEPTION USING ERRCODE = 'VXSZ1';
        END IF;
        step := 2;
        UPDATE 考生表 k SET 总题数 = c.total, 总对数 = 0, 知识题数 = c.knowledge, 知识对数 = 0,
               判断题数 = c.truefalse, 判断对数 = 0, 单选题数 = c.single, 单选对数 = 0,
               多选题数 = c.multiple, 多选对数 = 0, 填空题数 = c.fillin, 填空对数 = 0,
               解答题数 = c.essay, 解答对数 = 0, 设置日 = p_now, 考试日 = TIMESTAMP '2010-01-01 00:00:00',
               有效日 = p_now + INTERVAL '20 days', 考毕否 = false, 百分分 = 0, 总题分 = c.points, 登录次数 = 0,
               考试分钟 = p_minutes, 已用分钟 = 0, 考类排名 = 990000
         WHERE k.考试人 = p_examinee AND k.考类 = p_category;
        结果 := c.total;
    EXCEPTION
        WHEN SQLSTATE 'VXSZ1' THEN
            结果 := -4; -- undone as every failure
        WHEN OTHERS THEN
            -- Everything of the block is undone: the previous set and statistics stand.
            结果 := CASE WHEN step = 2 THEN -3 ELSE -2 END;
    END;
END;
$$;
REVOKE ALL ON FUNCTION ShengCheng_KaoTi(TEXT, TEXT, TEXT, TEXT, REAL, REAL, REAL, REAL, REAL, REAL, INTEGER, TIMESTAMP)
    FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShengCheng_KaoTi(TEXT, TEXT, TEXT, TEXT, REAL, REAL, REAL, REAL, REAL, REAL, INTEGER, TIMESTAMP)
    TO zol;

-- The scoring of one examinee, for the examinee (the examinee session of this examinee
-- and category) or an exam administrator: the statistics and 百分分 computed from the
-- stored rows (vx_exam_statistics), written into the examinee's 考生表 row (考毕否 and
-- 已用分钟 stay) and returned. No row when the examinee has no 考生表 row. A refusal is
-- an error.
CREATE OR REPLACE FUNCTION TongJi_KaoShi(p_session TEXT, p_examinee TEXT, p_category TEXT)
RETURNS TABLE (考试人 TEXT, 总题数 INTEGER, 总对数 INTEGER, 知识题数 INTEGER, 知识对数 INTEGER,
    判断题数 INTEGER, 判断对数 INTEGER, 单选题数 INTEGER, 单选对数 INTEGER, 多选题数 INTEGER, 多选对数 INTEGER,
    填空题数 INTEGER, 填空对数 INTEGER, 解答题数 INTEGER, 解答对数 INTEGER, 总题分 REAL, 综合得分 REAL, 百分分 REAL)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    IF p_examinee IS NULL OR NOT vx_exam_scorer(p_session, p_category, p_examinee) THEN
        RAISE EXCEPTION 'refused' USING ERRCODE = 'insufficient_privilege';
    END IF;
    PERFORM vx_exam_statistics_save(p_category, p_examinee);
    RETURN QUERY SELECT * FROM vx_exam_statistics(p_category, p_examinee);
END;
$$;
REVOKE ALL ON FUNCTION TongJi_KaoShi(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION TongJi_KaoShi(TEXT, TEXT, TEXT) TO zol;

-- The scoring of every examinee of a category in one statement, for an exam
-- administrator (the roster's results of a category). 结果: examinees scored; -1 refused.
CREATE OR REPLACE FUNCTION TongJi_KaoLei(p_session TEXT, p_category TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '60s' AS $$
BEGIN
    结果 := -1;
    IF NOT vx_exam_admin(p_session) THEN
        RETURN;
    END IF;
    PERFORM vx_exam_statistics_save(p_category, NULL);
    SELECT count(DISTINCT k.考试人) INTO 结果 FROM 考生表 k WHERE k.考类 = p_category AND k.考试人 IS NOT NULL;
END;
$$;
REVOKE ALL ON FUNCTION TongJi_KaoLei(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION TongJi_KaoLei(TEXT, TEXT) TO zol;

-- The ranks of a category, for an exam administrator, in one statement: by 百分分
-- descending, then the time used ascending (已用分钟, then the seconds beyond them the
-- server counted, 已用余秒), then 主键, so ties come in a fixed order.
-- 结果: rows ranked; -1 refused.
CREATE OR REPLACE FUNCTION PaiMing_KaoLei(p_session TEXT, p_category TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '60s' AS $$
BEGIN
    结果 := -1;
    IF NOT vx_exam_admin(p_session) THEN
        RETURN;
    END IF;
    UPDATE 考生表 k SET 考类排名 = r.rn
      FROM (SELECT s.主键 AS key,
                   row_number() OVER (ORDER BY s.百分分 DESC NULLS LAST, s.已用分钟 ASC NULLS FIRST, s.已用余秒 ASC,
                                                      s.主键) AS rn
              FROM 考生表 s WHERE s.考类 = p_category) r
     WHERE k.主键 = r.key;
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION PaiMing_KaoLei(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION PaiMing_KaoLei(TEXT, TEXT) TO zol;

-- The examinee's exam set for the exam screen, for the examinee of the examinee session:
-- the first p_count rows in 顺序号 order, each with its question from 总题库 (Null
-- columns when the question is gone). Until the hand-in (考毕否) the answers, the
-- explanation and the points earned are Null: 答案, 解答, 图片2 (the explanation's
-- picture, which would tell which questions have one) and 考试得分 show only in the
-- review. A refusal is an error.
CREATE OR REPLACE FUNCTION KaoShi_KaoTi(p_session TEXT, p_count INTEGER)
RETURNS TABLE (主键 BIGINT, 考类 TEXT, 顺序号 INTEGER, 考试人 TEXT, 考试回答 TEXT, 考试得分 REAL,
    考试时间 TIMESTAMP(0), 标记人 TEXT, 附加 TEXT, 得分数 REAL, 发表号 TEXT, 用户号 TEXT, 表情号 INTEGER,
    信誉度 INTEGER, 位置 TEXT, 阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT, 试卷号 TEXT, 问题 TEXT,
    答题秒数 INTEGER, 选A TEXT, 选B TEXT, 选C TEXT, 选D TEXT, 选E TEXT, 图片 TEXT, 答案 TEXT, 解答 TEXT,
    图片2 TEXT, 虚拟金 INTEGER, 答对数 INTEGER, 答题数 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    e RECORD;
    handed_in BOOLEAN;
BEGIN
    SELECT * INTO e FROM vx_session_examinee(p_session);
    IF e.考试人 IS NULL THEN
        RAISE EXCEPTION 'refused' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT COALESCE(bool_or(k.考毕否), false) INTO handed_in FROM 考生表 k WHERE k.考类 = e.考类 AND k.考试人 = e.考试人;
    RETURN QUERY
    SELECT t.主键, t.考类, t.顺序号, t.考试人, t.考试回答, CASE WHEN handed_in THEN t.考试得分 END, t.考试时间, t.标记人, t.附加, t.得分数,
           q.发表号, q.用户号, q.表情号, q.信誉度, q.位置, q.阶段, q.类别, q.性质, q.难度, q.试卷号, q.问题,
           q.答题秒数, q.选A, q.选B, q.选C, q.选D, q.选E, q.图片,
           CASE WHEN handed_in THEN q.答案 END, CASE WHEN handed_in THEN q.解答 END, CASE WHEN handed_in THEN q.图片2 END,
           q.虚拟金, q.答对数,
           q.答题数
      FROM 考题库 t LEFT JOIN 总题库 q ON t.发表号 = q.发表号
     WHERE t.考试人 = e.考试人 AND t.考类 = e.考类
     ORDER BY t.顺序号, t.主键
     LIMIT GREATEST(COALESCE(p_count, 0), 0);
END;
$$;
REVOKE ALL ON FUNCTION KaoShi_KaoTi(TEXT, INTEGER) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoShi_KaoTi(TEXT, INTEGER) TO zol;

-- A picture of a question of the examinee's own exam set, for the exam screen: the
-- second (p_which 2) or the first, with its type. No row for a session that is not a
-- live examinee session or a question outside the examinee's set: the client role reads
-- no picture of its own. The second picture belongs to the explanation: like 答案 and
-- 解答 it is handed out only once the exam is handed in.
CREATE OR REPLACE FUNCTION KaoShi_TuPian(p_session TEXT, p_id TEXT, p_which INTEGER)
RETURNS TABLE (发表号 TEXT, 图片 TEXT, 位图 BYTEA)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '20s' AS $$
DECLARE
    e RECORD;
BEGIN
    SELECT * INTO e FROM vx_session_examinee(p_session);
    IF e.考试人 IS NULL OR p_id IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT q.发表号, CASE WHEN p_which = 2 THEN q.图片2 ELSE q.图片 END, CASE WHEN p_which = 2 THEN q.位图2 ELSE q.位图 END
      FROM 总题库 q
     WHERE q.发表号 = p_id
       AND EXISTS (SELECT 1 FROM 考题库 t WHERE t.发表号 = q.发表号 AND t.考类 = e.考类 AND t.考试人 = e.考试人)
       AND (p_which IS DISTINCT FROM 2
            OR EXISTS (SELECT 1 FROM 考生表 k WHERE k.考类 = e.考类 AND k.考试人 = e.考试人 AND k.考毕否));
END;
$$;
REVOKE ALL ON FUNCTION KaoShi_TuPian(TEXT, TEXT, INTEGER) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoShi_TuPian(TEXT, TEXT, INTEGER) TO zol;

-- One answer of the exam screen, for the examinee of the examinee session while the exam
-- is open (the clock is counted as at every call of the screen, SaveUsedMinutes): the answer is stored with the points the server's rule gives
-- it (vx_answer_points, with the category's 多选半分), the server's time and the mark
-- emptied, in the examinee's own row 主键 of the category, only while 考试回答, 标记人
-- and 考试时间 still hold the values the screen read (a row changed since is not
-- written). 结果: 1 written; 0 not written (changed since, or the exam found closed);
-- -1 refused (no live session, a row of another examinee, a Null answer or one longer
-- than 20 characters). 写入时间: the 考试时间 written. 状态: the exam's state as
-- SaveUsedMinutes gives it (an exam found closed took no answer).
CREATE OR REPLACE FUNCTION HuiDa_KaoTi(p_session TEXT, p_key BIGINT,
    p_old_answer TEXT, p_old_marker TEXT, p_old_time TIMESTAMP(0), p_answer TEXT, OUT 结果 INTEGER,
    OUT 写入时间 TIMESTAMP(0), OUT 状态 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    e RECORD;
BEGIN
    结果 := -1;
    SELECT * INTO e FROM vx_session_examinee(p_session);
    IF e.考试人 IS NULL THEN
        RETURN;
    END IF;
    -- A row of another examinee and an answer longer than the screen stores (20
    -- characters: five option letters, a typed answer) are refused before anything is
    -- counted or locked.
    IF p_answer IS NULL OR char_length(p_answer) > 20
       OR NOT EXISTS (SELECT 1 FROM 考题库 t WHERE t.主键 = p_key AND t.考试人 = e.考试人 AND t.考类 = e.考类) THEN
        RETURN;
    END IF;
    结果 := 0;
    状态 := vx_exam_clock_count(e.考类, e.考试人, true);
    IF 状态 <> 0 THEN
        RETURN;
    END IF;
    UPDATE 考题库 t SET 考试回答 = p_answer, 标记人 = '', 考试时间 = localtimestamp(0),
           考试得分 = vx_answer_points(q.性质, q.答案, p_answer, t.得分数,
                                       (SELECT c.多选半分 FROM 考类表 c WHERE c.考类 = e.考类), q.发表号 IS NOT NULL)
      FROM (SELECT t2.主键 AS key, q2.发表号, q2.性质, q2.答案
              FROM 考题库 t2 LEFT JOIN 总题库 q2 ON q2.发表号 = t2.发表号 WHERE t2.主键 = p_key) q
     WHERE t.主键 = q.key AND t.考试人 = e.考试人 AND t.考类 = e.考类
       AND t.考试回答 IS NOT DISTINCT FROM p_old_answer AND t.标记人 IS NOT DISTINCT FROM p_old_marker
       AND t.考试时间 IS NOT DISTINCT FROM p_old_time
    RETURNING t.考试时间 INTO 写入时间;
    结果 := CASE WHEN FOUND THEN 1 ELSE 0 END;
END;
$$;
REVOKE ALL ON FUNCTION HuiDa_KaoTi(TEXT, BIGINT, TEXT, TEXT, TIMESTAMP, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION HuiDa_KaoTi(TEXT, BIGINT, TEXT, TEXT, TIMESTAMP, TEXT) TO zol;

-- The exam login, first call, for the examinee: compares p_exam_pw with the exam password
-- of the examinee's first row (by 主键) in the category (an empty password never matches)
-- and has the login guard book the attempt with its outcome, from the caller's address
-- (vx_login_record; no row is locked; the attempts of one examinee are decided one after
-- another). 尝试 is the attempt's token and all it answers, whatever the password, the
-- examinee or the wait; the client commits, then passes it to KaoSheng_DengLu, which
-- alone tells the outcome. A category or examinee name longer than any is refused (an
-- error) before anything else.
CREATE OR REPLACE FUNCTION vx_examinee_attempt(p_category TEXT, p_examinee TEXT, p_exam_pw TEXT, p_client INET)
RETURNS TEXT
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
BEGIN
    IF NOT vx_login_name_fits(p_category) OR NOT vx_login_name_fits(p_examinee) THEN
        RAISE EXCEPTION 'login name too long';
    END IF;
    RETURN vx_login_record('examinee', jsonb_build_array(p_category, p_examinee)::text, NULL, p_category, p_examinee,
                           EXISTS (SELECT 1 FROM 考生表 k WHERE k.考类 = p_category AND k.考试人 = p_examinee),
                           COALESCE(p_exam_pw, '') <> '' AND vx_examinee_matches(p_category, p_examinee, p_exam_pw),
                           NULL, p_client);
END;
$$;
CREATE FUNCTION KaoSheng_DengLu_ChangShi(p_category TEXT, p_examinee TEXT, p_exam_pw TEXT, OUT 尝试 TEXT)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    尝试 := vx_examinee_attempt(p_category, p_examinee, p_exam_pw, inet_client_addr());
END;
$$;
REVOKE ALL ON FUNCTION KaoSheng_DengLu_ChangShi(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_DengLu_ChangShi(TEXT, TEXT, TEXT) TO zol;

-- The exam login, second call: the outcome of the attempt p_attempt, handed out once and
-- only when an earlier transaction committed it (vx_login_release, with the login rules:
-- wrong passwords make the examinee wait at this address, never lock him out for all).
-- 结果 1 the password matched, 0 not (a wrong password, no such examinee, a wait or an
-- attempt not to be handed out: the same answer); 等待秒 on 0: the seconds the
-- examinee's next attempt from this address must wait (0 when none), 等待因 its rule (as
-- YcUserDengLu's, and 'category'). With p_login a
-- match also records the login in the examinee's rows (name, department, phone, 登录次数
-- + 1 and, at the first login (登录次数 below 1), 考试日 = the server's time), starts the
-- exam's clock (vx_exam_clock_start: an exam found over is handed in) and hands out the
-- examinee session (会话) that the exam's later calls pass in place of the password;
-- without it 会话 is Null. On a match the
-- other columns carry the examinee's first row as it stands after the login (never
-- 密码): the client role reads no more of 考生表 than the login lists need. Until the
-- hand-in the results (百分分, 考类排名 and the right counts, which an administrator's
-- scoring may have written meanwhile) come as a fresh draw leaves them (0, 990000): an
-- examinee learns nothing of the answers while they can still change. The
-- examinee's rows are locked only by a login that matched.
CREATE FUNCTION KaoSheng_DengLu(p_attempt TEXT, p_login BOOLEAN,
    p_姓名 TEXT, p_部门 TEXT, p_电话 TEXT, OUT 结果 INTEGER, OUT 等待秒 INTEGER, OUT 会话 TEXT,
    OUT 主键 BIGINT, OUT 考类 TEXT, OUT 考试人 TEXT, OUT 姓名 TEXT, OUT 部门 TEXT, OUT 电话 TEXT,
    OUT 设置日 TIMESTAMP(0), OUT 考试日 TIMESTAMP(0), OUT 有效日 TIMESTAMP(0), OUT 考毕否 BOOLEAN, OUT 百分分 REAL,
    OUT 总题分 REAL, OUT 登录次数 INTEGER, OUT 考试分钟 INTEGER, OUT 已用分钟 INTEGER, OUT 考类排名 INTEGER,
    OUT 知识题数 INTEGER, OUT 知识对数 INTEGER, OUT 判断题数 INTEGER, OUT 判断对数 INTEGER, OUT 单选题数 INTEGER,
    OUT 单选对数 INTEGER, OUT 多选题数 INTEGER, OUT 多选对数 INTEGER, OUT 填空题数 INTEGER, OUT 填空对数 INTEGER,
    OUT 解答题数 INTEGER, OUT 解答对数 INTEGER, OUT 总题数 INTEGER, OUT 总对数 INTEGER, OUT 等待因 TEXT)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
#variable_conflict use_column
DECLARE
    outcome RECORD := vx_login_release(p_attempt, 'examinee');
    p_category TEXT := outcome.考类;
    p_examinee TEXT := outcome.考试人;
    r 考生表;
BEGIN
    结果 := 0;
    等待秒 := outcome.wait_seconds;
    等待因 := outcome.cause;
    IF NOT outcome.ok OR NOT EXISTS (SELECT 1 FROM 考生表 k WHERE k.考类 = p_category AND k.考试人 = p_examinee) THEN
        RETURN;
    END IF;
    -- The login's success path.
    IF p_login THEN
        UPDATE 考生表 k SET 姓名 = p_姓名, 部门 = p_部门, 电话 = p_电话,
               登录次数 = COALESCE(k.登录次数, 0) + 1,
               考试日 = CASE WHEN COALESCE(k.登录次数, 0) < 1 THEN localtimestamp(0) ELSE k.考试日 END
         WHERE k.考类 = p_category AND k.考试人 = p_examinee;
        PERFORM vx_exam_clock_start(p_category, p_examinee);
        会话 := vx_session_new_examinee(p_category, p_examinee);
    END IF;
    SELECT * INTO r FROM 考生表 k WHERE k.考类 = p_category AND k.考试人 = p_examinee ORDER BY k.主键 LIMIT 1;
    IF NOT COALESCE(r.考毕否, false) THEN
        r.百分分 := 0; r.考类排名 := 990000; r.总对数 := 0; r.知识对数 := 0; r.判断对数 := 0; r.单选对数 := 0;
        r.多选对数 := 0; r.填空对数 := 0; r.解答对数 := 0;
    END IF;
    主键 := r.主键; 考类 := r.考类; 考试人 := r.考试人; 姓名 := r.姓名; 部门 := r.部门; 电话 := r.电话;
    设置日 := r.设置日; 考试日 := r.考试日; 有效日 := r.有效日; 考毕否 := r.考毕否; 百分分 := r.百分分;
    总题分 := r.总题分; 登录次数 := r.登录次数; 考试分钟 := r.考试分钟; 已用分钟 := r.已用分钟; 考类排名 := r.考类排名;
    知识题数 := r.知识题数; 知识对数 := r.知识对数; 判断题数 := r.判断题数; 判断对数 := r.判断对数;
    单选题数 := r.单选题数; 单选对数 := r.单选对数; 多选题数 := r.多选题数; 多选对数 := r.多选对数;
    填空题数 := r.填空题数; 填空对数 := r.填空对数; 解答题数 := r.解答题数; 解答对数 := r.解答对数;
    总题数 := r.总题数; 总对数 := r.总对数;
    结果 := 1;
END;
$$;
REVOKE ALL ON FUNCTION KaoSheng_DengLu(TEXT, BOOLEAN, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_DengLu(TEXT, BOOLEAN, TEXT, TEXT, TEXT) TO zol;

-- The category grid's pending changes, for "Zol" or "Mek" at level 8 or above, in one
-- transaction: p_changes is a JSON object {"delete": [考类, ...], "update": [[original
-- 考类, row], ...], "insert": [row, ...]}, each row an object of 考类表 columns (an update
-- names only the columns edited; the others keep what the row holds now). A row written
-- must be one the exam can run with (vx_exam_category_check). Any refused or failing
-- change undoes them all and raises the server's error text. 结果: rows changed.
CREATE OR REPLACE FUNCTION KaoLei_BaoCun(p_session TEXT, p_changes TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c JSONB;
    e JSONB;
    r 考类表;
    n INTEGER;
BEGIN
    IF NOT vx_session_is_maker(p_session, ARRAY['Zol', 'Mek'], 8) THEN
        RAISE EXCEPTION '用户身份不允许执行此远程操作' USING ERRCODE = 'insufficient_privilege';
    END IF;
    c := p_changes::jsonb;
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
        PERFORM vx_exam_category_check(r);
        结果 := 结果 + n;
    END LOOP;
    FOR e IN SELECT * FROM jsonb_array_elements(COALESCE(c -> 'insert', '[]'::jsonb)) LOOP
        r := jsonb_populate_record(NULL::考类表, e);
        PERFORM vx_exam_category_check(r);
        INSERT INTO 考类表 SELECT r.*;
        结果 := 结果 + 1;
    END LOOP;
END;
$$;
REVOKE ALL ON FUNCTION KaoLei_BaoCun(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoLei_BaoCun(TEXT, TEXT) TO zol;

-- The roster's rows for an exam administrator, 密码 included (the invigilators hand it
-- out): p_view 'all' (by 考类, 考试人), 'category' (the category by 考试人) or 'ranking'
-- (the category by 考类排名, then the time used: 已用分钟, then 已用余秒, as the ranking).
CREATE OR REPLACE FUNCTION KaoSheng_DuQu(p_session TEXT, p_view TEXT, p_category TEXT)
RETURNS TABLE (主键 BIGINT, 考类 TEXT, 考试人 TEXT, 密码 TEXT, 姓名 TEXT, 部门 TEXT, 电话 TEXT,
    设置日 TIMESTAMP(0), 考试日 TIMESTAMP(0), 有效日 TIMESTAMP(0), 考毕否 BOOLEAN, 百分分 REAL, 总题分 REAL,
    考试分钟 INTEGER, 已用分钟 INTEGER, 考类排名 INTEGER, 总题数 INTEGER, 总对数 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    IF NOT vx_exam_admin(p_session) THEN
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
              CASE WHEN p_view = 'ranking' THEN k.已用余秒 END,
              k.考试人, k.主键;
END;
$$;
REVOKE ALL ON FUNCTION KaoSheng_DuQu(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_DuQu(TEXT, TEXT, TEXT) TO zol;

-- A new examinee of a category, for an exam administrator, unless the examinee is there
-- already: 考试分钟 90, 考类排名 990000, 总题数 70, 考试日 2000-01-01, valid for 20 days
-- from p_now, no password yet. 结果: the rows found before (0: added; 1: there already;
-- 2: duplicates); -1 refused (also without a category or an examinee: a Null names no
-- one, and no later add would find the row).
CREATE OR REPLACE FUNCTION KaoSheng_TianJia(p_session TEXT, p_category TEXT, p_examinee TEXT, p_now TIMESTAMP,
    OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    结果 := -1;
    IF p_category IS NULL OR p_examinee IS NULL OR NOT vx_exam_admin(p_session) THEN
        RETURN;
    END IF;
    -- Two administrators adding the same examinee at once add one row.
    PERFORM pg_advisory_xact_lock(vx_lock_key('examinee add', p_category, p_examinee));
    SELECT LEAST(count(*), 2) INTO 结果 FROM 考生表 k WHERE k.考类 = p_category AND k.考试人 = p_examinee;
    IF 结果 = 0 THEN
        INSERT INTO 考生表 (考类, 考试人, 密码, 姓名, 部门, 电话, 设置日, 考试日, 有效日, 考毕否, 百分分, 总题分, 登录次数,
                            考试分钟, 已用分钟, 考类排名, 总题数, 总对数)
        VALUES (p_category, p_examinee, '', '', '', '', p_now, '2000-01-01', p_now + interval '20 days', false, 0, 0, 0,
                90, 0, 990000, 70, 0);
    END IF;
END;
$$;
REVOKE ALL ON FUNCTION KaoSheng_TianJia(TEXT, TEXT, TEXT, TIMESTAMP) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_TianJia(TEXT, TEXT, TEXT, TIMESTAMP) TO zol;

-- Every question set of a category deleted and its examinees reset, in one transaction,
-- for an exam administrator: dates 2010-01-01, results, counts and minutes 0, 考类排名
-- 990000; 考类, 考试人, 密码, 姓名, 部门, 电话 and 总题数 stay. 结果: sets' rows deleted;
-- -1 refused.
CREATE OR REPLACE FUNCTION KaoLei_ShanChuKaoTi(p_session TEXT, p_category TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '60s' AS $$
BEGIN
    结果 := -1;
    IF NOT vx_exam_admin(p_session) THEN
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
REVOKE ALL ON FUNCTION KaoLei_ShanChuKaoTi(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoLei_ShanChuKaoTi(TEXT, TEXT) TO zol;

-- The roster grid's pending changes, for an exam administrator, in one transaction:
-- p_changes is {"delete": [主键, ...], "update": [[主键, row], ...]}, each row an object of
-- the roster's columns but 主键 that were edited (the others keep what the row holds now,
-- such as the minutes an examinee's exam wrote meanwhile; no insert: examinees are added
-- one by one above). 考试分钟, when edited, must be a whole number from 1 to 999999999.
-- Any failing change undoes them all and raises the server's text.
-- 结果: rows changed.
CREATE OR REPLACE FUNCTION KaoSheng_BaoCun(p_session TEXT, p_changes TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    c JSONB;
    e JSONB;
    r 考生表;
    n INTEGER;
BEGIN
    IF NOT vx_exam_admin(p_session) THEN
        RAISE EXCEPTION '用户身份不允许执行此远程操作' USING ERRCODE = 'insufficient_privilege';
    END IF;
    c := p_changes::jsonb;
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
        -- Minutes typed for an exam must let it run: a whole number from 1 (an exam of no
        -- minutes is handed in by force at its first count).
        IF (e -> 1) ? '考试分钟' AND NOT COALESCE((e -> 1 ->> '考试分钟') ~ '^\s*\+?0*[1-9][0-9]{0,8}\s*$', false) THEN
            RAISE EXCEPTION '[考试分钟]输入错误！考试分钟数必须是 1 以上的整数：%',
                COALESCE(left(e -> 1 ->> '考试分钟', 20), '（空）') USING ERRCODE = 'check_violation';
        END IF;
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
REVOKE ALL ON FUNCTION KaoSheng_BaoCun(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION KaoSheng_BaoCun(TEXT, TEXT) TO zol;

