#include "core/MekJiaMiStr.h"

#include "AppSettings.h"

#include <cmath>
#include <cstdint>

namespace vx {
namespace {

// A small, fixed generator (splitmix64) so the scrambled settings read the same on
// every platform and build; the C library's rand() differs between them.
class ScramblerRandom {
public:
    explicit ScramblerRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }
    // A fraction 0 <= r < 1 with 53 random bits.
    double nextFraction()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
    }

private:
    std::uint64_t m_state;
};

} // namespace

QString JiaJieMiStr(const QString& text, int key)
{
    const std::uint64_t absKey = key < 0 ? std::uint64_t(-std::int64_t(key)) : std::uint64_t(key);
    QString s = text;
    s.replace(QString::fromUtf8(settings::kScramblerMarkApos), QStringLiteral("'"));
    s.replace(QString::fromUtf8(settings::kScramblerMarkQuot), QStringLiteral("\""));

    ScramblerRandom random(absKey);
    for (QChar& c : s) {
        const auto x = static_cast<char16_t>(settings::kScramblerM
                                             + static_cast<int>(std::floor(random.nextFraction() * settings::kScramblerN)));
        c = QChar(char16_t(c.unicode() ^ x));
    }
    return s;
}

QString scrambleForStorage(const QString& plain, int key)
{
    QString s = JiaJieMiStr(plain, key);
    s.replace(QStringLiteral("'"), QString::fromUtf8(settings::kScramblerMarkApos));
    s.replace(QStringLiteral("\""), QString::fromUtf8(settings::kScramblerMarkQuot));
    return s;
}

int scramblerKey() { return settings::kScramblerKey; }

} // namespace vx
