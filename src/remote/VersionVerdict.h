#pragma once
// What the version window concludes from the four version numbers: the program's and
// the base data's, local and on the server (0 on the server: it did not answer).
#include "core/AppState.h"

#include <QString>

namespace vx {

struct VersionVerdict {
    bool kafoEnabled = false;  // "访问官网 - 下载新软件"
    bool baiduEnabled = true;  // "去百度 - 搜索最新软件"
    bool updateEnabled = false; // "升级 本地基础数据库"
    QString read1;              // the program verdict
    QString read2;              // the base-data verdict
};

// P, RP: the running program's and the server's program version; D, RD: the local and
// the server's base-data version.
VersionVerdict versionVerdict(float p, float rp, float d, float rd);

// The design text of the program verdict: a newer program is on the server.
QString newerProgramText();

// The developer buttons of the version window: "Mek" at level 9.
bool mayUseDeveloperButtons(const UserInfo& user);

// The first n characters of a connection string as the developer buttons show them,
// with the value of a "Pwd=" key masked.
QString connectionLead(const QString& connectionString, int n = 30);

} // namespace vx
