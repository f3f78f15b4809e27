/*
 * These tests hand the papers and questions of the standalone user over to a named user, by
 * changing the owner columns and the user name inside the IDs. The steps are first run one by one
 * and then as a unit that commits all of them or none. The last test covers renumbering the
 * questions of a paper and reading a motto.
 */
#include "core/AppState.h"
#include "core/HandOver.h"
#include "core/Renumbering.h"
#include "support/TempLocalDb.h"

#include <gtest/gtest.h>

using namespace vx;

namespace {
// The new name is shorter than 单机用户, so a replacement that relied on equal length would show up in
// the IDs.
const QString kUser = QStringLiteral("张三丰");
}

class HandOverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(db.ok());
        // Three situations: an ID that begins with the old user name, one that has it only after
        // another character, and a paper of somebody else.
        ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 用户号) Values ('单机用户K128NE01', '单机用户'), "
                                           "('x单机用户', '单机用户'), ('other', 'u')")));
        ASSERT_TRUE(db.exec(QStringLiteral(
            "Insert Into 总题库 (发表号, 试卷号, 用户号) Values "
            "('单机用户K128NE010001', '单机用户K128NE01', '单机用户'), ('单机用户K单机用户2', '单机用户K128NE01', '单机用户'), "
            "('x单机用户0001', 'x单机用户', '单机用户')")));
    }
    QString column(const QString& sql) { return db.scalar(sql).toString(); }
    test::TempLocalDb db;
};

TEST_F(HandOverTest, EachOperation)
{
    EXPECT_TRUE(GuiShu_ShiJuan_YongHu(kUser));
    // The ID steps return the number of changed rows. It is 1 here because x单机用户 does not begin
    // with the old name and keeps its ID, although its owner changes.
    EXPECT_EQ(GuiShu_ShiJuan_BianHao(kUser), 1);
    EXPECT_TRUE(GuiShu_ShiTi_YongHu(kUser));
    EXPECT_EQ(GuiShu_ShiTi_ShiJuanHao(kUser), 2);
    EXPECT_EQ(GuiShu_ShiTi_FaBiaoHao(kUser), 2);
    EXPECT_EQ(column(QStringLiteral("Select Group_Concat(编号 || ':' || 用户号, ' ') From (Select * From 试卷库 Order By 编号)")),
              QStringLiteral("other:u x单机用户:张三丰 张三丰K128NE01:张三丰"));
    // In an ID that begins with the old name every occurrence is replaced, so 单机用户K单机用户2 becomes
    // 张三丰K张三丰2. The questions' 试卷号 follows the renamed paper, which keeps them attached to it.
    EXPECT_EQ(column(QStringLiteral("Select Group_Concat(发表号 || ':' || 试卷号, ' ') From (Select * From 总题库 Order By 发表号)")),
              QStringLiteral("x单机用户0001:x单机用户 张三丰K128NE010001:张三丰K128NE01 张三丰K张三丰2:张三丰K128NE01"));

    // Nothing left to hand over.
    EXPECT_TRUE(GuiShu_ShiJuan_YongHu(kUser));
    // Nothing to do gives 0, which is distinct from the -1 of a failed step.
    EXPECT_EQ(GuiShu_ShiJuan_BianHao(kUser), 0);
    EXPECT_EQ(GuiShu_ShiTi_FaBiaoHao(kUser), 0);
}

TEST_F(HandOverTest, WholeUnitCommitsOrRollsBack)
{
    // A clash: the renamed paper ID is already taken.
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 试卷库 (编号, 用户号) Values ('张三丰K128NE01', 'u')")));
    const GuiShuJieGuo failed = GuiShu_QuanBu(kUser);
    EXPECT_FALSE(failed.committed);
    // The owner step itself succeeded before the ID step met the clash, so its flag stays true.
    // The count below shows that its change was rolled back: both papers still belong to 单机用户.
    EXPECT_TRUE(failed.shiJuanYongHu);
    EXPECT_EQ(failed.shiJuanBianHao, -1);
    EXPECT_EQ(column(QStringLiteral("Select Count(*) From 试卷库 Where 用户号 = '单机用户'")), QStringLiteral("2"));

    ASSERT_TRUE(db.exec(QStringLiteral("Delete From 试卷库 Where 编号 = '张三丰K128NE01'")));
    const GuiShuJieGuo done = GuiShu_QuanBu(kUser);
    EXPECT_TRUE(done.committed);
    EXPECT_EQ(done.shiJuanBianHao, 1);
    EXPECT_EQ(done.shiTiShiJuanHao, 2);
    EXPECT_EQ(done.shiTiFaBiaoHao, 2);
    EXPECT_EQ(db.scalar(QStringLiteral("Select Count(*) From 总题库 Where 用户号 = ?"), {kUser}).toInt(), 3);
}

TEST_F(HandOverTest, RenumberingAndMotto)
{
    ASSERT_TRUE(db.exec(QStringLiteral("Insert Into 总题库 (发表号, 试卷号, 排序) Values ('B', 'P9', 5), ('A', 'P9', 5), ('C', 'P9', 30)")));
    // Equal 排序 values are ordered by 发表号, so A comes before B although B was inserted first. The
    // new numbers go up in tens: 5, 5, 30 become 10, 20, 30.
    EXPECT_EQ(ChongPai_XuHao(QStringLiteral("P9")), 3);
    EXPECT_EQ(column(QStringLiteral("Select Group_Concat(发表号 || 排序, ' ') From (Select * From 总题库 Where 试卷号 = 'P9' Order By 发表号)")),
              QStringLiteral("A10 B20 C30"));
    EXPECT_EQ(ChongPai_XuHao(QStringLiteral("empty")), 0);

    ASSERT_TRUE(db.exec(QStringLiteral("Insert Or Replace Into 格言表 (编号, 格言) Values (1, '学而时习之'), (2, Null)")));
    EXPECT_EQ(DuQu_GeYan(1), QStringLiteral("学而时习之"));
    // A Null motto and the number 61, past the sixty base rows, both read as an empty string.
    EXPECT_EQ(DuQu_GeYan(2), QString());
    EXPECT_EQ(DuQu_GeYan(61), QString());
}
