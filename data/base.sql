-- Base data of a new local database: the settings row, the standalone user,
-- the five lookup lists and the mottos.
INSERT INTO 版本表 (软件ID, 软件名称, 软件显示, 英文名称, 英文显示, 新版号, 新版日期, 原版号, 原版日期, 初用人, 初用日期, 前次日期, 本次日期, 本机计数)
VALUES ('ZolVexa100', 'Lumo题库', 'Lumo题库', 'Lumo Question Bank', 'Lumo Question Bank', 1, '2026-12-01', 1, '2026-12-01', '单机用户', '2010-01-01', '2010-01-01', '2010-01-01', 0);

INSERT INTO 用户表 (用户号, 密码, 信誉度) VALUES ('单机用户', '', 1);
