/*
 * Picks the state of a number button, from mark and answer while the test is open and from
 * reviewedRight in review, so the sheet and the review button agree.
 */
#include "core/AnswerSheet.h"

#include "core/AnswerRules.h"
#include "platform/db/SqlValues.h"

namespace vx {

SheetState openSheetState(const QString& recorded, const QString& marker)
{
    if (db::sortsAfterBlank(marker))
        return SheetState::Marked;
    return db::sortsAfterBlank(recorded) ? SheetState::Answered : SheetState::Unanswered;
}

SheetState reviewSheetState(const QString& recorded, const QString& correct, bool questionPresent)
{
    return reviewedRight(recorded, correct, questionPresent) ? SheetState::Right : SheetState::Wrong;
}

} // namespace vx
