/*
 * Maps file types to ways of showing them through one table, which serves both the lookup and the
 * list of types.
 */
#include "core/ViewerTypes.h"

namespace vx {
namespace {

struct TypeRow {
    const char* type;
    ViewerKind kind;
};

// A type added here reaches viewerKindOf and viewerTypes together; its kind then decides through
// isMediaChildKind which child shows it.
constexpr TypeRow kTypes[] = {
    {"JPG", ViewerKind::Stretched}, {"BMP", ViewerKind::Stretched}, {"ICO", ViewerKind::Stretched},
    {"CUR", ViewerKind::Stretched}, {"GIF", ViewerKind::Animated},  {"PNG", ViewerKind::Whole},
    {"TIF", ViewerKind::Whole},     {"SWF", ViewerKind::FlashNotice}, {"WAV", ViewerKind::Sound},
    {"MP3", ViewerKind::Sound},     {"AVI", ViewerKind::Video},     {"MPG", ViewerKind::Video},
    {"MOV", ViewerKind::Video},
};

} // namespace

ViewerKind viewerKindOf(const QString& upperType)
{
    // The comparison is exact: "PNG" gives Whole, while "png" or ".PNG" falls through to None.
    for (const TypeRow& row : kTypes)
        if (upperType == QLatin1String(row.type))
            return row.kind;
    return ViewerKind::None;
}

QStringList viewerTypes()
{
    QStringList out;
    for (const TypeRow& row : kTypes)
        out << QString::fromLatin1(row.type);
    return out;
}

bool isMediaChildKind(ViewerKind kind)
{
    // None is left out too, so an unknown type never counts as media.
    return kind == ViewerKind::Whole || kind == ViewerKind::FlashNotice || kind == ViewerKind::Sound
        || kind == ViewerKind::Video;
}

} // namespace vx
