-- Server functions of the developer console.
-- Loaded by server/pgserver.sh as the owner role vx_owner, after common.sql (see there
-- for the rule every client function follows).

-- The developer console: runs a statement as typed, as the owner, for a session of
-- 'Mek' at level 9 only. p_value, when not Null, is bound as $1 (the console's text buffer).
-- 结果: the rows the statement processed; -2 the statement failed (信息: the server's
-- description; the statement's changes are undone); -1 refused (nothing ran).
CREATE OR REPLACE FUNCTION MekSql_ZhiXing(p_session TEXT, p_sql TEXT, p_value TEXT,
    OUT 结果 INTEGER, OUT 信息 TEXT)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
BEGIN
    信息 := '';
    IF NOT vx_session_is_maker(p_session, ARRAY['Mek'], 9) OR p_sql IS NULL THEN
        结果 := -1;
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
        结果 := -2;
        信息 := SQLERRM;
    END;
END;
$$;
REVOKE ALL ON FUNCTION MekSql_ZhiXing(TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION MekSql_ZhiXing(TEXT, TEXT, TEXT) TO zol;

-- The developer console's read of one field: the first column of the first row of the
-- query typed there, as text, with the same check as MekSql_ZhiXing. 结果: 1 a row (值
-- its value, Null for Null), 0 no row, -2 failed (信息 the description), -1 refused.
CREATE OR REPLACE FUNCTION MekSql_DuQu(p_session TEXT, p_sql TEXT,
    OUT 结果 INTEGER, OUT 值 TEXT, OUT 信息 TEXT)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    n BIGINT;
BEGIN
    信息 := '';
    IF NOT vx_session_is_maker(p_session, ARRAY['Mek'], 9) OR p_sql IS NULL THEN
        结果 := -1;
        RETURN;
    END IF;
    BEGIN
        EXECUTE p_sql INTO 值;
        GET DIAGNOSTICS n = ROW_COUNT;
        结果 := LEAST(n, 1);
    EXCEPTION WHEN OTHERS THEN
        结果 := -2;
        值 := NULL;
        信息 := SQLERRM;
    END;
END;
$$;
REVOKE ALL ON FUNCTION MekSql_DuQu(TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION MekSql_DuQu(TEXT, TEXT) TO zol;

