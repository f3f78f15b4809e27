#pragma once
// IDs of new papers and questions, made from the user ID and the clock so that records
// of different users never collide on the server. Nothing is inserted here.
#include <QDateTime>
#include <QString>
#include <functional>

namespace vx {

// The one-character digit of a two-character number: "0".."9"/"00".."09" -> "0".."9",
// "10".."23" -> "A".."N", "24".."33" -> "P".."Y", anything else "Z".
QString ShuZiZiFu(const QString& number);
// A new paper ID: user part + hour code + "01".."99"; "" when none can be made.
QString XinBianHao_ShiJuan(const QString& userId);
// A new question ID of the paper: paper ID + "0001".."9999"; "" when none can be made.
// A paper ID of other than 9 to 16 characters gives the stamp form without a check.
QString XinBianHao_ShiTi(const QString& userId, const QString& paperId);
// A stamp ID (user part + hour code + minute and second + two digits); never empty.
QString XinBianHao(const QString& userId);

// The clock the makers read once per call (the local time by default). Tests install
// a fixed one; nullptr restores the default. Returns the previous clock.
using IdClock = std::function<QDateTime()>;
IdClock setIdClock(IdClock clock);

} // namespace vx
