/*
 * Gives the exam administrators' roster its rows and its changes. Grid reads and saves go through
 * the shared grid code and return an error text, while adding an examinee and deleting a
 * category's sets are single server calls that return only a result. Each call sends the
 * administrator's session first.
 */
#include "core/MekSqlKaoShiRoster.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShiCall.h"
#include "core/MekSqlKaoShiGrid.h"
#include "core/ServerCall.h"

namespace vx {

const QStringList& examRosterColumns()
{
    static const QStringList columns =
        QString::fromUtf8("主键,考类,考试人,密码,姓名,部门,电话,设置日,考试日,有效日,考毕否,百分分,总题分,考试分钟,已用分钟,"
                          "考类排名,总题数,总对数")
            .split(QLatin1Char(','));
    return columns;
}

std::optional<QList<QStringList>> readExamRosterRows(RosterView view, const QString& category, QString* error)
{
    // The server is told the view by name; any value other than All and Category is sent as
    // "ranking".
    const QString name = view == RosterView::All        ? QStringLiteral("all")
                         : view == RosterView::Category ? QStringLiteral("category")
                                                        : QStringLiteral("ranking");
    QVariantList values = examcall::administrator();
    values << name << category;
    // SELECT * is matched by position, so the server's columns must come in the order of
    // examRosterColumns().
    return readGridRows(QStringLiteral("SELECT * FROM KaoSheng_DuQu(?, ?, ?)"), values,
                        int(examRosterColumns().size()), error);
}

qint32 addExamRosterExaminee(const QString& category, const QString& examinee)
{
    QVariantList values = examcall::administrator();
    values << category << examinee << app().SqlNow;
    const auto r = callServer(QStringLiteral("SELECT 结果 FROM KaoSheng_TianJia(?, ?, ?, ?)"), values);
    // The server's 0, 1 or 2 passes through unchanged, and -1 stands apart from them as the
    // failure.
    return r.hasValue() ? qint32(r.value) : -1;
}

bool deleteCategorySets(const QString& category)
{
    QVariantList values = examcall::administrator();
    values << category;
    // Only the presence of an answer counts; its value is not looked at.
    return callServer(QStringLiteral("SELECT 结果 FROM KaoLei_ShanChuKaoTi(?, ?)"), values).hasValue();
}

bool saveExamRosterChanges(const QJsonObject& changes, QString* error)
{
    return sendGridChanges(QStringLiteral("KaoSheng_BaoCun"), changes, error);
}

} // namespace vx
