// The exam engine's store: the two records, the reads of a category and an examinee,
// the question count of a condition, minutes, hand-in, deletion and passwords.
#include "core/MekSqlKaoShi.h"

#include "core/AppState.h"
#include "core/MekSqlKaoShiCall.h"
#include "core/ServerCall.h"
#include "platform/db/Queries.h"
#include "platform/db/SqlValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlRecord>
#include <utility>

namespace vx {
namespace {

// Pairs a column name with the member it fills, so that one loop in readInto can serve every field
// of a type in either record.
template <typename Record>
using TextField = std::pair<const char*, QString Record::*>;
template <typename Record>
using IntField = std::pair<const char*, qint32 Record::*>;
template <typename Record>
using RealField = std::pair<const char*, float Record::*>;

// ReadKaoLei names its columns one by one, so a field added to these category tables must be added
// to its SELECT too.
const TextField<ExamCategoryInfo> kCategoryTexts[] = {
    {"考类", &ExamCategoryInfo::考类},     {"单位", &ExamCategoryInfo::单位},     {"选择串", &ExamCategoryInfo::选择串},
    {"条件串", &ExamCategoryInfo::条件串}, {"排序串", &ExamCategoryInfo::排序串}, {"说明", &ExamCategoryInfo::说明},
};
const IntField<ExamCategoryInfo> kCategoryInts[] = {
    {"总题数", &ExamCategoryInfo::总题数},     {"知识题数", &ExamCategoryInfo::知识题数},
    {"判断题数", &ExamCategoryInfo::判断题数}, {"单选题数", &ExamCategoryInfo::单选题数},
    {"多选题数", &ExamCategoryInfo::多选题数}, {"填空题数", &ExamCategoryInfo::填空题数},
    {"解答题数", &ExamCategoryInfo::解答题数}, {"总分钟数", &ExamCategoryInfo::总分钟数},
};
const RealField<ExamCategoryInfo> kCategoryReals[] = {
    {"知识题分", &ExamCategoryInfo::知识题分}, {"判断题分", &ExamCategoryInfo::判断题分},
    {"单选题分", &ExamCategoryInfo::单选题分}, {"多选题分", &ExamCategoryInfo::多选题分},
    {"多选半分", &ExamCategoryInfo::多选半分}, {"填空题分", &ExamCategoryInfo::填空题分},
    {"解答题分", &ExamCategoryInfo::解答题分},
};

const TextField<ExamineeInfo> kExamineeTexts[] = {
    {"考试人", &ExamineeInfo::考试人}, {"姓名", &ExamineeInfo::姓名}, {"部门", &ExamineeInfo::部门},
    {"电话", &ExamineeInfo::电话},
};
// Dates stand apart because readInto has no pass for them; readExaminee copies them itself.
const std::pair<const char*, QDateTime ExamineeInfo::*> kExamineeDates[] = {
    {"设置日", &ExamineeInfo::设置日}, {"考试日", &ExamineeInfo::考试日}, {"有效日", &ExamineeInfo::有效日},
};
const IntField<ExamineeInfo> kExamineeInts[] = {
    {"登录次数", &ExamineeInfo::登录次数}, {"考试分钟", &ExamineeInfo::考试分钟}, {"已用分钟", &ExamineeInfo::已用分钟},
    {"考类排名", &ExamineeInfo::考类排名}, {"知识题数", &ExamineeInfo::知识题数}, {"知识对数", &ExamineeInfo::知识对数},
    {"判断题数", &ExamineeInfo::判断题数}, {"判断对数", &ExamineeInfo::判断对数}, {"单选题数", &ExamineeInfo::单选题数},
    {"单选对数", &ExamineeInfo::单选对数}, {"多选题数", &ExamineeInfo::多选题数}, {"多选对数", &ExamineeInfo::多选对数},
    {"填空题数", &ExamineeInfo::填空题数}, {"填空对数", &ExamineeInfo::填空对数}, {"解答题数", &ExamineeInfo::解答题数},
    {"解答对数", &ExamineeInfo::解答对数}, {"总题数", &ExamineeInfo::总题数},     {"总对数", &ExamineeInfo::总对数},
};
const RealField<ExamineeInfo> kExamineeReals[] = {
    {"百分分", &ExamineeInfo::百分分}, {"总题分", &ExamineeInfo::总题分},
};

// The names in the tables are narrow literals holding UTF-8, so they are decoded before the column
// is looked up.
QVariant column(const QSqlRecord& row, const char* name) { return db::field(row, QString::fromUtf8(name)); }

// The reading rule: a text replaces its field when neither Null nor empty, a number when
// not Null. False when a number does not fit its field (the row is refused whole).
template <typename Record, typename Texts, typename Ints, typename Reals>
bool readInto(const QSqlRecord& row, Record& r, const Texts& texts, const Ints& ints, const Reals& reals)
{
    // The field's present value is passed as the fallback, so what r holds on entry acts as the
    // defaults.
    for (const auto& [name, member] : texts)
        r.*member = db::textOr(column(row, name), r.*member);
    for (const auto& [name, member] : ints) {
        const auto v = db::strictInt32(column(row, name), r.*member);
        if (!v)
            return false;
        // Fields are written as the loops advance, so a false return can leave r partly filled. A
        // caller that must keep its old record passes a copy, as ReadKaoLei does.
        r.*member = *v;
    }
    for (const auto& [name, member] : reals) {
        const auto v = db::strictReal32(column(row, name), r.*member);
        if (!v)
            return false;
        r.*member = *v;
    }
    return true;
}

} // namespace

ExamCategoryInfo newExamCategory()
{
    ExamCategoryInfo k;
    // The total is stored, not computed, and must be kept in step with the kinds below: 0 + 10 +
    // 20 + 15 + 10 + 5 = 60.
    k.总题数 = 60;
    k.知识题数 = 0;
    k.判断题数 = 10;
    k.单选题数 = 20;
    k.多选题数 = 15;
    k.填空题数 = 10;
    k.解答题数 = 5;
    k.知识题分 = 0.5f;
    k.判断题分 = 1;
    k.单选题分 = 1;
    k.多选题分 = 2;
    k.多选半分 = 0.5f;
    k.填空题分 = 2;
    k.解答题分 = 5;
    k.总分钟数 = 90;
    return k;
}

void ResetKaoLeiInfo() { app().KaoLeiInfo = newExamCategory(); }

void ResetKaoShengInfo()
{
    // Building a fresh record and assigning it whole returns the fields not named here to their
    // initial values, so nothing of the previous examinee remains.
    ExamineeInfo k;
    k.设置日 = db::unsetDate();
    k.考试日 = db::unsetDate();
    k.有效日 = db::unsetDate();
    app().KaoShengInfo = k;
}

qint32 CountKaoShiQuestions(const QString& condition)
{
    // Filled inside the lambda, while the connection that holds the error is at hand. It stays
    // empty when the failure came before the count ran.
    QString rejected;
    const auto n = db::withConnection(app().CnnSql, std::optional<qint64>(), [&](db::DbConnection& conn) {
        db::Transaction tx(conn);
        // The transaction must be read-only before the count runs, since the condition is SQL text
        // written by an administrator.
        if (!examcall::makeReadOnly(conn, tx))
            return std::optional<qint64>();
        // administrator() supplies the first placeholder and the condition is appended as the
        // second, bound rather than spliced into the statement.
        const auto v = db::scalar(conn, QStringLiteral("SELECT count(*) FROM KaoLei_TiaoJian(?, ?)"),
                                  examcall::administrator() << condition);
        if (!v)
            rejected = examcall::serverReason(conn.lastError());
        // A Null count becomes -1, which the test below treats as a failure like a missing value.
        return v ? std::optional<qint64>(db::intOr(*v, -1)) : std::nullopt;
    });
    if (!n || *n < 0) {
        examcall::showConditionFailure(rejected);
        return -1;
    }
    return static_cast<qint32>(*n);
}

qint16 ReadKaoLei(const QString& category)
{
    // The global record is reset and named before the query, so after a return of 0 or -1 it holds
    // the defaults under the requested category, not the previous category's values.
    ResetKaoLeiInfo();
    app().KaoLeiInfo.考类 = category;
    bool failed = false;
    // The failed flag separates a missing category (0, no message) from a query that failed (-1,
    // with a message). The statement also selects 设置日, 有效日 and 现用否, which the field tables do not
    // copy.
    const auto row = db::firstRow(
        app().CnnSql,
        QStringLiteral("SELECT 考类, 单位, 选择串, 条件串, 排序串, 说明, 总题数, 知识题数, 判断题数, 单选题数, 多选题数,"
                       " 填空题数, 解答题数, 知识题分, 判断题分, 单选题分, 多选题分, 多选半分, 填空题分, 解答题分,"
                       " 设置日, 有效日, 现用否, 总分钟数 FROM 考类表 WHERE 考类 = ?"),
        {category}, &failed);
    if (!row && !failed)
        return 0;
    // The row is read into a copy, so one refused halfway through its numbers leaves the global
    // record at its defaults.
    ExamCategoryInfo k = app().KaoLeiInfo;
    if (!row || !readInto(*row, k, kCategoryTexts, kCategoryInts, kCategoryReals)) {
        examcall::showFailure();
        return -1;
    }
    app().KaoLeiInfo = k;
    return 1;
}

// Works on k directly: when a number is refused, the dates, 考毕否 and any fields read before it have
// already changed, so k should not be used after false.
bool examcall::readExaminee(const QSqlRecord& row, ExamineeInfo& k)
{
    for (const auto& [name, member] : kExamineeDates) {
        const QVariant v = column(row, name);
        // A Null date keeps the value k came with, while 考毕否 below is overwritten whatever it
        // held.
        if (!v.isNull())
            k.*member = db::toDateTime(v);
    }
    k.考毕否 = db::yesNo(column(row, "考毕否"));
    return readInto(row, k, kExamineeTexts, kExamineeInts, kExamineeReals);
}

ExamState examcall::examState(const QSqlRecord& row)
{
    const qint64 v = db::intOr(db::field(row, QStringLiteral("状态")), 0);
    // The range is tested before the cast so that no value outside the enumeration arises: 2 gives
    // TimeUp, while 0, 4 and Null give Open.
    return v >= 1 && v <= 3 ? static_cast<ExamState>(v) : ExamState::Open;
}

qint16 ReadKaoSheng(const QString& category, const QString& examinee)
{
    // Both globals are changed before the query, so they name the requested category and examinee
    // even when the result is 0 or -1.
    ResetKaoShengInfo();
    app().KaoLeiInfo.考类 = category;
    app().KaoShengInfo.考试人 = examinee;
    // The inner LIMIT ends the search early: seven matching rows are reported as 3, enough to tell
    // none, one and several apart. The cap also keeps the result within qint16.
    const auto rows = db::scalar(app().CnnSql,
                                 QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM 考生表 WHERE 考类 = ? AND 考试人 = ? LIMIT 3) r"),
                                 {category, examinee});
    if (!rows) {
        examcall::showFailure();
        return -1;
    }
    return static_cast<qint16>(db::intOr(*rows, 0));
}

