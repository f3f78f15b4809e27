#pragma once
// IDs of new papers and questions, made from the user ID and the clock (core/Clock.h,
// read once per call) so that records of different users never collide on the server.
// Nothing is inserted here.
#include <QString>

namespace vx {

// The one-character digit of a two-character number: "0".."9"/"00".."09" -> "0".."9",
// "10".."23" -> "A".."N", "24".."33" -> "P".."Y", anything else "Z".
QString ShuZiZiFu(const QString& number);
// A new paper ID: user part + hour code + "01".."99", the first after the local papers
// of the hour that neither the local 试卷库 nor, for a user logged in to the server, the
// server's holds; "" when none can be made.
QString XinBianHao_ShiJuan(const QString& userId);
// A new question ID of the paper: paper ID + "0001".."9999"; "" when none can be made.
// A paper ID of other than 9 to 16 characters gives the stamp form without a check.
QString XinBianHao_ShiTi(const QString& userId, const QString& paperId);
// A stamp ID (user part + hour code + minute and second + two digits); never empty.
// Stamps of one second are told apart by a count kept in app() (ShangCiBianHao,
// TongMiaoJiShu).
QString XinBianHao(const QString& userId);

} // namespace vx
