-- Roles, database and rights of the shared server. Run by server/pgserver.sh as the
-- superuser at every start and before the owner loads the objects, starting in the
-- database "postgres"; safe to run again, and it also brings a cluster made by an older
-- script (where zol owned everything) into this form. psql variable zolpw: zol's password.
--
-- PostgreSQL lets every role change its own password and its own defaults of ordinary
-- settings, zol included, so a hostile client could lock the others out. Running this
-- again (every start does) puts zol's password and settings back; the settings that
-- protect other clients are superuser settings, which zol cannot change.
--
-- vx_owner: NOLOGIN; owns the database, the schema public, every table and function.
--           Administrators reach it with SET ROLE (see README).
-- zol:      the login role every client shares (its password ships with the program).
--           Owns nothing; reads the granted columns (access.sql) and writes only by
--           calling the SECURITY DEFINER functions (server/functions/).

SET client_min_messages = warning;
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vx_owner') AS need_owner,
       NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zol') AS need_zol,
       NOT EXISTS (SELECT 1 FROM pg_database WHERE datname = 'ZolVexa100') AS need_db \gset
\if :need_owner
CREATE ROLE vx_owner NOLOGIN;
\endif
\if :need_zol
CREATE ROLE zol LOGIN;
\endif
ALTER ROLE zol PASSWORD :'zolpw';
ALTER ROLE vx_owner NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
ALTER ROLE zol LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS;
\if :need_db
CREATE DATABASE "ZolVexa100" OWNER vx_owner ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C.UTF-8' TEMPLATE template0;
\endif

-- Clients of the one role must not see each other's statements: Qt's PostgreSQL driver
-- writes bound values (passwords among them) into the statement text. Nor does the
-- server log keep a zol statement's text.
ALTER ROLE zol RESET ALL;
ALTER ROLE zol SET track_activities = off;
ALTER ROLE zol SET log_statement = 'none';
ALTER ROLE zol SET log_min_error_statement = 'panic';
ALTER ROLE zol SET log_min_duration_statement = -1;
ALTER ROLE zol SET log_min_duration_sample = -1;
ALTER ROLE zol SET log_transaction_sample_rate = 0;
ALTER ROLE zol SET log_parameter_max_length_on_error = 0;

-- zol is no member of any role (so it can never SET ROLE vx_owner).
SELECT format('REVOKE %I FROM zol', r.rolname) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid
 WHERE m.member = 'zol'::regrole \gexec

\connect "ZolVexa100"
SET client_min_messages = warning;

-- Whatever zol owned (an older cluster) goes to the owner, with the database itself.
REASSIGN OWNED BY zol TO vx_owner;
ALTER DATABASE "ZolVexa100" OWNER TO vx_owner;
ALTER SCHEMA public OWNER TO vx_owner;

REVOKE ALL ON DATABASE "ZolVexa100" FROM PUBLIC, zol;
GRANT CONNECT ON DATABASE "ZolVexa100" TO zol;
REVOKE ALL ON SCHEMA public FROM PUBLIC, zol;
GRANT USAGE ON SCHEMA public TO zol;

-- bcrypt hashing (crypt, gen_salt) and session tokens (gen_random_bytes) for the owner's
-- functions only.
CREATE EXTENSION IF NOT EXISTS pgcrypto SCHEMA public;
REVOKE ALL ON ALL FUNCTIONS IN SCHEMA public FROM PUBLIC;
GRANT EXECUTE ON FUNCTION public.crypt(TEXT, TEXT), public.gen_salt(TEXT), public.gen_salt(TEXT, INTEGER),
    public.gen_random_bytes(INTEGER) TO vx_owner;

-- A new function of the owner is callable by no one else until it is granted to zol
-- by name (by default PUBLIC could call every new function).
ALTER DEFAULT PRIVILEGES FOR ROLE vx_owner REVOKE ALL ON FUNCTIONS FROM PUBLIC;
