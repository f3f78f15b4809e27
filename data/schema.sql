-- Local database "Vexa100.mdb" (SQLite). Dates are TEXT "yyyy-MM-dd HH:mm:ss",
-- yes/no columns 0/1. No foreign keys: keys are renamed in steps and test rows
-- outlive their questions.
PRAGMA journal_mode = WAL;

CREATE TABLE 版本表 (
    软件ID TEXT PRIMARY KEY NOT NULL,
    软件名称 TEXT, 软件显示 TEXT, 英文名称 TEXT, 英文显示 TEXT, 版权人 TEXT,
    下载次数 INTEGER DEFAULT 0,
    新版号 REAL DEFAULT 1, 新版日期 TEXT, 新版说明 TEXT,
    原版号 REAL DEFAULT 1, 原版日期 TEXT, 原版说明 TEXT,
    SQL数据库 TEXT, Sql串地址 TEXT,
    链接域名 TEXT, 链接页面 TEXT, 升级地址 TEXT, 备注 TEXT,
    本机分钟 INTEGER DEFAULT 0, 本机计数 INTEGER DEFAULT 0,
    初用人 TEXT, 初用日期 TEXT, 前次人 TEXT, 前次日期 TEXT, 本次人 TEXT, 本次日期 TEXT,
    格式串 TEXT
);

CREATE TABLE 用户表 (
    用户号 TEXT PRIMARY KEY NOT NULL,
    密码 TEXT,
    信誉度 INTEGER DEFAULT 1,
    位关联 TEXT,
    位置 TEXT, 阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT,
    排序 INTEGER DEFAULT 99,
    考题数 INTEGER DEFAULT 100,
    考试分钟 INTEGER DEFAULT 90,
    已用分钟 INTEGER DEFAULT 0,
    背景色 INTEGER DEFAULT 1,
    试卷号 TEXT, 总题号 TEXT, 考题号 TEXT,
    -- No default for 单选题数 and 多选题数: the test settings read Null as 80 and 20.
    判断题数 INTEGER DEFAULT 0, 单选题数 INTEGER, 多选题数 INTEGER,
    填空题数 INTEGER DEFAULT 0, 解答题数 INTEGER DEFAULT 0,
    判断得分 REAL DEFAULT 1, 单选得分 REAL DEFAULT 1, 多选得分 REAL DEFAULT 2,
    填空得分 REAL DEFAULT 2, 解答得分 REAL DEFAULT 5,
    得分来源 INTEGER DEFAULT 1,
    得分选项 REAL DEFAULT 0.5,
    知识选项 TEXT, 附加选项 TEXT
);

CREATE TABLE 试卷库 (
    排序 INTEGER DEFAULT 0,
    编号 TEXT PRIMARY KEY NOT NULL,
    名称 TEXT, 用户号 TEXT, 父关联 TEXT,
    位置 TEXT, 阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT,
    备注 TEXT, 位关联 TEXT,
    总题数 INTEGER DEFAULT 0, 知识题数 INTEGER DEFAULT 0, 判断题数 INTEGER DEFAULT 0,
    单选题数 INTEGER DEFAULT 0, 多选题数 INTEGER DEFAULT 0, 填空题数 INTEGER DEFAULT 0,
    解答题数 INTEGER DEFAULT 0, 未审题数 INTEGER DEFAULT 0, 图片题数 INTEGER DEFAULT 0,
    修改否 INTEGER DEFAULT 0,
    信誉度 INTEGER DEFAULT 0,
    虚拟金 INTEGER DEFAULT 0,
    上传数 INTEGER DEFAULT 0, 下载数 INTEGER DEFAULT 0,
    新建日期 TEXT, 修改日期 TEXT,
    审核员 TEXT, 审核日期 TEXT,
    总分钟数 REAL DEFAULT 0, 总得分数 REAL DEFAULT 0
);

