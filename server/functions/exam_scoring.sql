-- The scoring rule of remote exams on the server: the points of one answer and the
-- statistics of an examinee, computed from what the server stores. The program's own
-- rule (core/ScoringRule, core/AnswerRules, core/ExamScoring) is the same rule in C++;
-- autotests/remote_core/test_exam_scoring_rule_pg.cpp runs both on one table of cases.
-- Loaded before exams.sql. Owner-only helpers: granted to no one.
--
-- Arithmetic is single precision (REAL) as in the program, and sums run in 顺序号 order,
-- so the same rows give the same bits; rounding is half away from zero on the exact
-- decimal expansion of the value, as the program's "0.00" format rounds.


-- x rounded to `places` decimals, half away from zero on x's exact value (a float's
-- value is an integer over a power of two, so it has a finite decimal expansion).
CREATE OR REPLACE FUNCTION vx_round_real(x REAL, places INTEGER) RETURNS REAL
LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp AS $$
DECLARE
    d DOUBLE PRECISION;
    k INTEGER := 0;
    digits NUMERIC;
    cut NUMERIC;
BEGIN
    IF x IS NULL OR x = 'NaN'::real OR x = 'Infinity'::real OR x = '-Infinity'::real THEN
        RETURN x;
    END IF;
    d := abs(x::double precision);
    -- d * 2^k is the integer of x's binary expansion: exact in double precision.
    WHILE d <> trunc(d) LOOP
        d := d * 2;
        k := k + 1;
    END LOOP;
    IF k <= places THEN
        RETURN x;
    END IF;
    -- d / 2^k = d * 5^k / 10^k: digits holds the exact decimal digits.
    digits := d::numeric;
    FOR i IN 1 .. k LOOP
        digits := digits * 5;
    END LOOP;
    cut := 10::numeric ^ (k - places);
    digits := div(digits + cut / 2, cut);
    RETURN (sign(x) * digits / (10::numeric ^ places))::real;
END;
$$;

-- The partial credit of a multiple-choice answer that is not an exact match (the
-- program's PingFen_DaAn): blanks around both ignored; an exact match earns full (2 when
-- full is not above 0); otherwise 0 unless per_option is above 0, the answer has 1 to 5
-- characters and each of them is in the correct answer (case-sensitive); then
-- per_option x characters, capped at full, rounded to three decimals.
CREATE OR REPLACE FUNCTION vx_partial_credit(p_correct TEXT, p_given TEXT, p_full REAL, p_per_option REAL)
RETURNS REAL LANGUAGE plpgsql IMMUTABLE SET search_path = public, pg_temp AS $$
DECLARE
    correct TEXT := btrim(COALESCE(p_correct, ''), ' ');
    given TEXT := btrim(COALESCE(p_given, ''), ' ');
    full_points REAL := CASE WHEN p_full > 0 AND p_full <> 'NaN'::real THEN p_full ELSE 2 END;
    n INTEGER := char_length(given);
    points REAL;
BEGIN
    IF given = correct THEN
        RETURN full_points;
    END IF;
    IF p_per_option IS NULL OR NOT (p_per_option > 0) OR p_per_option = 'NaN'::real OR n < 1 OR n > 5 THEN
        RETURN 0;
    END IF;
    FOR i IN 1 .. n LOOP
        IF strpos(correct, substr(given, i, 1)) = 0 THEN
            RETURN 0;
        END IF;
    END LOOP;
    -- In double precision, where the product of a float and a small count is exact, so that
    -- a product beyond the float range is capped instead of failing the call.
    IF p_per_option::double precision * n > full_points THEN
        points := full_points;
    ELSE
        points := (p_per_option::double precision * n)::real;
    END IF;
    RETURN vx_round_real(points, 3);
END;
$$;

