// Developer tool: makes and checks the scrambled values of the settings row.
//   vx_scramble TEXT      prints the stored (scrambled, quote-free) form of TEXT
//   vx_scramble -d TEXT   prints the plain text of a stored value
// Both use this build's scrambler settings.
#include "core/MekJiaMiStr.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const bool unscramble = !args.isEmpty() && args.first() == QLatin1String("-d");
    if (args.size() != (unscramble ? 2 : 1)) {
        std::fprintf(stderr, "usage: vx_scramble [-d] TEXT\n");
        return 2;
    }
    const QString text = args.last();
    const QString out = unscramble ? vx::JiaJieMiStr(text, vx::scramblerKey())
                                   : vx::scrambleForStorage(text, vx::scramblerKey());
    std::printf("%s\n", out.toUtf8().constData());
    return 0;
}
