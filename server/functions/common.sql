-- Server functions, called by the client as SELECT * FROM name(...) with bound values.
-- Loaded by server/pgserver.sh as the owner role vx_owner.
--
-- The rule for every function the client calls (docs/ARCHITECTURE.md has the template):
-- SECURITY DEFINER with SET search_path = public, pg_temp and SET lock_timeout /
-- statement_timeout; it first finds the caller from the session it is given (p_session,
-- the token YcUserDengLu or KaoSheng_DengLu handed out) with the vx_session_* helpers,
-- before it takes any row or advisory lock, then the right from the caller's own server
-- row, read at this call; a session that is not live is refused like a wrong password;
-- a refusal changes nothing. A refused function answering one row with 结果 gives -1,
-- the one refusal value (the client's kServerRefusal, core/ServerCall.h), unless the
-- client's contract fixes that result: the logins and password change (0/1/2), the
-- profile read/save (0, as for no such account), ShangChuan_ShiJuan (1),
-- ShangChuan_BanBen (0) and the array of ShangChuan_ShiTiPi (Null). Each function is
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
-- password and a wrong one cost the same time; a Null on either side never matches. Nor
-- does a typed password longer than 72 bytes: bcrypt reads only the first 72, so it
-- would open an account whose password is exactly those (no password set here is longer).
CREATE OR REPLACE FUNCTION vx_password_matches(pw TEXT, stored TEXT) RETURNS BOOLEAN
LANGUAGE plpgsql SET search_path = public, pg_temp AS $$
DECLARE
    usable BOOLEAN := stored IS NOT NULL AND stored ~ '^\$2[abxy]\$[0-9]{2}\$.{53}$';
    computed TEXT := crypt(COALESCE(pw, ''), CASE WHEN usable THEN stored ELSE vx_dummy_hash() END);
BEGIN
    RETURN usable AND pw IS NOT NULL AND vx_password_fits(pw) AND computed = stored;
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


-- The key of a transaction's advisory lock, from the names of what it guards (the first
-- part names the guard: 'login', 'upload quota', ...). One form for every lock of the
-- server, so keys of different guards never meet, and never Null: a Null part is kept
-- as a JSON null, where a Null key would make the lock silently do nothing.
CREATE OR REPLACE FUNCTION vx_lock_key(VARIADIC parts TEXT[]) RETURNS BIGINT
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT hashtextextended(COALESCE(to_jsonb(parts), 'null'::jsonb)::text, 0);
$$;

-- ---------------------------------------------------------------- sessions (owner only)

-- The idle expiry: a session unused this long has ended (vx_server_settings, 12 hours
-- when the row is missing).
CREATE OR REPLACE FUNCTION vx_session_idle() RETURNS INTERVAL
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE((SELECT s.session_idle FROM vx_server_settings s WHERE s.only_row), INTERVAL '12 hours');
$$;

-- The absolute lifetime: a session this old has ended, however often it is used
-- (vx_server_settings, 24 hours when the row is missing).
CREATE OR REPLACE FUNCTION vx_session_lifetime() RETURNS INTERVAL
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT COALESCE((SELECT s.session_lifetime FROM vx_server_settings s WHERE s.only_row), INTERVAL '24 hours');
$$;

-- The stored key of a token as the client holds it (64 hex digits); Null for anything
-- else, so a malformed token finds no session.
CREATE OR REPLACE FUNCTION vx_session_key(p_session TEXT) RETURNS BYTEA
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT CASE WHEN p_session ~ '^[0-9a-f]{64}$' THEN sha256(decode(p_session, 'hex')) END;
$$;

