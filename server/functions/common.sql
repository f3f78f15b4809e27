-- Server functions, called by the client as SELECT * FROM name(...) with bound values.
-- Loaded by server/pgserver.sh as the owner role vx_owner.
--
-- The rule for every function the client calls (docs/ARCHITECTURE.md has the template):
-- SECURITY DEFINER with SET search_path = public, pg_temp and SET lock_timeout /
-- statement_timeout; it first finds the caller from the session it is given (p_session,
-- the token YcUserDengLu or KaoSheng_DengLu handed out) with the vx_session_* helpers,
-- before it takes any row or advisory lock, then the right from the caller's own server
-- row, read at this call; a session that is not live is refused like a wrong password;
-- a refusal changes nothing and gives the operation's failure result. Each function is
-- created, then REVOKE ALL ... FROM PUBLIC, then GRANT EXECUTE ... TO zol. Helpers
-- (vx_*) are granted to no one: they run inside the definer functions as the owner.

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


-- ---------------------------------------------------------------- sessions (owner only)

-- The idle expiry: a session unused this long has ended (vx_server_settings, 12 hours
-- when the row is missing).
CREATE OR REPLACE FUNCTION vx_session_idle() RETURNS INTERVAL
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE((SELECT s.session_idle FROM vx_server_settings s WHERE s.only_row), INTERVAL '12 hours');
$$;

-- The stored key of a token as the client holds it (64 hex digits); Null for anything
-- else, so a malformed token finds no session.
CREATE OR REPLACE FUNCTION vx_session_key(p_session TEXT) RETURNS BYTEA
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT CASE WHEN p_session ~ '^[0-9a-f]{64}$' THEN sha256(decode(p_session, 'hex')) END;
$$;

-- A new session of kind for the account or examinee given: 32 random bytes, handed out
-- as hex, stored only as their SHA-256. Sessions idle past the expiry are cleared here
-- (those another call holds stay for the next time).
CREATE OR REPLACE FUNCTION vx_session_new(p_kind TEXT, p_user TEXT, p_category TEXT, p_examinee TEXT) RETURNS TEXT
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    token BYTEA := gen_random_bytes(32);
BEGIN
    DELETE FROM vx_sessions s
     WHERE s.token_hash IN (SELECT o.token_hash FROM vx_sessions o
                             WHERE o.last_used < now() - vx_session_idle()
                             LIMIT 1000 FOR UPDATE SKIP LOCKED);
    INSERT INTO vx_sessions (token_hash, kind, 用户号, 考类, 考试人, started, last_used)
    VALUES (sha256(token), p_kind, p_user, p_category, p_examinee, now(), now());
    RETURN encode(token, 'hex');
END;
$$;

-- A session for an account whose password was just verified.
CREATE OR REPLACE FUNCTION vx_session_new_user(p_user TEXT) RETURNS TEXT
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT vx_session_new('user', p_user, NULL, NULL);
$$;

-- A session for an examinee of a category whose exam password was just verified.
CREATE OR REPLACE FUNCTION vx_session_new_examinee(p_category TEXT, p_examinee TEXT) RETURNS TEXT
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT vx_session_new('examinee', NULL, p_category, p_examinee);
$$;

-- The live session row of p_session and kind (Null values when unknown, ended, expired,
-- Null or malformed). Its last use is moved on at most once a minute and never waits for
-- a lock, so calls of one session do not queue on its row.
CREATE OR REPLACE FUNCTION vx_session_live(p_session TEXT, p_kind TEXT,
    OUT 用户号 TEXT, OUT 考类 TEXT, OUT 考试人 TEXT)
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    k BYTEA := vx_session_key(p_session);
    used TIMESTAMPTZ;
BEGIN
    IF k IS NULL THEN
        RETURN;
    END IF;
    SELECT s.用户号, s.考类, s.考试人, s.last_used INTO 用户号, 考类, 考试人, used
      FROM vx_sessions s WHERE s.token_hash = k AND s.kind = p_kind;
    IF used IS NULL OR used <= now() - vx_session_idle() THEN
        用户号 := NULL; 考类 := NULL; 考试人 := NULL;
        RETURN;
    END IF;
    IF used < now() - INTERVAL '1 minute' THEN
        UPDATE vx_sessions s SET last_used = now()
         WHERE s.token_hash IN (SELECT o.token_hash FROM vx_sessions o WHERE o.token_hash = k FOR UPDATE SKIP LOCKED);
    END IF;
END;
$$;

-- 用户号 of a live account session; Null when the session is not live.
CREATE OR REPLACE FUNCTION vx_session_user(p_session TEXT) RETURNS TEXT
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT l.用户号 FROM vx_session_live(p_session, 'user') l;
$$;

