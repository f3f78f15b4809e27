#pragma once
// A large local bank for the benchmarks: a new program database with the base data
// plus `papers` papers of `questionsPerPaper` questions each, every question type
// 0 to 15 in turn, one question in 50 with a small picture blob.
#include <QByteArray>
#include <QString>

namespace vx::bench {

// Creates dbPath (it must not exist yet). False with nothing left behind on failure.
bool makeLargeBank(const QString& dbPath, int papers = 200, int questionsPerPaper = 500);

// A large bank made as folder/Vexa100.mdb and taken as the program's local database:
// program folder, file, connection string, lookup lists and the standalone user.
// False, with a line on stderr naming the bench, when the bank cannot be made.
bool useLargeBank(const QString& folder, const char* bench, int papers, int questionsPerPaper);

// The ID of the bank's paper p (0 for the first): the user part, an hour code and the
// paper's number in four digits, as the paper editor makes them.
QString largeBankPaper(int p);

// A plain PNG picture of the given size, as stored in a question's blob.
QByteArray pngPicture(int width, int height);
// A PNG picture of its own for each seed: a gradient in the seed's colours with bands,
// so that no two questions share the bytes and the decoder has real work to do.
QByteArray pngPicture(int width, int height, int seed);

} // namespace vx::bench