-- A new session of kind for the account or examinee given: 32 random bytes, handed out
-- as hex, stored only as their SHA-256. Sessions idle past the expiry or past their
-- lifetime are cleared here (those another call holds stay for the next time).
CREATE OR REPLACE FUNCTION vx_session_new(p_kind TEXT, p_user TEXT, p_category TEXT, p_examinee TEXT) RETURNS TEXT
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    token BYTEA := gen_random_bytes(32);
BEGIN
    DELETE FROM vx_sessions s
     WHERE s.token_hash IN (SELECT o.token_hash FROM vx_sessions o
                             WHERE o.last_used < now() - vx_session_idle()
                                OR o.started < now() - vx_session_lifetime()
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

-- The live session row of p_session and kind (Null values when unknown, ended, expired
-- (idle or past its lifetime), Null or malformed). Its last use is moved on at most once
-- a minute and never waits for a lock, so calls of one session do not queue on its row.
CREATE OR REPLACE FUNCTION vx_session_live(p_session TEXT, p_kind TEXT,
    OUT 用户号 TEXT, OUT 考类 TEXT, OUT 考试人 TEXT)
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    k BYTEA := vx_session_key(p_session);
    used TIMESTAMPTZ;
    born TIMESTAMPTZ;
BEGIN
    IF k IS NULL THEN
        RETURN;
    END IF;
    SELECT s.用户号, s.考类, s.考试人, s.last_used, s.started INTO 用户号, 考类, 考试人, used, born
      FROM vx_sessions s WHERE s.token_hash = k AND s.kind = p_kind;
    IF used IS NULL OR used <= now() - vx_session_idle() OR born <= now() - vx_session_lifetime() THEN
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
-- account is gone. The session is read once, then the account by its key: a volatile
-- call in the row filter would read the session (and move its last use on) once for
-- every account on the server.
CREATE OR REPLACE FUNCTION vx_session_caller(p_session TEXT, OUT 用户号 TEXT, OUT 信誉度 INTEGER)
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    who TEXT := vx_session_user(p_session);
BEGIN
    IF who IS NULL THEN
        RETURN;
    END IF;
    SELECT u.用户号, COALESCE(u.信誉度, 0) INTO 用户号, 信誉度 FROM 用户表 u WHERE u.用户号 = who;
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

-- ---------------------------------------------------------------- login attempts (owner only)
--
-- A client controls its own transactions: it may roll back, hold a transaction open or
-- wrap a call in a sub-block that ends in an exception. So a login's books (the attempt,
-- its outcome, the lock that decides attempts one after another) never live in the
-- caller's transaction: the login guard keeps them in a transaction of its own, on a
-- connection of its own role back to this database (vx_guard_run: dblink to the foreign
-- server vx_guard_link, role vx_guard, at most a few dozen at once), committed before the
-- first call answers and holding its lock for milliseconds. A login is two calls: the
-- first compares the password in the caller's backend, has the guard book the attempt
-- with its outcome (vx_login_record, vx_login_book) and answers only the attempt's
-- token; the second (vx_login_release) hands the outcome out once, in a later
-- transaction. An attempt that is booked stays booked, whatever the caller does with
-- its own transaction; a transaction held open holds up no one, and takes no lock per
-- call.
--
-- The tries of one subject (an account, or an examinee of a category) are decided
-- strictly one after another, from every address alike: the guard's transaction locks
-- the subject's key (vx_lock_key) while it reads the rules and books, so each try sees
-- every try before it and the rules' bounds hold for bursts from many addresses. A try
-- that finds the key held for two seconds (another try of the subject being decided) is
-- booked uncompared and told so ('busy').

-- The numbers of the login rules (vx_login_wait, vx_login_book), in one place.
CREATE OR REPLACE FUNCTION vx_login_limits(
    OUT key_short INTEGER, OUT key_short_window INTERVAL, OUT key_day INTEGER,
    OUT subject_hour INTEGER, OUT address_day INTEGER,
    OUT category_per_examinee INTEGER, OUT category_least INTEGER,
    OUT flood INTEGER, OUT flood_window INTERVAL, OUT turn_wait INTERVAL)
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT 5, INTERVAL '15 minutes', 20, 30, 2000, 3, 30, 300, INTERVAL '5 minutes', INTERVAL '2 seconds';
$$;

-- The longest name a login records (用户号, 考类, 考试人: longer than any the program makes);
-- a longer one is refused before anything is compared or stored.
CREATE OR REPLACE FUNCTION vx_login_name_fits(p_name TEXT) RETURNS BOOLEAN
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT p_name IS NULL OR char_length(p_name) <= 100;
$$;

-- True when the owner trusts the address (vx_login_trusted).
CREATE OR REPLACE FUNCTION vx_login_is_trusted(p_client INET) RETURNS BOOLEAN
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT p_client IS NOT NULL AND EXISTS (SELECT 1 FROM vx_login_trusted t WHERE p_client <<= t.client);
$$;

