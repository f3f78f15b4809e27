#pragma once
// The program's shared state: one instance of each global record for the whole run,
// reachable from every window through vx::app(). Field names are the column names
// of the tables they mirror.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

namespace vx {

// The current user (用户表 row plus display names).
struct UserInfo {
    QString 用户号;
    QString 密码;
    quint8 信誉度 = 0;
    QString 位关联;
    QString 位置, 阶段, 类别, 性质, 难度;
    QString WeiZhiMing, JieDuanMing, LeiBieMing, XingZhiMing, NanDuMing;
    qint32 排序 = 0;
    qint32 考题数 = 0;
    qint32 考试分钟 = 0;
    qint32 已用分钟 = 0;
    quint8 背景色 = 0;
    QString 试卷号;
    QString 考题号;
    QString 总题号;
    float 得分选项 = 0;
};

// The server's copy of the logged-in user (never its password).
struct RemoteUserInfo {
    QString 用户号;
    quint8 信誉度 = 0;
    QString 位关联;
    QString 位置, 阶段, 类别, 性质, 难度;
    double 虚拟金 = 0;
    double 积分数 = 0;
    QDateTime 加入日期;
    QDateTime 登录日期;
};

// The current paper (试卷库 row).
struct PaperInfo {
    qint32 排序 = 0;
    QString 编号, 名称, 用户号, 父关联, 位置, 阶段, 类别, 性质, 难度, 位关联, 备注;
    qint32 总题数 = 0, 知识题数 = 0, 判断题数 = 0, 单选题数 = 0, 多选题数 = 0, 填空题数 = 0, 解答题数 = 0,
           未审题数 = 0, 图片题数 = 0;
    bool 修改否 = false;
    quint8 信誉度 = 0;
    quint8 虚拟金 = 0;
    qint32 上传数 = 0, 下载数 = 0;
    QDateTime 新建日期, 修改日期;
    QString 审核员;
    QDateTime 审核日期;
};

// The settings row 版本表.
struct VersionInfo {
    QString 软件ID, 软件名称, 软件显示, 英文名称, 英文显示, 版权人;
    qint32 下载次数 = 0;
    float 新版号 = 0;
    QDateTime 新版日期;
    QString 新版说明;
    float 原版号 = 0;
    QDateTime 原版日期;
    QString 原版说明, SQL数据库, Sql串地址, 链接域名, 链接页面, 升级地址, 备注;
    qint32 本机分钟 = 0, 本机计数 = 0;
    QString 初用人;
    QDateTime 初用日期;
    QString 前次人;
    QDateTime 前次日期;
    QString 本次人;
    QDateTime 本次日期;
    QString 格式串;
};

// One lookup list held in memory: parallel code and name arrays, indexed from 0.
struct LookupList {
    QStringList codes;
    QStringList names;
    int count() const { return static_cast<int>(codes.size()); }
};

// The logged-in examinee of a remote exam.
struct ExamineeInfo {
    QString 考试人, 密码, 姓名, 部门, 电话;
    QDateTime 设置日, 考试日, 有效日;
    bool 考毕否 = false;
    float 百分分 = 0, 总题分 = 0;
    qint32 登录次数 = 0, 考试分钟 = 0, 已用分钟 = 0, 考类排名 = 0;
    qint32 知识题数 = 0, 知识对数 = 0, 判断题数 = 0, 判断对数 = 0, 单选题数 = 0, 单选对数 = 0;
    qint32 多选题数 = 0, 多选对数 = 0, 填空题数 = 0, 填空对数 = 0, 解答题数 = 0, 解答对数 = 0;
    qint32 总题数 = 0, 总对数 = 0;
};

// The current exam category (考类表 row): what a draw takes its condition, counts,
// points and minutes from; 考类 also names the logged-in examinee's category.
struct ExamCategoryInfo {
    QString 考类, 单位, 选择串, 条件串, 排序串, 说明;
    qint32 总题数 = 0, 知识题数 = 0, 判断题数 = 0, 单选题数 = 0, 多选题数 = 0, 填空题数 = 0, 解答题数 = 0;
    float 知识题分 = 0, 判断题分 = 0, 单选题分 = 0, 多选题分 = 0, 多选半分 = 0, 填空题分 = 0, 解答题分 = 0;
    qint32 总分钟数 = 0;
};

struct AppState {
    // Paths and local database, fixed at start-up. Folders end in '/'.
    QString ChengXuMuLu;   // program folder
    QString ShiTiTuMuLu;   // VxPicS/
    QString KaoShiTuMuLu;  // KsPicS/
    QString LinShiTu1, LinShiTu2;
    QString ShuJuKuWenJian; // Vexa100.mdb
    QString ShuJuKuMiMa;
    QString CnnLocal;
    QString HelpFile;       // the help file F1 opens
    float BenDiVerUx4 = 0;

    // Remote link state.
    QString CnnSql, CnnSql1, CnnSql2, CnnMoRen1, CnnMoRen2;
    bool YuanChengDengLu = false;
    QDateTime SqlNow;
    QString CuoWuXinXi;
    float YuanChengVerUx4 = 0;
    float YuanChengVerSql = 0;
    // No longer set by the remote login (its session stands for the password); read only
    // by the exam administrators' calls until they pass the session too.
    QString RemotePassword;
    // The server sessions of this run (core/RemoteSession.h reads and ends them).
    QString RemoteSessionToken, ExamSessionToken;

    // Global records.
    UserInfo MyUserInfo;
    RemoteUserInfo YcUserInfo;
    PaperInfo DangQianShiJuan;
    VersionInfo BanBenInfo;

    // The paper list offered for choosing, filled by DuRu_ShiJuanLieBiao: ShiJuanGeShu
    // papers in slots 1..n of the three arrays; slot 0 is a placeholder.
    qint32 ShiJuanGeShu = 0;
    QStringList ShiJuanLieBiao_BianHao, ShiJuanLieBiao_MingCheng;
    QList<qint32> ShiJuanLieBiao_ZongTiShu;
    std::array<float, 16> MoRenFenZhi{};

    // Lookup lists: 位置, 阶段, 类别, 性质, 难度.
    LookupList LieWeiZhi, LieJieDuan, LieLeiBie, LieXingZhi, LieNanDu;

    // Hand-over between windows.
    QString XueXi_Sql;
    QVariantList XueXi_SqlValues; // bound to XueXi_Sql's placeholders in order
    QString XueXi_BiaoTi;
    qint32 JingSaiMiaoShu = 0;
    QString ChuanDi_ShiJuanHao;
    QString ChuanDi_FaBiaoHao;
    QString ChuanDi_MoShi;

    // Remote exams.
    bool KaoShiJiuXu = false;
    ExamineeInfo KaoShengInfo;
    ExamCategoryInfo KaoLeiInfo;

    // The last stamp ID made and how many more were made in its second (XinBianHao).
    QString ShangCiBianHao;
    qint32 TongMiaoJiShu = 0;
};

// The one instance.
AppState& app();
// Back to the initial values (empty texts, zeros, false): for tests.
void resetAppState();

} // namespace vx