std::optional<ExamClock> SaveUsedMinutes(bool seal)
{
    // examinee() supplies the first argument and seal the second; the category and examinee are
    // not passed separately.
    const auto saved =
        callServer(QStringLiteral("SELECT 结果, 已用分钟, 状态 FROM SaveUsedMinutes(?, ?)"), examcall::examinee() << seal);
    // A negative 结果 is a refusal by the server and is handled like a call that returned nothing.
    if (!saved.hasValue() || saved.value < 0) {
        examcall::showFailure();
        return std::nullopt;
    }
    return ExamClock{static_cast<qint32>(db::intOr(db::field(saved.row, QStringLiteral("已用分钟")), 0)),
                     examcall::examState(saved.row)};
}

std::optional<ExamHandIn> FinishKaoShi()
{
    const auto finished =
        callServer(QStringLiteral("SELECT 结果, 百分分, 已用分钟, 状态 FROM FinishKaoShi(?)"), examcall::examinee());
    if (!finished.hasValue() || finished.value < 0) {
        examcall::showFailure();
        return std::nullopt;
    }
    ExamHandIn h;
    // Success and taken differ: a 结果 of 1 means this call handed the exam in, while 0 still
    // returns a record, with taken false, for an exam handed in earlier.
    h.taken = finished.value == 1;
    h.state = examcall::examState(finished.row);
    // A Null percentage converts to 0.
    h.percentage = db::field(finished.row, QStringLiteral("百分分")).toFloat();
    h.usedMinutes = static_cast<qint32>(db::intOr(db::field(finished.row, QStringLiteral("已用分钟")), 0));
    return h;
}

bool DeleteKaoTi(const QString& examinee, const QString& category)
{
    // The examinee is bound before the category here, the reverse of the parameter order in
    // ReadKaoSheng; both are texts, so a swap would compile unnoticed.
    if (!callServer(QStringLiteral("SELECT * FROM DeleteKaoTi(?, ?, ?)"), examcall::administrator() << examinee << category)
             .hasValue()) {
        examcall::showFailure();
        return false;
    }
    return true;
}

qint32 RandomKaoShengPasswords(const QString& category)
{
    const auto written =
        callServer(QStringLiteral("SELECT * FROM RandomKaoShengPasswords(?, ?)"), examcall::administrator() << category);
    if (!written.hasValue()) {
        examcall::showFailure();
        return -1;
    }
    // The value is the server's count of examinees, so 0 is a success for a category without any
    // and only -1 reports a failure.
    return static_cast<qint32>(written.value);
}

} // namespace vx
