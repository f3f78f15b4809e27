#pragma once
// A large local bank for the benchmarks: a new program database with the base data
// plus `papers` papers of `questionsPerPaper` questions each, every question type
// 0 to 15 in turn, one question in 50 with a small picture blob.
#include <QByteArray>
#include <QString>

namespace vx::bench {

// Creates dbPath (it must not exist yet). False with nothing left behind on failure.
bool makeLargeBank(const QString& dbPath, int papers = 200, int questionsPerPaper = 500);

// A plain PNG picture of the given size, as stored in a question's blob.
QByteArray pngPicture(int width, int height);

} // namespace vx::bench
