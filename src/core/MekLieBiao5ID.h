#pragma once
// The five lookup lists 列位置, 列阶段, 列类别, 列性质, 列难度: loading into memory,
// index lookups by code and by name, and the name read straight from a table.
#include "core/AppState.h"

#include <QString>
#include <QStringList>
#include <array>

namespace vx {

// The five list tables in loading order; only these names are ever spliced into a statement.
const QStringList& listTables();

// Enabled rows of a list table; 0 on any failure or when there are none.
int JiShu_LieBiao(const QString& databaseFile, const QString& table, const QString& password);
// Fills list (already sized to its count) from the enabled rows ordered by 排序.
bool DuRu_LieBiao(const QString& databaseFile, const QString& table, const QString& password, LookupList& list);
// Steps 13 to 15 of the start-up: all five lists, each at least one (empty) entry.
void loadAllLookupLists();

int SuoYin_WeiZhiBianHao(const QString& code);
int SuoYin_JieDuanBianHao(const QString& code);
int SuoYin_LeiBieBianHao(const QString& code);
int SuoYin_XingZhiBianHao(const QString& code);
int SuoYin_NanDuBianHao(const QString& code);
int SuoYin_WeiZhiMingCheng(const QString& name);
int SuoYin_JieDuanMingCheng(const QString& name);
int SuoYin_LeiBieMingCheng(const QString& name);
int SuoYin_XingZhiMingCheng(const QString& name);
int SuoYin_NanDuMingCheng(const QString& name);

// The names the five lists give the codes of 位置, 阶段, 类别, 性质 and 难度, in that
// order; "" for a code that is not in its list.
std::array<QString, 5> lookupNames(const std::array<QString, 5>& codes);

QString MingCheng_WeiZhi(const QString& code);
QString MingCheng_JieDuan(const QString& code);
QString MingCheng_LeiBie(const QString& code);
QString MingCheng_XingZhi(const QString& code);
QString MingCheng_NanDu(const QString& code);

} // namespace vx
