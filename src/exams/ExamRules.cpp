#include "exams/ExamRules.h"

#include "platform/text/Blanks.h"

namespace vx {

namespace {
constexpr qsizetype kProfileMaxLength = 20;
} // namespace

ExamAdminDoors examAdminDoors(const UserInfo& user)
{
    const QString& id = user.用户号;
    const bool maker = id == QLatin1String("Zol") || id == QLatin1String("Mek");
    ExamAdminDoors doors;
    doors.console = id == QLatin1String("Mek") && user.信誉度 >= 9;
    doors.categories = maker && user.信誉度 >= 8;
    doors.roster = (maker || id == QLatin1String("Gly")) && user.信誉度 >= 8;
    return doors;
}

bool isBlankCondition(const QString& condition)
{
    return condition.compare(QStringLiteral("     "), Qt::CaseSensitive) <= 0;
}

QString recordPositionText(int position)
{
    if (position < 1)
        return QStringLiteral("未知记录位置");
    return QStringLiteral("第 %1 条记录").arg(position);
}

LoginButtonText loginButtonText(bool finished, qint32 loginCount)
{
    if (finished)
        return {QStringLiteral("已完成了远程考试 --- 查看考试成绩"), QStringLiteral("成绩查询")};
    if (loginCount <= 0)
        return {QStringLiteral("输入并仔细核对信息后   开始远程考试"), QStringLiteral("首次考试")};
    return {QStringLiteral("上次考试因故中断，继续完成远程考试"), QStringLiteral("继续考试")};
}

ProfileBoxesOpen profileBoxesOpen(const QString& name, const QString& department, const QString& phone)
{
    return {name.size() < 2, department.size() < 2, phone.size() < 6};
}

QString profileValue(const QString& typed) { return trimBlanks(typed).left(kProfileMaxLength); }

QString profileRefusal(const QString& name, const QString& department, const QString& phone)
{
    if (name.size() < 2)
        return QStringLiteral("[姓名]输入错误！要求输入2-20位真实姓名。");
    if (department.size() < 2)
        return QStringLiteral("[部门]输入错误！要求输入2-20位部门简称。");
    if (phone.size() < 6)
        return QStringLiteral("你的[电话号码]不能短于6位，请重新输入！");
    return {};
}

} // namespace vx
