-- Server tables of the shared database "ZolVexa100". Filled in by the remote work.
CREATE TABLE IF NOT EXISTS 版本表 (软件ID TEXT PRIMARY KEY);
