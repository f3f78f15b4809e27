#pragma once
// The synchronisation of the five lookup lists from the server into the local database.
// A list is replaced only after the server's rows were all read and converted, in one
// local transaction: a list whose server rows cannot be read, or that is empty on the
// server, keeps its local rows (every screen needs them).
#include <QString>

namespace vx {

// The five lists from the server, in the order 列位置, 列阶段, 列类别, 列性质, 列难度;
// stops with false at the first list that is not replaced (failure or no server row).
bool TongBu_WuGeLieBiao();
// Deletes every row of a list table in the local database; false on failure or for a
// table that is not one of the five lists.
bool QingKongLieBiao(const QString& listTable);
// Adds every row of the server's list table to the local one; the rows added, -1 on
// failure (nothing added then).
int FuZhiLieBiao(const QString& listTable);

} // namespace vx