-- Whether an exam answer was given at all: it sorts after a single blank (an empty or
-- blank answer is no answer, whatever the question's answer holds). Like vx_bounded, it
-- names no table or function, so it has no SET clause: the planner inlines it into the
-- statistics' statement instead of calling it per row.
CREATE OR REPLACE FUNCTION vx_answered(p_answer TEXT) RETURNS BOOLEAN
LANGUAGE sql IMMUTABLE AS $$
    SELECT COALESCE(p_answer COLLATE "C" > ' ', false);
$$;

-- The points of one exam answer (the program's scoreExamAnswer): 0 when the question is
-- no longer in 总题库 or nothing was answered; the row's points for an exact match; the
-- partial credit for a multiple-choice type (8 to 13); 0 otherwise.
CREATE OR REPLACE FUNCTION vx_answer_points(p_type TEXT, p_correct TEXT, p_answer TEXT, p_points REAL,
    p_per_option REAL, p_present BOOLEAN) RETURNS REAL
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT CASE WHEN NOT COALESCE(p_present, false) OR NOT vx_answered(p_answer) THEN 0::real
                WHEN p_answer = COALESCE(p_correct, '') THEN COALESCE(p_points, 0)
                WHEN btrim(p_type) ~ '^[0-9]{1,2}$' AND btrim(p_type)::integer BETWEEN 8 AND 13
                    THEN vx_partial_credit(p_correct, p_answer, p_points, p_per_option)
                ELSE 0::real END;
$$;

-- The statistics of every examinee of a category (or the one p_examinee names), from the
-- stored rows, as the program's ExamScore computes them: counts and right counts per
-- kind (right: answered and equal to 正确答案, so an unanswered row is wrong and earns
-- nothing, whatever its 正确答案), 总题分 and the earned points summed in 顺序号 order and rounded to two decimals,
-- 百分分 = earned / possible x 100 rounded (0 when nothing is possible). An examinee
-- without rows gets zeros.
CREATE OR REPLACE FUNCTION vx_exam_statistics(p_category TEXT, p_examinee TEXT)
RETURNS TABLE (考试人 TEXT, 总题数 INTEGER, 总对数 INTEGER, 知识题数 INTEGER, 知识对数 INTEGER,
    判断题数 INTEGER, 判断对数 INTEGER, 单选题数 INTEGER, 单选对数 INTEGER, 多选题数 INTEGER, 多选对数 INTEGER,
    填空题数 INTEGER, 填空对数 INTEGER, 解答题数 INTEGER, 解答对数 INTEGER, 总题分 REAL, 综合得分 REAL, 百分分 REAL)
LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
BEGIN
    -- plpgsql plans with the values at hand, so one examinee's rows come by the index.
    RETURN QUERY
    WITH people AS (
        SELECT DISTINCT k.考试人 FROM 考生表 k
         WHERE k.考类 = p_category AND k.考试人 IS NOT NULL AND (p_examinee IS NULL OR k.考试人 = p_examinee)
    ), rows AS (
        -- Hash-joined on purpose: the plan cannot turn into a nested loop over a whole
        -- category when the tables' statistics are older than its rows.
        SELECT t.考试人, t.顺序号, t.主键, t.得分数, t.考试得分,
               vx_answered(t.考试回答) AND COALESCE(t.考试回答 = t.正确答案, false) AS right_,
               CASE WHEN btrim(t.性质) ~ '^[0-9]{1,2}$' THEN btrim(t.性质)::integer END AS code
          FROM 考题库 t
         WHERE t.考类 = p_category AND (p_examinee IS NULL OR t.考试人 = p_examinee)
    ), sums AS (
        SELECT r.考试人,
               count(*)::integer AS total, count(*) FILTER (WHERE r.right_)::integer AS rights,
               count(*) FILTER (WHERE r.code = 0)::integer AS c0,
               count(*) FILTER (WHERE r.code = 0 AND r.right_)::integer AS r0,
               count(*) FILTER (WHERE r.code = 1)::integer AS c1,
               count(*) FILTER (WHERE r.code = 1 AND r.right_)::integer AS r1,
               count(*) FILTER (WHERE r.code BETWEEN 2 AND 7)::integer AS c2,
               count(*) FILTER (WHERE r.code BETWEEN 2 AND 7 AND r.right_)::integer AS r2,
               count(*) FILTER (WHERE r.code BETWEEN 8 AND 13)::integer AS c3,
               count(*) FILTER (WHERE r.code BETWEEN 8 AND 13 AND r.right_)::integer AS r3,
               count(*) FILTER (WHERE r.code = 14)::integer AS c4,
               count(*) FILTER (WHERE r.code = 14 AND r.right_)::integer AS r4,
               count(*) FILTER (WHERE r.code = 15)::integer AS c5,
               count(*) FILTER (WHERE r.code = 15 AND r.right_)::integer AS r5,
               vx_round_real(sum(COALESCE(r.得分数, 0) ORDER BY r.顺序号, r.主键), 2) AS possible,
               vx_round_real(sum(COALESCE(r.考试得分, 0) ORDER BY r.顺序号, r.主键), 2) AS earned
          FROM rows r GROUP BY r.考试人
    )
    SELECT p.考试人, COALESCE(s.total, 0), COALESCE(s.rights, 0), COALESCE(s.c0, 0), COALESCE(s.r0, 0),
           COALESCE(s.c1, 0), COALESCE(s.r1, 0), COALESCE(s.c2, 0), COALESCE(s.r2, 0), COALESCE(s.c3, 0),
           COALESCE(s.r3, 0), COALESCE(s.c4, 0), COALESCE(s.r4, 0), COALESCE(s.c5, 0), COALESCE(s.r5, 0),
           COALESCE(s.possible, 0), COALESCE(s.earned, 0),
           CASE WHEN COALESCE(s.possible, 0) <> 0 THEN vx_round_real(s.earned / s.possible * 100::real, 2)
                ELSE 0::real END
      FROM people p LEFT JOIN sums s ON s.考试人 = p.考试人;
END;
$$;

-- The statistics of vx_exam_statistics written into the examinees' 考生表 rows (考毕否
-- and 已用分钟 stay). Returns the rows written. A row without points or earned points
-- cannot be scored: an error, nothing written.
CREATE OR REPLACE FUNCTION vx_exam_statistics_save(p_category TEXT, p_examinee TEXT) RETURNS INTEGER
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    n INTEGER;
BEGIN
    IF EXISTS (SELECT 1 FROM 考题库 t
                WHERE t.考类 = p_category AND (p_examinee IS NULL OR t.考试人 = p_examinee)
                  AND (t.得分数 IS NULL OR t.考试得分 IS NULL)) THEN
        RAISE EXCEPTION 'a row without points cannot be scored' USING ERRCODE = 'data_exception';
    END IF;
    UPDATE 考生表 k SET 总题数 = s.总题数, 总对数 = s.总对数, 知识题数 = s.知识题数, 知识对数 = s.知识对数,
           判断题数 = s.判断题数, 判断对数 = s.判断对数, 单选题数 = s.单选题数, 单选对数 = s.单选对数,
           多选题数 = s.多选题数, 多选对数 = s.多选对数, 填空题数 = s.填空题数, 填空对数 = s.填空对数,
           解答题数 = s.解答题数, 解答对数 = s.解答对数, 百分分 = s.百分分, 总题分 = s.总题分
      FROM vx_exam_statistics(p_category, p_examinee) s
     WHERE k.考类 = p_category AND k.考试人 = s.考试人;
    GET DIAGNOSTICS n = ROW_COUNT;
    RETURN n;
END;
$$;

-- ---------------------------------------------------------------- the exam clock
-- The server keeps an exam's time from its own timestamps, never from the client's
-- count: time runs while the examinee's exam screen is open, from each login (the exam
-- login calls vx_exam_clock_start) to the seal, the hand-in or the screen's last call
-- (an answer or its minute count). A sealed exam resumes with the time it had left; the
-- time between a screen that vanished without sealing (a crash, a lost link) and the
-- next login is not counted. 已用分钟 holds the whole minutes used (at most 考试分钟),
-- 已用余秒 the seconds beyond them, 计时时间 the time counted up to while the clock runs.
-- An administrator's new 已用分钟 counts from the next call on; a new draw or a reset of
-- the category (登录次数 back to 0) stops the clock and clears the seconds.

