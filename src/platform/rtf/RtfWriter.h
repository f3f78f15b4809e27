#pragma once
// QTextDocument -> RTF, in the shape the text utilities rely on:
//  - a header ({\rtf1\ansi\ansicpg936\deff0, font table, colour table when colours are
//    used) ending in CR LF; an empty document is the header alone, closed by "}";
//  - every paragraph, the last included, ends with "\par" CR LF; an empty paragraph is
//    exactly "\par" CR LF; no blank stands before a CR LF;
//  - format words only where the format changes;
//  - text outside ASCII as GBK \'hh pairs, \uN for what GBK cannot encode.
#include <QString>

class QTextDocument;

namespace vx::rtf {

class RtfWriter {
public:
    static QString write(const QTextDocument& doc);
};

} // namespace vx::rtf
