#pragma once
// Remote connection state: resets, the link test with its fall-back, the version read.
#include <QString>

namespace vx {

void ResetYcSqlInfo();
void ResetYcUserInfo();
// Step 12 of the start-up: default strings and CnnSql1/CnnSql2/CnnSql from the settings row.
void deriveRemoteStrings();

bool ReadUx4SqlVersion(const QString& connectionString);
bool CeShiYcSql(const QString& connectionString);
bool LianJieYcSql();
bool DuChuYcTuPian(const QString& questionId, const QString& file, int which);

} // namespace vx