-- The seconds the examinee's row has used by now.
CREATE OR REPLACE FUNCTION vx_exam_seconds(k 考生表) RETURNS BIGINT
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT GREATEST(COALESCE(k.已用分钟, 0), 0)::bigint * 60 + GREATEST(COALESCE(k.已用余秒, 0), 0)
         + CASE WHEN k.计时时间 IS NULL THEN 0
                ELSE GREATEST(extract(epoch FROM localtimestamp(0) - k.计时时间), 0)::bigint END;
$$;

-- The state of the examinee's exam now: 0 open; 1 handed in; 3 past 有效日 (or without
-- one); 2 its time used up, beyond p_grace seconds past 考试分钟 (the grace lets an answer
-- or hand-in given in the last second arrive).
CREATE OR REPLACE FUNCTION vx_exam_state(k 考生表, p_grace INTEGER) RETURNS INTEGER
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT CASE WHEN COALESCE(k.考毕否, false) THEN 1
                WHEN k.有效日 IS NULL OR localtimestamp(0) > k.有效日 THEN 3
                WHEN vx_exam_seconds(k) > GREATEST(COALESCE(k.考试分钟, 0), 0)::bigint * 60 + p_grace THEN 2
                ELSE 0 END;
$$;

-- Counts the time of the examinee's exam up to now into 已用分钟 and 已用余秒 and leaves
-- the clock running from now (p_running) or stopped. A handed-in exam is left alone.
-- Returns the state of the first row (by 主键) with the grace of a write; Null when the
-- examinee has no row.
CREATE OR REPLACE FUNCTION vx_exam_clock(p_category TEXT, p_examinee TEXT, p_running BOOLEAN) RETURNS INTEGER
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    r 考生表;
    total BIGINT;
    minutes BIGINT;
    state INTEGER;
