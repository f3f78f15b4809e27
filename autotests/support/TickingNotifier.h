#pragma once
// A recording notifier that runs a timed question screen's ticks while a Yes/No box is
// up, as the real timer does in the box's event loop.
#include "display/TimedQuestionScreen.h"
#include "support/RecordingNotifier.h"

namespace vx::test {

struct TickingNotifier : RecordingNotifier {
    TimedQuestionScreen* screen = nullptr;
    int ticksWhileUp = 0;
    bool askYesNo(const QString& text, const QString& title) override
    {
        for (int i = 0; i < ticksWhileUp && screen; ++i)
            screen->timerTick();
        ticksWhileUp = 0;
        return RecordingNotifier::askYesNo(text, title);
    }
};

} // namespace vx::test