CREATE TABLE 总题库 (
    用户号 TEXT,
    表情号 INTEGER DEFAULT 0,
    信誉度 INTEGER DEFAULT 0,
    发表日期 TEXT, 修改日期 TEXT,
    位置 TEXT, 阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT,
    排序 INTEGER DEFAULT 0,
    发表号 TEXT PRIMARY KEY NOT NULL,
    试卷号 TEXT,
    近关联 TEXT,
    问题 TEXT, 问TXT TEXT,
    图片 TEXT, 位图 BLOB,
    选A TEXT, 选B TEXT, 选C TEXT, 选D TEXT, 选E TEXT,
    答案 TEXT,
    图片2 TEXT, 位图2 BLOB,
    解答 TEXT,
    答题秒数 INTEGER DEFAULT 0,
    修改数 INTEGER DEFAULT 0,
    答题数 INTEGER DEFAULT 0,
    答对数 INTEGER DEFAULT 0,
    得分数 REAL DEFAULT 0,
    上传数 INTEGER DEFAULT 0,
    下载数 INTEGER DEFAULT 0,
    评价数 INTEGER DEFAULT 0,
    评价分 REAL DEFAULT 0,
    报错人 TEXT, 报错信息 TEXT,
    审核员 TEXT, 审核日期 TEXT, 评金员 TEXT,
    虚拟金 INTEGER DEFAULT 0,
    随机数 REAL DEFAULT 0
);
CREATE INDEX 总题库_试卷号 ON 总题库 (试卷号, 排序, 发表号);
-- The main window counts the picture questions of the study scope at every start.
CREATE INDEX 总题库_图片 ON 总题库 (图片);
CREATE INDEX 总题库_图片2 ON 总题库 (图片2);
-- A simulated test draws each kind as the lowest random keys of its scope: over the
-- whole bank the index gives them in order instead of a sort of every question.
CREATE INDEX 总题库_随机数 ON 总题库 (随机数);

CREATE TABLE 格言表 (
    编号 INTEGER PRIMARY KEY NOT NULL,
    格言 TEXT,
    备注 TEXT
);

CREATE TABLE 考题库 (
    主键 INTEGER PRIMARY KEY AUTOINCREMENT,
    发表号 TEXT, 考类 TEXT, 考试人 TEXT, 性质 TEXT,
    正确答案 TEXT, 考试回答 TEXT,
    答题秒数 INTEGER DEFAULT 0,
    得分数 REAL DEFAULT 0,
    考试得分 REAL DEFAULT 0,
    考试时间 TEXT,
    标记人 TEXT, 附加 TEXT
);
CREATE INDEX 考题库_考试人 ON 考题库 (考试人);

CREATE TABLE 导出库 (
    用户号 TEXT, 位置 TEXT, 阶段 TEXT, 类别 TEXT, 性质 TEXT, 难度 TEXT,
    试卷号 TEXT, 排序 INTEGER DEFAULT 0, 发表号 TEXT,
    得分数 REAL DEFAULT 0, 虚拟金 INTEGER DEFAULT 0, 随机数 REAL DEFAULT 0
);

CREATE TABLE 列位置 (编号 TEXT PRIMARY KEY, 名称 TEXT, 用否 INTEGER DEFAULT 1, 排序 INTEGER DEFAULT 0,
    英文名 TEXT, 用户号 TEXT, 父关联 TEXT, 父计数 INTEGER DEFAULT 0, 平计数 INTEGER DEFAULT 0, 子计数 INTEGER DEFAULT 0, 释义 TEXT);
CREATE TABLE 列阶段 (编号 TEXT PRIMARY KEY, 名称 TEXT, 用否 INTEGER DEFAULT 1, 排序 INTEGER DEFAULT 0,
    英文名 TEXT, 用户号 TEXT, 父关联 TEXT, 父计数 INTEGER DEFAULT 0, 平计数 INTEGER DEFAULT 0, 子计数 INTEGER DEFAULT 0, 释义 TEXT);
CREATE TABLE 列类别 (编号 TEXT PRIMARY KEY, 名称 TEXT, 用否 INTEGER DEFAULT 1, 排序 INTEGER DEFAULT 0,
    英文名 TEXT, 用户号 TEXT, 父关联 TEXT, 父计数 INTEGER DEFAULT 0, 平计数 INTEGER DEFAULT 0, 子计数 INTEGER DEFAULT 0, 释义 TEXT);
CREATE TABLE 列性质 (编号 TEXT PRIMARY KEY, 名称 TEXT, 用否 INTEGER DEFAULT 1, 排序 INTEGER DEFAULT 0,
    英文名 TEXT, 用户号 TEXT, 父关联 TEXT, 父计数 INTEGER DEFAULT 0, 平计数 INTEGER DEFAULT 0, 子计数 INTEGER DEFAULT 0, 释义 TEXT, 得分 REAL DEFAULT 0);
CREATE TABLE 列难度 (编号 TEXT PRIMARY KEY, 名称 TEXT, 用否 INTEGER DEFAULT 1, 排序 INTEGER DEFAULT 0,
    英文名 TEXT, 用户号 TEXT, 父关联 TEXT, 父计数 INTEGER DEFAULT 0, 平计数 INTEGER DEFAULT 0, 子计数 INTEGER DEFAULT 0, 释义 TEXT);
