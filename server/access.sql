-- What the client role zol may read, loaded last by server/pgserver.sh as the owner role.
-- zol reads only what a client reads with a plain SELECT; it writes no table (every
-- write is a function of server/functions/) and never reads a password. A table or column
-- a client needs to read is added here by name; anything not named stays closed.
-- Loading again gives the same rights (everything is revoked, then granted).

REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC, zol;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM PUBLIC, zol;

-- The settings row, the lookup lists, papers and questions: every column.
GRANT SELECT ON 版本表, 列位置, 列阶段, 列类别, 列性质, 列难度, 试卷库, 总题库 TO zol;

-- 考题库 is not granted: exam rows carry the correct answers of every examinee.
-- Nor are the owner's own tables vx_sessions (session hashes), vx_server_settings and
-- vx_login_failures: only the server functions read and write them.

-- Accounts: the columns the account refresh reads (DuQuYcUser). Never 密码; the profile
-- data (name, identity card, contact and bank data) is no one else's to read either.
GRANT SELECT (用户号, 信誉度, 位关联, 虚拟金, 积分数, 加入日期, 登录日期) ON 用户表 TO zol;

-- Functions: zol may call only those server/functions/*.sql grant by name. Any other function
-- of the owner (the vx_ helpers among them) is closed to PUBLIC and zol.
SELECT format('REVOKE ALL ON FUNCTION %s FROM PUBLIC', p.oid::regprocedure)
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace AND pg_get_userbyid(p.proowner) = current_user \gexec
SELECT format('REVOKE ALL ON FUNCTION %s FROM zol', p.oid::regprocedure)
  FROM pg_proc p
 WHERE p.pronamespace = 'public'::regnamespace AND pg_get_userbyid(p.proowner) = current_user
   AND p.proname LIKE 'vx\_%' \gexec

-- Exam categories: every column (the exam login and the roster list them).
GRANT SELECT ON 考类表 TO zol;
-- Examinees: only what the exam login's lists need (the category's examinees still
-- valid). Names, contacts and results reach an administrator through the roster's
-- functions and the examinee, once the password matched, through the exam login.
GRANT SELECT (考类, 考试人, 有效日) ON 考生表 TO zol;
