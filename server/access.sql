-- What the client role zol may read, loaded last by server/pgserver.sh as the owner role.
-- zol reads only what a client reads with a plain SELECT; it writes no table (every
-- write is a function of server/functions/) and never reads a password. A table or column
-- a client needs to read is added here by name; anything not named stays closed.
-- Loading again gives the same rights (everything is revoked, then granted).

REVOKE ALL ON ALL TABLES IN SCHEMA public FROM PUBLIC, zol;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA public FROM PUBLIC, zol;

-- The settings row, the lookup lists and papers: every column.
GRANT SELECT ON 版本表, 列位置, 列阶段, 列类别, 列性质, 列难度, 试卷库 TO zol;
-- Each paper's download count as the lists show it (the records themselves stay closed).
GRANT SELECT ON 试卷下载数 TO zol;
-- Questions: every column but the content (the texts, the choices, the answer, the
-- solution and the pictures), which only XiaZai_ShiTi hands out, to a paper's owner or
-- a caller whose purchase of it an earlier transaction committed.
GRANT SELECT (用户号, 表情号, 信誉度, 发表日期, 修改日期, 位置, 阶段, 类别, 性质, 难度, 排序, 发表号, 试卷号, 近关联,
              图片, 图片2, 答题秒数, 修改数, 答题数, 答对数, 得分数, 上传数, 下载数, 评价数, 评价分, 报错人, 报错信息,
              审核员, 审核日期, 评金员, 虚拟金) ON 总题库 TO zol;

-- 考题库 is not granted: exam rows carry the correct answers of every examinee.
-- Nor are the owner's own tables vx_sessions (session hashes), vx_server_settings and
-- vx_login_failures: only the server functions read and write them.

-- Accounts: not granted. A client reads its own row through its session (DuQu_YcUser,
-- YcUser_DuQu); the list of accounts and their levels is no one else's to read.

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
