-- Roles, database and rights of the shared server. Run by server/pgserver.sh as the
-- superuser at every start and before the owner loads the objects, starting in the
-- database "postgres"; safe to run again, and it also brings a cluster made by an older
-- script (where zol owned everything) into this form.
--
-- zol is the public: every copy of the program logs in as zol. What one zol session
-- could do to the others is closed here: zol has no password (it logs in with the
-- program's client certificate, pg_hba.conf), so a password it sets itself opens
-- nothing; its limits are superuser settings it cannot lift; backend signalling, large
-- objects and advisory locks are closed to it; it reaches no other database. PostgreSQL
-- still lets every role change its own defaults of ordinary settings, so running this
-- again (every start and reload-schema do) resets zol's defaults in every database and
-- ends the zol sessions (a hostile one would set them again).
--
-- vx_owner: NOLOGIN; owns the database, the schema public, every table and function.
--           Administrators reach it with SET ROLE (see README).
-- zol:      the login role every client shares (its password ships with the program).
--           Owns nothing; reads the granted columns (access.sql) and writes only by
--           calling the SECURITY DEFINER functions (server/functions/).
-- vx_guard: the login guard's own connections back to the program's database (dblink
--           from the owner's functions, server/functions/common.sql): books login
--           attempts in transactions no client controls. Logs in on the socket only, by
--           a password made anew at every load (pgserver.sh, :guard_pw), which only the
--           owner's user mapping holds; may run the guard's function alone; at most
--           :guard_limit connections.

SET client_min_messages = warning;
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vx_owner') AS need_owner,
       NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zol') AS need_zol,
       NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vx_guard') AS need_guard,
       NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = 'ZolVexa100') AS need_db \gset
\if :need_owner
CREATE ROLE vx_owner NOLOGIN;
\endif
-- zol logs in again once the load is done (server/pgserver.sh gives it LOGIN).
\if :need_zol
CREATE ROLE zol NOLOGIN;
\endif
ALTER ROLE zol PASSWORD NULL;
\if :need_guard
CREATE ROLE vx_guard NOLOGIN;
\endif
-- The guard's password is never written to the log, not even in a failed statement's text.
SET log_min_error_statement = panic;
SET log_statement = 'none';
ALTER ROLE vx_guard LOGIN PASSWORD :'guard_pw' CONNECTION LIMIT :guard_limit
    NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
RESET log_statement;
RESET log_min_error_statement;
ALTER ROLE vx_owner NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
ALTER ROLE zol NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
\if :need_db
CREATE DATABASE "ZolVexa100" OWNER vx_owner ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C.UTF-8' TEMPLATE template0;
\endif

-- zol's own defaults (and the guard's), in every database and for all, go; the intended
-- ones follow.
SELECT format('ALTER ROLE %I IN DATABASE %I RESET ALL', s.setrole::regrole, d.datname)
  FROM pg_db_role_setting s JOIN pg_database d ON d.oid = s.setdatabase
 WHERE s.setrole IN ('zol'::regrole, 'vx_guard'::regrole) \gexec
ALTER ROLE zol RESET ALL;
ALTER ROLE vx_guard RESET ALL;

-- Clients of the one role must not see each other's statements: Qt's PostgreSQL driver
-- writes bound values (passwords among them) into the statement text. Nor does the
-- server log keep a zol statement's text; nor one of the guard's, which carry the
-- attempts' names.
SELECT format('ALTER ROLE %I SET %s', r, setting)
  FROM unnest(ARRAY['zol', 'vx_guard']) r,
       unnest(ARRAY['track_activities = off', 'log_statement = ''none''', 'log_min_error_statement = ''panic''',
                    'log_min_duration_statement = -1', 'log_min_duration_sample = -1', 'log_transaction_sample_rate = 0',
                    'log_parameter_max_length_on_error = 0', 'log_parameter_max_length = 0']) setting \gexec
