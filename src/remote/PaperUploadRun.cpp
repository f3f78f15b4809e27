#include "remote/PaperUploadRun.h"

#include "core/AppState.h"
#include "platform/db/Queries.h"
#include "platform/notify/Notifier.h"
#include "remote/MekMyShangXia.h"
#include "remote/PaperUploadCalls.h"

#include <QStringList>

namespace vx {
namespace {

// The ID a question is sent under when no ID could be reserved: no local row has it,
// so the copy reports the question as missing.
const QString kNoReservedId = QStringLiteral("本地数据库中无此编号。。。");

std::optional<QStringList> localQuestionIds(const QString& paperId)
{
    QStringList ids;
    db::DbConnection conn(app().CnnLocal);
    if (!conn.open()
        || !db::forEachRow(conn, QStringLiteral("Select 发表号, 信誉度 From 总题库 Where ( 试卷号 = ? )"), {paperId},
                           [&ids](const QSqlQuery& q) { ids << q.value(0).toString(); }))
        return std::nullopt;
    return ids;
}

void interrupted(int i, const QString& id)
{
    msgBox(QStringLiteral("上传第 %1 道试题（编号：%2）时出现错误! \r\n\r\n"
                          "可能该试题内包含特殊隐藏字符（从网页等位置直接复制试题可能出现此问题），\r\n\r\n"
                          "必须从txt文本文件中导入或复制试题内容。或者网络连接错误，中断上传！")
               .arg(i)
               .arg(id),
           QStringLiteral("中断上传错误"));
}

} // namespace

QuestionsUpload ShangChuan_ShiTiQuanBu(const QString& paperId, bool paperWasOnServer, const UploadStep& step)
{
    QuestionsUpload run;
    const auto ids = localQuestionIds(paperId);
    if (!ids)
        return run;
    run.total = static_cast<int>(ids->size());
    if (run.total == 0) {
        run.end = QuestionsUpload::End::NoQuestions;
        return run;
    }
    UploadCounters& c = run.counters;
    run.end = QuestionsUpload::End::Done;
    for (int i = 1; i <= run.total; ++i) {
        const QString& listed = ids->at(i - 1);
        step(c, i, run.total);
        const Reservation reserved = ReserveFaBiaoHao(paperId, listed);
        if (reserved.outcome == Reservation::Outcome::Failed) {
            interrupted(i, listed);
            run.end = QuestionsUpload::End::Interrupted;
            break;
        }
        const bool held = reserved.outcome == Reservation::Outcome::Reserved;
        const QString id = held ? reserved.id : kNoReservedId;
        int pictureCount = 0;
        const int copied = ShangChuan_ShiTi(id, pictureCount);
        if (copied < 0 && held)
            removeReservedStub(paperId, id);
        if (copied == -2) {
            interrupted(i, id);
            run.end = QuestionsUpload::End::Interrupted;
            break;
        }
        if (copied == -1) {
            msgBox(QStringLiteral("上传单个试题时，本地无此试题，可能已被别人删除了！ -- ") + listed);
            ++c.errors;
            continue;
        }
        if (copied == 1 || !paperWasOnServer)
            ++c.newQuestions;
        else
            ++c.changedQuestions;
        if (pictureCount > 0) {
            ++c.withPictures;
            c.pictures += pictureCount;
        }
    }
    TongJi_ShiJuan(paperId);
    return run;
}

} // namespace vx
