/*
 * Turns version numbers into the texts and button states of a verdict: the comparisons come first,
 * then a 0 from the server overwrites their result. Two helpers decide who gets the developer
 * buttons and mask the password in what those show.
 */
#include "remote/VersionVerdict.h"

#include <QRegularExpression>

#include <cmath>

namespace vx {

QString newerProgramText()
{
    return QStringLiteral("下载新程序包后，卸载本机主程序，再安装最新的程序包。当程序版本前面数字相同时，可选择保留原数据库，"
                          "否则必须覆盖旧数据库。");
}

VersionVerdict versionVerdict(float p, float rp, float d, float rd)
{
    VersionVerdict v;
    if (rp > p) {
        v.kafoEnabled = true;
        v.read1 = newerProgramText();
    } else if (rp < p) {
        v.read1 = QStringLiteral("请留意：本地主程序版本比远程的还要新！！！");
    } else {
        v.read1 = QStringLiteral("本地主程序已是最新的版本了， OK！");
    }
    if (rp != p) {
        // Equal whole parts allow the update: 3.2 to 3.5 passes, 3.2 to 4.0 does not.
        v.read2 = QStringLiteral("无法升级本地基础数据库。请先升级主程序文件，再升级本地数据库！");
    } else if (rd > d && std::floor(rd) <= std::floor(d)) {
        v.updateEnabled = true;
        v.read2 = QStringLiteral("远程数据库中有较新版本了，可以升级本地基础参数数据库。");
    } else if (rd > d) {
        v.read2 = QStringLiteral("无法升级：因本地数据库版本与远程版本相差太大了！数据库格式不同？\r\n"
                                 "请先升级主程序文件，必须覆盖旧的数据库文件后，再来升级本地数据库！");
    } else {
        v.read2 = QStringLiteral("本地基础数据库已经是最新的版本了，OK！");
    }
    // Must follow the comparisons: with rp 0 and p 5 they have just called the local program
    // newer.
    if (rp == 0) {
        v.read1 = QStringLiteral("未能连接远程服务器，无法获知主程序的最新版本！");
        v.kafoEnabled = true;
        v.baiduEnabled = true;
    }
    if (rd == 0) {
        v.read2 = QStringLiteral("未能连接远程服务器，无法升级本地基础参数数据库！");
        v.updateEnabled = false;
    }
    return v;
}

bool mayUseDeveloperButtons(const UserInfo& user) { return user.用户号 == QStringLiteral("Mek") && user.信誉度 >= 9; }

QString connectionLead(const QString& connectionString, int n)
{
    QString lead = connectionString.left(n);
    // The optional closing brace still matches a braced value that left(n) has cut off.
    static const QRegularExpression pwd(QStringLiteral("(pwd|password)\\s*=\\s*(\\{[^}]*\\}?|[^;]*)"),
                                        QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatchIterator it = pwd.globalMatch(lead);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // As many stars as characters keep the later matches' offsets valid.
        lead.replace(m.capturedStart(2), m.capturedLength(2), QString(m.capturedLength(2), QLatin1Char('*')));
    }
    return lead;
}

} // namespace vx
