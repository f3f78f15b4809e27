#pragma once
// Small builders and views of documents for the RTF tests: a document is a list of
// paragraphs, each a list of runs with their character properties.
#include "platform/rtf/CharProps.h"

#include <QTextDocument>
#include <ostream>
#include <vector>

// Readable failure messages for QString values.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace vx::rtf::test {

struct TRun {
    QString text;
    CharProps props;
};

struct TPara {
    std::vector<TRun> runs;
    Qt::Alignment align = Qt::AlignLeft;
};

using TDoc = std::vector<TPara>;

CharProps props(const QString& font = QStringLiteral("Times New Roman"), double points = 20);
void build(QTextDocument& doc, const TDoc& paragraphs);
// Runs of equal properties are merged, so views compare by content, not by how Qt split them.
TDoc view(const QTextDocument& doc);
std::string describe(const TDoc& d);

} // namespace vx::rtf::test