-- A client address as the login rules count it: an IPv6 address by its /64, the network
-- one subscriber holds (as the firewall counts it); any other address as it is.
CREATE OR REPLACE FUNCTION vx_login_net(p_client INET) RETURNS INET
LANGUAGE sql IMMUTABLE SET search_path = public, pg_temp AS $$
    SELECT CASE WHEN family(p_client) = 6 AND NOT p_client <<= '::ffff:0:0/96'::inet
                THEN network(set_masklen(p_client, 64))::inet
                ELSE host(p_client)::inet END;
$$;

-- The rules, in one place: until when attempts of the subject from p_client (as
-- vx_login_net counts it) must wait, and the rule that makes them (cause); Null when
-- they may go on. in_slot: an attempt that goes on takes the subject's slot. Read by
-- the guard under the subject's lock, and at release for the wait an answer names.
--   key (subject and address): 5 failures in 15 minutes and 20 in a day; a success at
--       the key starts its count again ('key');
--   address (every subject of the kind): 2000 failures in a day, so that what one
--       address keeps stays bounded however many names it tries ('address');
--   examinee's category at the address: past 3 failures for each examinee of the
--       category within the hour (30 at least), counted only at names the category
--       has, so that guessing across its examinees gains nothing ('category');
--   the subject's slot: past 30 failures of the subject within the hour over every
--       address, one attempt a minute, shared ('slot': slowed, never locked).
-- The category and the slot hold only a key that has failed within the hour itself
-- (since its last success): a user who has not slipped is never held by others'
-- failures, and neither is an examinee whose password the roster renewed (that forgets
-- his attempts). A trusted address is held only to its own key. A failure is an attempt
-- counted and not matched; a new password (vx_password_changed, the examinee trigger)
-- starts every count of its subject again.
CREATE OR REPLACE FUNCTION vx_login_wait(p_kind TEXT, p_subject TEXT, p_category TEXT, p_client INET, p_trusted BOOLEAN,
    OUT until TIMESTAMPTZ, OUT cause TEXT, OUT in_slot BOOLEAN)
LANGUAGE plpgsql STABLE SET search_path = public, pg_temp AS $$
DECLARE
    n RECORD;
    since TIMESTAMPTZ;
    lim INTEGER;
    win INTERVAL;
    w TIMESTAMPTZ;
    r TEXT;
BEGIN
    SELECT * INTO n FROM vx_login_limits();
    in_slot := false;
    SELECT max(a.at) INTO since FROM vx_login_attempts a
     WHERE a.kind = p_kind AND a.subject = p_subject AND a.client IS NOT DISTINCT FROM p_client AND a.matched;
    FOR lim, win IN VALUES (n.key_short, n.key_short_window), (n.key_day, INTERVAL '1 day') LOOP
        SELECT a.at + win INTO w FROM vx_login_attempts a
         WHERE a.kind = p_kind AND a.subject = p_subject AND a.client IS NOT DISTINCT FROM p_client
           AND a.counted AND NOT a.matched AND a.at > GREATEST(now() - win, since)
         ORDER BY a.at DESC OFFSET lim - 1 LIMIT 1;
        IF w > COALESCE(until, now()) THEN
            until := w; cause := 'key';
        END IF;
    END LOOP;
    IF p_trusted THEN
        RETURN;
    END IF;
    SELECT a.at + INTERVAL '1 day' INTO w FROM vx_login_attempts a
     WHERE COALESCE(a.client, '::') = COALESCE(p_client, '::') AND a.kind = p_kind AND a.counted AND NOT a.matched
       AND a.at > now() - INTERVAL '1 day'
     ORDER BY a.at DESC OFFSET n.address_day - 1 LIMIT 1;
    IF w > COALESCE(until, now()) THEN
        until := w; cause := 'address';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM vx_login_attempts a
                    WHERE a.kind = p_kind AND a.subject = p_subject AND a.client IS NOT DISTINCT FROM p_client
                      AND a.counted AND NOT a.matched AND a.at > GREATEST(now() - INTERVAL '1 hour', since)) THEN
        RETURN;
    END IF;
    IF p_kind = 'examinee' THEN
        lim := GREATEST(n.category_least,
                        n.category_per_examinee * (SELECT count(DISTINCT k.考试人) FROM 考生表 k WHERE k.考类 = p_category));
        SELECT a.at + INTERVAL '1 hour' INTO w FROM vx_login_attempts a
         WHERE a.kind = 'examinee' AND a.考类 = p_category AND a.client IS NOT DISTINCT FROM p_client AND a.known
           AND a.counted AND NOT a.matched AND a.at > now() - INTERVAL '1 hour'
         ORDER BY a.at DESC OFFSET lim - 1 LIMIT 1;
        IF w > COALESCE(until, now()) THEN
            until := w; cause := 'category';
        END IF;
    END IF;
    IF (SELECT count(*) FROM (SELECT 1 FROM vx_login_attempts a
                               WHERE a.kind = p_kind AND a.subject = p_subject AND a.counted AND NOT a.matched
                                 AND a.at > now() - INTERVAL '1 hour' LIMIT n.subject_hour) f) >= n.subject_hour THEN
        in_slot := until IS NULL;
        SELECT max(a.at) + INTERVAL '1 minute' INTO w FROM vx_login_attempts a
         WHERE a.kind = p_kind AND a.subject = p_subject AND a.shared AND a.at > now() - INTERVAL '1 minute';
        IF w > COALESCE(until, now()) THEN
            until := w; cause := 'slot'; in_slot := false;
        END IF;
    END IF;
