/*
 * Moves one account's profile between the server functions and the text boxes of a window. Reading
 * turns each column into display text; before a save the texts are normalised in place by
 * CheckUserFields, and YcUser_BaoCun then converts them back to typed parameters. The save relies
 * on that earlier check, because it converts 排序 with a plain toInt(). Both server calls put the
 * values of serverCaller() first and read the outcome from the column 结果.
 */
#include "remote/YcUserProfile.h"

#include "core/Rights.h"
#include "platform/db/DbConnection.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"
#include "platform/text/Blanks.h"
#include "platform/text/TextUtils.h"
#include "core/ServerCall.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace vx {
namespace {

QString shownDate(const QVariant& v)
{
    const QDateTime dt = db::toDateTime(v);
    return dt.isValid() ? dt.date().toString(QStringLiteral("yyyy/M/d")) : QString();
}

// Fifteen significant digits hide binary rounding noise: 0.1 shows as 0.1, not
// 0.10000000000000001. Null gives an empty box, not 0.
QString shownNumber(const QVariant& v) { return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 15); }

QString text(const QSqlRecord& r, const char* column) { return db::textOr(db::field(r, QString::fromUtf8(column))); }

// A date typed or shown in the forms the window knows; invalid otherwise.
QDate readDate(const QString& s)
{
    for (const QString& format : {QStringLiteral("yyyy/M/d"), QStringLiteral("yyyy-M-d")}) {
        const QDate d = QDate::fromString(s, format);
        if (d.isValid())
            return d;
    }
    return {};
}

// Rewrites 2024/3/5 as 2024-03-05; a text that cannot be read is left as it was.
bool normaliseDate(QString& s)
{
    const QDate d = readDate(s);
    if (!d.isValid())
        return false;
    s = d.toString(QStringLiteral("yyyy-MM-dd"));
    return true;
}

// Rounding is half to even, so 12.5 becomes 12 and 13.5 becomes 14.
bool normaliseWhole(QString& s)
{
    const auto v = db::strictInt32(QuShuZhi(s).toDouble(), 0);
    if (!v)
        return false;
    s = QString::number(*v);
    return true;
}

} // namespace

bool IsBuiltInAdmin(const UserInfo& user) { return isMakerAccount(user.用户号) && user.信誉度 > 8; }

bool CheckUserFields(ProfileTexts& t)
{
    // Trimming comes first, so a 加入日期 made only of blanks counts as empty in the date test below.
    for (QString* s : {&t.用户号, &t.密码, &t.信誉度, &t.位关联, &t.位置, &t.阶段, &t.类别, &t.排序, &t.身份, &t.远程否,
                       &t.资金数, &t.虚拟金, &t.积分数, &t.下载数, &t.上传数, &t.姓名, &t.性别, &t.身份证, &t.QQ号,
                       &t.邮件, &t.电话, &t.邮编, &t.地址, &t.开户行, &t.账号, &t.说明, &t.加入日期, &t.修改日期})
        *s = trimBlanks(*s);
    // An account that has not logged in yet has no join date: the server stamps it at the
    // first login, and the save never writes a date.
    if ((!t.加入日期.isEmpty() && !normaliseDate(t.加入日期)) || !normaliseDate(t.修改日期))
        return false;
    if (!normaliseWhole(t.排序) || !normaliseWhole(t.下载数) || !normaliseWhole(t.上传数))
        return false;
    t.资金数 = QuShuZhi(t.资金数);
    t.虚拟金 = QuShuZhi(t.虚拟金);
    t.积分数 = QuShuZhi(t.积分数);
    return true;
}

