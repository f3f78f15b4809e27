#pragma once
// A paper of the large bank (the first unless told) dressed as a question maker leaves
// it, for the question-screen benches: RTF texts (a coloured run) in the stem, the five options and
// the explanation, and a question picture and an explanation picture on every question.
#include <QString>
#include <QStringList>

namespace vx::bench {

inline const QString kFirstPaper = QStringLiteral("单机用户K26C0000");

// Dresses the bank's paper so. Needs a QApplication (the texts are written by the rich
// box). False on failure.
bool decoratePaper(const QString& dbPath, const QString& paper);

// Gives every question of the first paper pictures of its own (pngPicture with the
// question's place as the seed), instead of the one pair they all share. False on failure.
bool giveDistinctPictures(const QString& dbPath);

// A program folder for the question-screen benches: the 100,000-question bank (100
// papers x 1,000) with the papers named decorated (its first paper unless told), the
// picture folder, and the paths and the local connection in AppState as the start-up
// sets them. False on failure.
bool makeQuestionScreenFolder(const QString& folder, const QStringList& decorated = {kFirstPaper});

} // namespace vx::bench
