// Creates the program folder's database from the built-in schema and base data,
// unless a database is already there (it is never overwritten).
#include "core/LocalDatabase.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: vx_makedb <database file>\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    QString error;
    if (!vx::createLocalDatabase(path, &error)) {
        std::fprintf(stderr, "vx_makedb: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
