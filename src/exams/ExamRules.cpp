/*
 * Decides the exam windows' questions from plain values, without touching a widget or the
 * database. Refusals are returned as message texts, and an empty text means that the check passed,
 * so a caller tests for empty and shows the rest.
 */
#include "exams/ExamRules.h"

#include "core/ExamLimits.h"
#include "core/MekSqlKaoShi.h"
#include "platform/text/Blanks.h"

#include <utility>

namespace vx {

namespace {
constexpr qsizetype kProfileMaxLength = 20;
} // namespace

ExamAdminDoors examAdminDoors(const UserInfo& user)
{
    const QString& id = user.用户号;
    const bool maker = id == QLatin1String("Zol") || id == QLatin1String("Mek");
    ExamAdminDoors doors;
    // The doors are independent: "Zol" at level 9 gets categories and roster but not the console,
    // and "Mek" at level 8 likewise.
    doors.console = id == QLatin1String("Mek") && user.信誉度 >= 9;
    doors.categories = maker && user.信誉度 >= 8;
    doors.roster = (maker || id == QLatin1String("Gly")) && user.信誉度 >= 8;
    return doors;
}

bool isBlankCondition(const QString& condition)
{
    // One blank followed by a letter already counts as a condition, because the letter sorts after
    // the second blank.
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
    // These limits must stay equal to those in profileRefusal. Otherwise an examinee could be
    // refused for a box that is closed to typing.
    return {name.size() < 2, department.size() < 2, phone.size() < 6};
}

// Trimming comes before the cut, so leading blanks do not use up the 20 characters.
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

QString categoryRowRefusal(const std::function<QString(const QString& column)>& column)
{
    // Starts from a new category's defaults, so an empty or unreadable count keeps its default in
    // the check.
    ExamCategoryInfo k = newExamCategory();
    k.考类 = column(QStringLiteral("考类"));
    const std::pair<const char*, qint32 ExamCategoryInfo::*> counts[] = {
        {"知识题数", &ExamCategoryInfo::知识题数}, {"判断题数", &ExamCategoryInfo::判断题数},
        {"单选题数", &ExamCategoryInfo::单选题数}, {"多选题数", &ExamCategoryInfo::多选题数},
        {"填空题数", &ExamCategoryInfo::填空题数}, {"解答题数", &ExamCategoryInfo::解答题数},
    };
    for (const auto& [name, member] : counts) {
        bool ok = false;
        const qint32 n = column(QString::fromUtf8(name)).trimmed().toInt(&ok);
        if (ok)
            k.*member = n;
    }
    const QString minutes = column(QStringLiteral("总分钟数"));
    if (!minutes.isEmpty() && !validExamMinutes(minutes))
        return categoryMinutesMessage(k.考类);
    // The text has passed validExamMinutes by now, so the conversion cannot fail here.
    if (!minutes.isEmpty())
        k.总分钟数 = minutes.trimmed().toInt();
    return examCategoryRefusal(k);
}

QString rosterMinutesRefusal(const QString& examinee, const QString& typed)
{
    if (validExamMinutes(typed))
        return {};
    return QStringLiteral("考生[%1]的[考试分钟]输入错误！考试分钟数必须是 1 以上的整数。").arg(examinee);
}

} // namespace vx