-- The caller of a live account session with the level of the caller's own server row,
-- read now (a Null level counts as 0); both Null when the session is not live or its
-- account is gone.
CREATE OR REPLACE FUNCTION vx_session_caller(p_session TEXT, OUT 用户号 TEXT, OUT 信誉度 INTEGER)
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
BEGIN
    SELECT u.用户号, COALESCE(u.信誉度, 0) INTO 用户号, 信誉度
      FROM 用户表 u WHERE u.用户号 = vx_session_user(p_session);
END;
$$;

-- The caller's level (see vx_session_caller); Null when the session is not live.
CREATE OR REPLACE FUNCTION vx_session_level(p_session TEXT) RETURNS INTEGER
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT c.信誉度 FROM vx_session_caller(p_session) c;
$$;

-- True when the session's caller is one of the maker accounts named, at minLevel or above.
CREATE OR REPLACE FUNCTION vx_session_is_maker(p_session TEXT, makers TEXT[], minLevel INTEGER) RETURNS BOOLEAN
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT COALESCE(c.信誉度 >= minLevel AND c.用户号 = ANY (makers), false) FROM vx_session_caller(p_session) c;
$$;

-- The examinee of a live examinee session; both Null otherwise.
CREATE OR REPLACE FUNCTION vx_session_examinee(p_session TEXT, OUT 考类 TEXT, OUT 考试人 TEXT)
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    SELECT l.考类, l.考试人 FROM vx_session_live(p_session, 'examinee') l;
$$;

-- ---------------------------------------------------------------- failed logins (owner only)

-- Forgets the failed logins of an account (a login that succeeded, an administrator's
-- new password). A row another call holds is left for that call, never waited for.
CREATE OR REPLACE FUNCTION vx_login_failures_clear(p_user TEXT) RETURNS VOID
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    DELETE FROM vx_login_failures f
     WHERE f.用户号 IN (SELECT o.用户号 FROM vx_login_failures o WHERE o.用户号 = p_user FOR UPDATE SKIP LOCKED);
$$;

-- The password check of a login (or of a typed old password) with the account's count of
-- failures in a row. True when p_pw is the password whose hash is stored and the account
-- is not waiting. Always exactly one bcrypt comparison, so an unknown account (p_user
-- Null), a waiting one, a wrong and a right password cost the same time. A failure of a
-- known account that is not waiting counts; from the fifth in a row its logins wait 60 s,
-- doubling with each further failure, at most an hour; a success clears the count. The
-- account row is never locked here: a held account row cannot make a login wait.
CREATE OR REPLACE FUNCTION vx_login_checked(p_user TEXT, p_pw TEXT, stored TEXT) RETURNS BOOLEAN
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    waiting BOOLEAN;
    ok BOOLEAN;
BEGIN
    SELECT f.locked_until > now() INTO waiting FROM vx_login_failures f WHERE f.用户号 = p_user;
    waiting := COALESCE(waiting, false);
    ok := vx_password_matches(p_pw, CASE WHEN waiting THEN NULL ELSE stored END);
    IF p_user IS NULL OR waiting THEN
        RETURN false;
    END IF;
    IF ok THEN
        PERFORM vx_login_failures_clear(p_user);
        RETURN true;
    END IF;
    INSERT INTO vx_login_failures AS f (用户号, failures) VALUES (p_user, 1)
    ON CONFLICT (用户号) DO UPDATE SET failures = f.failures + 1,
        locked_until = CASE WHEN f.failures + 1 >= 5
                            THEN now() + LEAST(60 * power(2, LEAST(f.failures + 1 - 5, 6)), 3600) * INTERVAL '1 second'
                       END;
    RETURN false;
END;
$$;

-- True when a new password fits bcrypt, which reads only its first 72 bytes (UTF-8).
CREATE OR REPLACE FUNCTION vx_password_fits(pw TEXT) RETURNS BOOLEAN
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT octet_length(convert_to(pw, 'UTF8')) <= 72;
$$;

-- ---------------------------------------------------------------- client functions

-- The end of a session of either kind (logout, program exit, the end of an exam).
-- 结果: 1 ended; 0 there was no such session (nothing changed).
CREATE OR REPLACE FUNCTION JieShu_HuiHua(p_session TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    DELETE FROM vx_sessions s WHERE s.token_hash = vx_session_key(p_session);
    GET DIAGNOSTICS 结果 = ROW_COUNT;
END;
$$;
REVOKE ALL ON FUNCTION JieShu_HuiHua(TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION JieShu_HuiHua(TEXT) TO zol;
