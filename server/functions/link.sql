-- Server functions of the link test and the settings row.
-- Loaded by server/pgserver.sh as the owner role vx_owner, after common.sql (see there
-- for the rule every client function follows).

-- The link test: the newest program version (settings column 程序版号), the newest
-- base-data version (新版号) and the server's own time. Reads only.
CREATE OR REPLACE FUNCTION ReadUx4SqlVersion(OUT verUx4 REAL, OUT verSql REAL, OUT SqlNow TIMESTAMP)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
    SELECT (SELECT b.程序版号 FROM 版本表 b WHERE b.软件ID = 'ZolVexa100'),
           (SELECT b.新版号 FROM 版本表 b WHERE b.软件ID = 'ZolVexa100'),
           LOCALTIMESTAMP(0);
$$;
REVOKE ALL ON FUNCTION ReadUx4SqlVersion() FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ReadUx4SqlVersion() TO zol;

-- The settings-row upload: four columns of the local row into the server row, for a
-- session of 'Mek' at level 9 only (it carries the scrambled server password). 结果:
-- 1 written; 0 refused, a Null value or no row (nothing written).
CREATE OR REPLACE FUNCTION ShangChuan_BanBen(p_session TEXT,
    p_新版说明 TEXT, p_SQL数据库 TEXT, p_Sql串地址 TEXT, p_备注 TEXT, OUT 结果 INTEGER)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = public, pg_temp
    SET lock_timeout = '3s' SET statement_timeout = '10s' AS $$
DECLARE
    n INTEGER;
BEGIN
    结果 := 0;
    IF NOT vx_session_is_maker(p_session, ARRAY['Mek'], 9)
       OR p_新版说明 IS NULL OR p_SQL数据库 IS NULL OR p_Sql串地址 IS NULL OR p_备注 IS NULL THEN
        RETURN;
    END IF;
    UPDATE 版本表 b SET 新版说明 = p_新版说明, SQL数据库 = p_SQL数据库, Sql串地址 = p_Sql串地址, 备注 = p_备注
     WHERE b.软件ID = 'ZolVexa100';
    GET DIAGNOSTICS n = ROW_COUNT;
    结果 := CASE WHEN n = 1 THEN 1 ELSE 0 END;
END;
$$;
REVOKE ALL ON FUNCTION ShangChuan_BanBen(TEXT, TEXT, TEXT, TEXT, TEXT) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION ShangChuan_BanBen(TEXT, TEXT, TEXT, TEXT, TEXT) TO zol;

