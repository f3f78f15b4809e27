// libFuzzer target for the RTF reader: any bytes must give a document, quickly, without
// a fault. Built and run by scripts/test.d/rtf-fuzz.sh.
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfText.h"
#include "platform/rtf/RtfWriter.h"

#include <QGuiApplication>
#include <QTextDocument>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    QTextDocument doc;
    vx::rtf::RtfReader::readBytes(bytes, doc);
    // What was read must write and read again.
    const QString rtf = vx::rtf::RtfWriter::write(doc);
    QTextDocument again;
    vx::rtf::RtfReader::read(rtf, again);
    if (vx::rtf::plainText(again) != vx::rtf::plainText(doc))
        __builtin_trap();
    return 0;
}