END;
$$;

-- The guard's part of a login attempt, run on the guard's own connection (vx_login_record)
-- as its role vx_guard, in a transaction of its own: takes the subject's lock (waited
-- for at most two seconds: then the attempt is booked uncompared, 'busy'), reads the
-- rules and books the attempt with its outcome (p_matched: the typed password matched;
-- p_known: the subject exists; p_new_hash: kept for the login only on a match). When a
-- rule holds the key, the attempt counts nothing and keeps no outcome. Attempts older
-- than a day (every rule's window), and those not counted once their five minutes for
-- the answer are over, are cleared here. An untrusted address with 300 attempts not
-- counted within five minutes (a flood: the program waits when told to) is refused
-- before anything is stored; with the address rule the rows an untrusted address keeps
-- stay bounded, and an unknown name takes no more room than a known one. True when the
-- attempt was compared.
CREATE OR REPLACE FUNCTION vx_login_book(p_token_hash BYTEA, p_kind TEXT, p_subject TEXT, p_user TEXT, p_category TEXT,
    p_examinee TEXT, p_known BOOLEAN, p_matched BOOLEAN, p_new_hash TEXT, p_client INET, p_caller_xid XID8)
RETURNS BOOLEAN
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '2s' SET statement_timeout = '10s' AS $$
DECLARE
    n RECORD;
    net INET := vx_login_net(p_client);
    trusted BOOLEAN := vx_login_is_trusted(p_client);
    w RECORD;
BEGIN
    SELECT * INTO n FROM vx_login_limits();
    DELETE FROM vx_login_attempts a
     WHERE a.token_hash IN (SELECT o.token_hash FROM vx_login_attempts o WHERE o.at < now() - INTERVAL '1 day'
                             LIMIT 1000 FOR UPDATE SKIP LOCKED);
    DELETE FROM vx_login_attempts a
     WHERE a.token_hash IN (SELECT o.token_hash FROM vx_login_attempts o
                             WHERE NOT o.counted AND o.at < now() - n.flood_window
                             LIMIT 1000 FOR UPDATE SKIP LOCKED);
    IF NOT trusted
       AND (SELECT count(*) FROM (SELECT 1 FROM vx_login_attempts a
                                   WHERE COALESCE(a.client, '::') = COALESCE(net, '::') AND NOT a.counted
                                     AND a.at > now() - n.flood_window LIMIT n.flood) f) >= n.flood THEN
        RAISE EXCEPTION 'too many login attempts from this address';
    END IF;
    BEGIN
        PERFORM pg_advisory_xact_lock(vx_lock_key('login', p_kind, p_subject));
        SELECT * INTO w FROM vx_login_wait(p_kind, p_subject, p_category, net, trusted);
    EXCEPTION WHEN lock_not_available THEN
        SELECT clock_timestamp() + n.turn_wait AS until, 'busy' AS cause, false AS in_slot INTO w;
    END;
    INSERT INTO vx_login_attempts (token_hash, kind, subject, 用户号, 考类, 考试人, client, trusted, xid, at, counted,
                                   matched, known, wait_until, wait_cause, new_hash, shared)
    VALUES (p_token_hash, p_kind, p_subject, p_user, p_category, p_examinee, net, trusted, p_caller_xid, now(),
            w.until IS NULL, w.until IS NULL AND COALESCE(p_matched, false), COALESCE(p_known, false), w.until, w.cause,
            CASE WHEN w.until IS NULL AND p_matched THEN p_new_hash END, w.in_slot);
    RETURN w.until IS NULL;
END;
$$;
REVOKE ALL ON FUNCTION vx_login_book(BYTEA, TEXT, TEXT, TEXT, TEXT, TEXT, BOOLEAN, BOOLEAN, TEXT, INET, XID8) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION vx_login_book(BYTEA, TEXT, TEXT, TEXT, TEXT, TEXT, BOOLEAN, BOOLEAN, TEXT, INET, XID8) TO vx_guard;

-- Runs one statement (answering one text value) on the guard's own connection, in a
-- transaction of its own that commits whatever the caller's transaction does, and
-- answers its value. The connection is made for the statement and closed after it, so
-- no backend keeps one; while the guard's role is at its connection limit (a burst of
-- logins) it is tried again for about three seconds, then the call is refused as busy
-- (SQLSTATE 53300). The statement is the caller's own text, built with format's %L. A
-- caller in a read-only transaction (a condition string runs in one) is refused as any
-- write there is: what the guard books is a write, wherever it commits.
CREATE OR REPLACE FUNCTION vx_guard_run(p_statement TEXT) RETURNS TEXT
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    link CONSTANT TEXT := 'vx_guard';
    answer TEXT;
    tries INTEGER := 0;
