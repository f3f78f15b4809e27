-- Seed data: the settings row, the reserved accounts Zol, Mek, Gly and the test account
-- tester. The row's two remote strings and the server account's password (新版说明) are
-- scrambled with the build's default scrambler settings, as in the local base data. The
-- accounts' passwords come from the psql variables seed_zol, seed_mek, seed_gly and
-- seed_test (server/pgserver.sh sets them from the environment, see README) and are
-- stored only as bcrypt hashes of cost 10. An account's 修改日期 is the time it was made
-- (the profile window saves no row without one); 加入日期 waits for its first login.
-- Loading again changes nothing that is already there.

INSERT INTO 版本表 (软件ID, 软件名称, 软件显示, 英文名称, 英文显示, 版权人, 下载次数,
                    新版号, 新版日期, 新版说明, 原版号, 原版日期, 原版说明, SQL数据库, Sql串地址,
                    链接域名, 链接页面, 升级地址, 备注, 本机分钟, 本机计数, 初用人, 初用日期,
                    前次日期, 本次日期, 程序版号)
VALUES ('ZolVexa100', 'Lumo题库', 'Lumo题库', 'Lumo Question Bank', 'Lumo Question Bank', 'Lumo题库项目组', 0,
        1, '2026-12-01', E'veg#sbjb|a&1:64', 1, '2026-12-01', '',
        E'\\xdxhcb\x7f5wzoehgbl=Paupkw12?9,3&1/6ZTD^HY:;=4-=35<6`mqhe`tf<[`jPfvk;1>1Xoj6\x7fbc>Qxo0sn`#$QU$#{gllrk#$AP$#7<<99A`v-Xibn!_cwd3:81',
        E'\\xdxhcb\x7f5wzoehgbl=Paupkw1obmco`nrsZTD^HY:;=4-=35<6`mqhe`tf<[`jPfvk;1>1Xoj6\x7fbc>Qxo0sn`#$QU$#{gllrk#$AP$#7<<99A`v-Xibn!_cwd3:81',
        'https://lumo-tiku.example.org/', 'https://lumo-tiku.example.org/index.html',
        'https://lumo-tiku.example.org/download/',
        '欢迎使用Lumo题库！', 0, 0, '单机用户', '2010-01-01',
        '2010-01-01', '2010-01-01', 1)
ON CONFLICT (软件ID) DO NOTHING;

INSERT INTO 用户表 (用户号, 密码, 信誉度, 位关联, 身份, 修改日期)
VALUES ('Zol', vx_hash_password(:'seed_zol'), 9, 'Lumo', '管理者', LOCALTIMESTAMP(0)),
       ('Mek', vx_hash_password(:'seed_mek'), 9, 'Lumo', '管理者', LOCALTIMESTAMP(0)),
       ('Gly', vx_hash_password(:'seed_gly'), 8, 'Lumo', '管理者', LOCALTIMESTAMP(0)),
       ('tester', vx_hash_password(:'seed_test'), 1, '', '学生', LOCALTIMESTAMP(0))
ON CONFLICT (用户号) DO NOTHING;