ProfileRead YcUser_DuQu(const QString& userId, ProfileTexts& t)
{
    QVariantList values = serverCaller();
    values << userId;
    bool failed = false;
    // The failed flag tells a query that went wrong from one that merely returned no row.
    const auto row = db::firstRow(app().CnnSql, QStringLiteral("SELECT * FROM YcUser_DuQu(?, ?)"), values, &failed);
    if (!row)
        return failed ? ProfileRead::Failed : ProfileRead::NoRow;
    if (db::intOr(db::field(*row, QStringLiteral("结果")), 0) != 1)
        return ProfileRead::NoRow;
    const QSqlRecord& r = *row;
    // Cleared only once the row is accepted: after NoRow or Failed the caller's texts are
    // untouched. 密码 is not filled below, so it stays empty.
    t = ProfileTexts();
    t.用户号 = text(r, "用户号");
    t.信誉度 = shownNumber(db::field(r, QStringLiteral("信誉度")));
    t.位关联 = text(r, "位关联");
    t.位置 = text(r, "位置");
    t.阶段 = text(r, "阶段");
    t.类别 = text(r, "类别");
    t.排序 = shownNumber(db::field(r, QStringLiteral("排序")));
    t.身份 = text(r, "身份");
    t.远程否 = db::yesNo(db::field(r, QStringLiteral("远程否"))) ? QStringLiteral("-1") : QStringLiteral("0");
    t.资金数 = shownNumber(db::field(r, QStringLiteral("资金数")));
    t.虚拟金 = shownNumber(db::field(r, QStringLiteral("虚拟金")));
    t.积分数 = shownNumber(db::field(r, QStringLiteral("积分数")));
    t.下载数 = shownNumber(db::field(r, QStringLiteral("下载数")));
    t.上传数 = shownNumber(db::field(r, QStringLiteral("上传数")));
    t.姓名 = text(r, "姓名");
    t.性别 = db::yesNo(db::field(r, QStringLiteral("性别"))) ? QStringLiteral("男") : QStringLiteral("女");
    t.身份证 = text(r, "身份证");
    t.QQ号 = text(r, "QQ号");
    t.邮件 = text(r, "邮件");
    t.电话 = text(r, "电话");
    t.邮编 = text(r, "邮编");
    t.地址 = text(r, "地址");
    t.开户行 = text(r, "开户行");
    t.账号 = text(r, "账号");
    t.说明 = text(r, "说明");
    t.加入日期 = shownDate(db::field(r, QStringLiteral("加入日期")));
    t.修改日期 = shownDate(db::field(r, QStringLiteral("修改日期")));
    return ProfileRead::Row;
}

ProfileSave YcUser_BaoCun(const ProfileTexts& t, QString& error)
{
    // Rounded before the range test: 255.4 passes as 255, while 255.5 becomes 256 and is refused.
    const double level = std::nearbyint(QuShuZhi(t.信誉度).toDouble());
    // The negated form also refuses NaN, for which both comparisons are false.
    if (!(level >= 0 && level <= 255)) {
        error = QStringLiteral("信誉度必须在 0 到 255 之间：%1").arg(t.信誉度);
        return ProfileSave::Failed;
    }
    QVariantList values = serverCaller();
    // Parameters are bound by position, so this order must match the server function's. 积分数, 下载数,
    // 上传数 and both dates are not sent. 远程否 is true for any text but "0", and 性别 for any text but
    // "女", an empty one included.
    values << t.用户号 << t.密码 << static_cast<int>(level) << t.位关联 << t.位置 << t.阶段 << t.类别
           << t.排序.toInt() << t.身份 << (t.远程否 != QStringLiteral("0")) << QuShuZhi(t.资金数).toDouble()
           << QuShuZhi(t.虚拟金).toDouble() << t.姓名 << (t.性别 != QStringLiteral("女")) << t.身份证 << t.QQ号 << t.邮件
           << t.电话 << t.邮编 << t.地址 << t.开户行 << t.账号 << t.说明;
    db::DbConnection conn(app().CnnSql);
    QSqlQuery q;
    if (!conn.open()) {
        error = conn.lastError();
        return ProfileSave::Failed;
    }
    if (!conn.exec(q,
                   QStringLiteral("SELECT * FROM YcUser_BaoCun(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?)"),
                   values)
        || !q.next()) {
        error = conn.lastError();
        return ProfileSave::Failed;
    }
    // A missing or null 结果 reads as 0 and so ends as NoRow.
    switch (db::intOr(db::field(q, QStringLiteral("结果")), 0)) {
    case 1:
        return ProfileSave::Saved;
    case 2:
        return ProfileSave::TooLong;
    default:
        return ProfileSave::NoRow;
    }
}

} // namespace vx