BEGIN
    FOR r IN SELECT * FROM 考生表 k WHERE k.考类 = p_category AND k.考试人 = p_examinee
                AND NOT COALESCE(k.考毕否, false) ORDER BY k.主键 FOR UPDATE LOOP
        -- Beyond the limit only "over" matters: an hour past it keeps the seconds in range.
        total := LEAST(vx_exam_seconds(r), GREATEST(COALESCE(r.考试分钟, 0), 0)::bigint * 60 + 3600);
        minutes := LEAST(total / 60, GREATEST(COALESCE(r.考试分钟, 0), 0));
        -- Calls at once count each second once: the later time stays.
        UPDATE 考生表 k SET 已用分钟 = minutes, 已用余秒 = total - minutes * 60,
               计时时间 = CASE WHEN p_running THEN GREATEST(localtimestamp(0), r.计时时间) END
         WHERE k.主键 = r.主键;
    END LOOP;
    SELECT vx_exam_state(k, 60) INTO state FROM 考生表 k
     WHERE k.考类 = p_category AND k.考试人 = p_examinee ORDER BY k.主键 LIMIT 1;
    RETURN state;
END;
$$;

-- Hands the examinee's exam in as the server holds it: the clock counted and stopped,
-- 考毕否 set, the statistics and 百分分 computed from the stored answers (a row that
-- cannot be scored leaves them: the scoring reports it). Returns the rows handed in.
CREATE OR REPLACE FUNCTION vx_exam_hand_in(p_category TEXT, p_examinee TEXT) RETURNS INTEGER
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    n INTEGER;
BEGIN
    PERFORM vx_exam_clock(p_category, p_examinee, false);
    UPDATE 考生表 k SET 考毕否 = true, 计时时间 = NULL
     WHERE k.考类 = p_category AND k.考试人 = p_examinee AND NOT COALESCE(k.考毕否, false);
    GET DIAGNOSTICS n = ROW_COUNT;
    BEGIN
        PERFORM vx_exam_statistics_save(p_category, p_examinee);
    EXCEPTION WHEN data_exception THEN
        NULL;
    END;
    RETURN n;
END;
$$;

-- The clock at a call of the exam screen: counted up to now, left running (p_running)
-- or stopped (the seal, the hand-in). An exam whose time is used up or whose 有效日 has
-- passed is handed in as the server holds it. Returns the state found: 0 open (the call
-- may write); 1 handed in before; 2 time used up, 3 past 有效日 (both handed in now).
CREATE OR REPLACE FUNCTION vx_exam_clock_count(p_category TEXT, p_examinee TEXT, p_running BOOLEAN) RETURNS INTEGER
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    state INTEGER := COALESCE(vx_exam_clock(p_category, p_examinee, p_running), 1);
BEGIN
    IF state IN (2, 3) THEN
        PERFORM vx_exam_hand_in(p_category, p_examinee);
    END IF;
    RETURN state;
END;
$$;

-- The exam login's start of the clock (called once by KaoSheng_DengLu when it lets the
-- examinee in): a clock a vanished screen left running stops at that screen's last call,
-- and runs again from now. An exam whose time is used up (no grace: nothing is in
-- flight) or whose 有效日 has passed is handed in as the server holds it, so the exam
-- screen opens on the result. Returns the state as vx_exam_clock_count does.
CREATE OR REPLACE FUNCTION vx_exam_clock_start(p_category TEXT, p_examinee TEXT) RETURNS INTEGER
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    state INTEGER;
BEGIN
    UPDATE 考生表 k SET 计时时间 = NULL
     WHERE k.考类 = p_category AND k.考试人 = p_examinee AND NOT COALESCE(k.考毕否, false);
    state := vx_exam_clock_count(p_category, p_examinee, true);
    IF state = 0 AND (SELECT vx_exam_state(k, 0) FROM 考生表 k WHERE k.考类 = p_category AND k.考试人 = p_examinee
                       ORDER BY k.主键 LIMIT 1) = 2 THEN
        PERFORM vx_exam_hand_in(p_category, p_examinee);
        state := 2;
    END IF;
    RETURN state;
END;
$$;

-- A new draw or a category's reset (登录次数 back below 1) starts the exam's time again.
CREATE OR REPLACE FUNCTION vx_exam_clock_reset() RETURNS TRIGGER
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
BEGIN
    IF COALESCE(NEW.登录次数, 0) < 1 THEN
        NEW.已用余秒 := 0;
        NEW.计时时间 := NULL;
    END IF;
    RETURN NEW;
END;
$$;
CREATE OR REPLACE TRIGGER 考生表_new_exam_clock BEFORE UPDATE OF 登录次数 ON 考生表
    FOR EACH ROW EXECUTE FUNCTION vx_exam_clock_reset();
