#pragma once
// The scoring rule for an answer that is not an exact match, shared by the simulated
// test and the remote exam: a multiple-choice answer that names only correct options
// earns partial credit. Both callers give full points themselves on an exact match
// and call this for multiple-choice questions whose answer differs.
#include <QString>

namespace vx {

// Points earned by `given` against `correct` (both option letters, blanks around them
// ignored). full: the question's points (2 when not above 0); perOption: points per
// correct option named. An exact match earns full; otherwise 0 when perOption is not
// above 0, when given has no or more than five characters, or when one of its
// characters is not in correct (case-sensitive); else perOption x characters, capped at
// full and rounded to three decimals (halves away from zero).
float PingFen_DaAn(const QString& correct, const QString& given, float full, float perOption);

} // namespace vx
