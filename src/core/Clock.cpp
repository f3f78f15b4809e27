/*
 * Reads the time from a replaceable source, kept in a function-local static that is created on
 * first use.
 */
#include "core/Clock.h"

namespace vx {
namespace {

ClockSource& sourceSlot()
{
    static ClockSource source;
    return source;
}

} // namespace

QDateTime now()
{
    const ClockSource& source = sourceSlot();
    return source ? source() : QDateTime::currentDateTime();
}

ClockSource setClockSource(ClockSource source)
{
    std::swap(sourceSlot(), source);
    // After the swap the parameter holds the previous source.
    return source;
}

} // namespace vx
