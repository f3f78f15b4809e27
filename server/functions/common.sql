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