BEGIN
    IF current_setting('transaction_read_only') = 'on' THEN
        RAISE EXCEPTION 'cannot book a login attempt in a read-only transaction' USING ERRCODE = 'read_only_sql_transaction';
    END IF;
    IF link = ANY (COALESCE(dblink_get_connections(), '{}')) THEN
        PERFORM dblink_disconnect(link);
    END IF;
    LOOP
        BEGIN
            PERFORM dblink_connect(link, 'vx_guard_link');
            EXIT;
        EXCEPTION WHEN sqlclient_unable_to_establish_sqlconnection THEN
            tries := tries + 1;
            IF tries >= 30 THEN
                RAISE EXCEPTION 'the login guard is busy' USING ERRCODE = 'too_many_connections';
            END IF;
            PERFORM pg_sleep(0.05 + random() * 0.1);
        END;
    END LOOP;
    BEGIN
        SELECT t.v INTO answer FROM dblink(link, p_statement) AS t(v TEXT);
    EXCEPTION WHEN OTHERS THEN
        PERFORM dblink_disconnect(link);
        RAISE;
    END;
    PERFORM dblink_disconnect(link);
    RETURN answer;
END;
$$;

-- Records a login attempt of the subject from p_client whose password was just compared
-- (see vx_login_book) through the guard, and answers its token (64 hex digits; only its
-- SHA-256 is kept).
CREATE OR REPLACE FUNCTION vx_login_record(p_kind TEXT, p_subject TEXT, p_user TEXT, p_category TEXT,
    p_examinee TEXT, p_known BOOLEAN, p_matched BOOLEAN, p_new_hash TEXT, p_client INET) RETURNS TEXT
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = public, pg_temp AS $$
DECLARE
    token BYTEA := gen_random_bytes(32);
BEGIN
    PERFORM vx_guard_run(format(
        'SELECT public.vx_login_book(%L::bytea, %L, %L, %L, %L, %L, %L::boolean, %L::boolean, %L, %L::inet, %L::xid8)',
        sha256(token), p_kind, p_subject, p_user, p_category, p_examinee, p_known, p_matched, p_new_hash, p_client,
        pg_current_xact_id()));
    RETURN encode(token, 'hex');
END;
$$;

-- Whole seconds from now until a wait ends (at least 1), 0 when there is none.
CREATE OR REPLACE FUNCTION vx_wait_seconds(p_until TIMESTAMPTZ) RETURNS INTEGER
LANGUAGE sql STABLE SET search_path = public, pg_temp AS $$
    SELECT CASE WHEN p_until > now() THEN GREATEST(1, ceil(extract(epoch FROM p_until - now())))::INTEGER ELSE 0 END;
