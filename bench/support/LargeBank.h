#pragma once
// A large local bank for the benchmarks: a new program database with the base data
// plus `papers` papers of `questionsPerPaper` questions each, every question type
// 0 to 15 in turn, one question in 50 with a small picture blob.
#include <QString>

namespace vx::bench {

// Creates dbPath (it must not exist yet). False with nothing left behind on failure.
bool makeLargeBank(const QString& dbPath, int papers = 200, int questionsPerPaper = 500);

} // namespace vx::bench