-- No zol error reaches the log either: an error message quotes the input it refuses in
-- full (a cast of a 1 MB text, say), so one call could add megabytes. FATAL and LOG
-- lines (a refused or ended connection) stay.
ALTER ROLE zol SET log_min_messages = 'log';
ALTER ROLE zol SET log_error_verbosity = 'terse';
-- A sort or hash spilling to disk stops at this size (the program's calls spill far less).
ALTER ROLE zol SET temp_file_limit = '64MB';
-- Every zol session counts against this limit; the rest of max_connections stays for
-- the administrators (the superuser's reserved connections come on top).
SELECT format('ALTER ROLE zol CONNECTION LIMIT %s',
              greatest(1, current_setting('max_connections')::int - current_setting('superuser_reserved_connections')::int - 10
                          - :guard_limit))
\gexec

-- The guard's connections run the guard's own function, briefly: none outlives a few
-- seconds' statement or transaction.
ALTER ROLE vx_guard SET statement_timeout = '10s';
ALTER ROLE vx_guard SET idle_in_transaction_session_timeout = '10s';
ALTER ROLE vx_guard SET lock_timeout = '3s';

-- Neither zol nor the guard is a member of any role (so neither can ever SET ROLE vx_owner).
SELECT format('REVOKE %I FROM %I', r.rolname, m.member::regrole) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid
 WHERE m.member IN ('zol'::regrole, 'vx_guard'::regrole) \gexec

-- zol reaches only the program's database: no other (postgres, template1, one made
-- later from template1) lets PUBLIC connect or create TEMP objects.
SELECT format('REVOKE CONNECT, TEMPORARY ON DATABASE %I FROM PUBLIC, zol, vx_guard', datname)
  FROM pg_database WHERE datname <> 'ZolVexa100' \gexec

-- The sessions zol has open now end, so that one holding the old defaults (or setting
-- them again) does not outlive the reset above.
SELECT count(pg_terminate_backend(pid, 5000)) AS ended FROM pg_stat_activity WHERE usename = 'zol' \gset

\connect "ZolVexa100"
SET client_min_messages = warning;

-- What the program never uses and one client could turn against the others: signalling
-- other backends (zol's own, that is every client's), large objects (unlimited storage
-- outside any table) and advisory locks (held without limit, and the functions wait on
-- them). Closed to PUBLIC in this database; the owner's functions take advisory locks.
SELECT format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', p.oid::regprocedure)
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace
   AND (p.proname IN ('pg_cancel_backend', 'pg_terminate_backend', 'loread', 'lowrite')
        OR p.proname LIKE 'lo\_%' OR p.proname LIKE 'pg\_%advisory\_%') \gexec
SELECT format('GRANT EXECUTE ON FUNCTION %s TO vx_owner', p.oid::regprocedure)
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace AND p.proname LIKE 'pg\_%advisory\_%' \gexec
-- Nor what writes to disk outside any table, without limit and unused by the program:
-- notifications (a queue of up to 8 GB while a listener lags), messages into the WAL,
-- exported snapshots (a file each).
SELECT format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', p.oid::regprocedure)
  FROM pg_proc p
 WHERE p.pronamespace = 'pg_catalog'::regnamespace
   AND p.proname IN ('pg_notify', 'pg_logical_emit_message', 'pg_export_snapshot') \gexec

-- No code blocks (DO) for PUBLIC: a block runs as its caller, so a client could loop
-- without a round trip, write to the server log without limit (RAISE LOG) and undo
-- what a function recorded inside a sub-block that ends in an exception. The owner
-- writes the functions in PL/pgSQL; calling them needs no right on the language.
REVOKE USAGE ON LANGUAGE plpgsql FROM PUBLIC;
GRANT USAGE ON LANGUAGE plpgsql TO vx_owner;

-- Whatever zol owned (an older cluster) goes to the owner, with the database itself.
REASSIGN OWNED BY zol TO vx_owner;
ALTER DATABASE "ZolVexa100" OWNER TO vx_owner;
ALTER SCHEMA public OWNER TO vx_owner;

REVOKE ALL ON DATABASE "ZolVexa100" FROM PUBLIC, zol, vx_guard;
GRANT CONNECT ON DATABASE "ZolVexa100" TO zol, vx_guard;
REVOKE ALL ON SCHEMA public FROM PUBLIC, zol, vx_guard;
GRANT USAGE ON SCHEMA public TO zol, vx_guard;

-- bcrypt hashing (crypt, gen_salt) and session tokens (gen_random_bytes) for the owner's
-- functions only.
CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA public;
-- dblink, for the login guard's own connections (vx_guard_run), to the owner only: a
-- client could otherwise open connections from the server to anywhere.
CREATE EXTENSION IF NOT EXISTS dblink SCHEMA public;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.crypt(TEXT, TEXT), public.gen_salt(TEXT), public.gen_salt(TEXT, INTEGER),
    public.gen_random_bytes(INTEGER) TO vx_owner;
GRANT EXECUTE ON FUNCTION public.dblink_connect(TEXT, TEXT), public.dblink(TEXT, TEXT), public.dblink_disconnect(TEXT),
    public.dblink_get_connections() TO vx_owner;
REVOKE ALL ON FOREIGN DATA WRAPPER dblink_fdw FROM PUBLIC;

-- Where the guard connects: this cluster's socket, the program's database, as vx_guard
-- with this load's password (a user mapping's password is read by no role but the
-- mapped one and the superuser).
CREATE SERVER IF NOT EXISTS vx_guard_link FOREIGN DATA WRAPPER dblink_fdw
    OPTIONS (host '/nonexistent', port '1', dbname 'ZolVexa100', application_name 'vx_guard');
ALTER SERVER vx_guard_link OPTIONS (SET host :'guard_host', SET port :'guard_port');
REVOKE ALL ON FOREIGN SERVER vx_guard_link FROM PUBLIC;
GRANT USAGE ON FOREIGN SERVER vx_guard_link TO vx_owner;
SET log_min_error_statement = panic;
SET log_statement = 'none';
DROP USER MAPPING IF EXISTS FOR vx_owner SERVER vx_guard_link;
CREATE USER MAPPING FOR vx_owner SERVER vx_guard_link OPTIONS (user 'vx_guard', password :'guard_pw');
RESET log_statement;
RESET log_min_error_statement;

-- A new function of the owner is callable by no one else until it is granted to zol
-- by name (by default PUBLIC could call every new function).
ALTER DEFAULT PRIVILEGES FOR ROLE vx_owner REVOKE ALL ON FUNCTIONS FROM PUBLIC;