$$;

-- The second call's part: hands out the outcome of the attempt p_attempt of kind, once.
-- ok only for an attempt that matched, booked for another transaction than the caller's
-- (a sub-block shares it), at most 5 minutes old and not handed out before. Otherwise
-- wait_seconds is the wait the subject's next attempt from that address meets (0 when
-- none; at least 1 for a try not compared, so that such a try never reads as a wrong
-- password), and cause the rule that makes it (vx_login_wait; 'busy' for a try that
-- came while another of the subject was being decided). The names of the attempt's
-- subject come with ok. Locks only the attempt's own row.
CREATE OR REPLACE FUNCTION vx_login_release(p_attempt TEXT, p_kind TEXT,
    OUT ok BOOLEAN, OUT wait_seconds INTEGER, OUT cause TEXT, OUT 用户号 TEXT, OUT 考类 TEXT, OUT 考试人 TEXT,
    OUT new_hash TEXT)
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    k BYTEA := vx_session_key(p_attempt);
    a vx_login_attempts;
    w RECORD;
BEGIN
    ok := false;
    wait_seconds := 0;
    IF k IS NULL THEN
        RETURN;
    END IF;
    UPDATE vx_login_attempts x SET released = now()
     WHERE x.token_hash = k AND x.kind = p_kind AND x.released IS NULL
       AND x.xid <> pg_current_xact_id() AND x.at > now() - INTERVAL '5 minutes'
    RETURNING x.* INTO a;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF NOT a.counted THEN
        wait_seconds := GREATEST(1, vx_wait_seconds(a.wait_until));
        cause := a.wait_cause;
        RETURN;
    END IF;
    IF NOT a.matched THEN
        SELECT * INTO w FROM vx_login_wait(p_kind, a.subject, a.考类, a.client, a.trusted);
        wait_seconds := vx_wait_seconds(w.until);
        cause := CASE WHEN wait_seconds > 0 THEN w.cause END;
        RETURN;
    END IF;
    UPDATE vx_login_attempts x SET succeeded = true WHERE x.token_hash = k;
    ok := true;
    用户号 := a.用户号;
    考类 := a.考类;
    考试人 := a.考试人;
    new_hash := a.new_hash;
END;
$$;

-- The first call's part for an account: compares p_pw with the account's password (one
-- bcrypt comparison whatever the account, vx_password_matches) and records the attempt
-- from p_client. A stored hash of a lower cost than 10 gets a new one of the typed
-- password, made whatever the outcome (so the time tells nothing of it) and kept only on
-- a match, for the login to store. A name longer than any account's is refused (an
-- error) before anything else.
CREATE OR REPLACE FUNCTION vx_user_attempt(p_id TEXT, p_pw TEXT, p_client INET) RETURNS TEXT
LANGUAGE plpgsql VOLATILE SET search_path = public, pg_temp AS $$
DECLARE
    stored TEXT;
    matched BOOLEAN;
    stronger TEXT;
BEGIN
    IF NOT vx_login_name_fits(p_id) THEN
        RAISE EXCEPTION 'login name too long';
    END IF;
    SELECT u.密码 INTO stored FROM 用户表 u WHERE u.用户号 = p_id;
    matched := vx_password_matches(p_pw, stored);
    IF substr(stored, 5, 2) < '10' THEN
        stronger := vx_hash_password(COALESCE(p_pw, ''));
    END IF;
    RETURN vx_login_record('user', COALESCE(p_id, ''), p_id, NULL, NULL, stored IS NOT NULL, matched, stronger, p_client);
END;
$$;

-- A new password of an account (set by its owner or an administrator): the account's
-- other sessions end (p_keep_session, the caller's own, stays when it is one of them) and
-- every count of its logins starts again. Called wherever an account's password is set.
CREATE OR REPLACE FUNCTION vx_password_changed(p_user TEXT, p_keep_session TEXT) RETURNS VOID
LANGUAGE sql VOLATILE SET search_path = public, pg_temp AS $$
    DELETE FROM vx_sessions s
     WHERE s.kind = 'user' AND s.用户号 = p_user AND s.token_hash IS DISTINCT FROM vx_session_key(p_keep_session);
    DELETE FROM vx_login_attempts a WHERE a.kind = 'user' AND a.subject = p_user;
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
