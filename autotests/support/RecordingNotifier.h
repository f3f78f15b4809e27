#pragma once
// Records every message box a test provokes and answers Yes/No boxes from a queue
// (Yes when the queue is empty, unless defaultAnswer says otherwise) and Yes/No/Cancel
// boxes from another (Cancel when it is empty).
#include "platform/notify/Notifier.h"

#include <QList>
#include <QStringList>

namespace vx::test {

struct RecordedMessage {
    QString text;
    QString title;
    bool question = false;
};

class RecordingNotifier : public Notifier {
public:
    RecordingNotifier() { m_previous = setNotifier(this); }
    ~RecordingNotifier() override { setNotifier(m_previous); }

    void inform(const QString& text, const QString& title) override { messages.append({text, title, false}); }
    bool askYesNo(const QString& text, const QString& title) override
    {
        messages.append({text, title, true});
        return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
    }
    Choice askYesNoCancel(const QString& text, const QString& title) override
    {
        messages.append({text, title, true});
        return choices.isEmpty() ? Choice::Cancel : choices.takeFirst();
    }
    void beep() override { ++beeps; }

    QStringList texts() const
    {
        QStringList out;
        for (const auto& m : messages)
            out << m.text;
        return out;
    }
    void clear() { messages.clear(); beeps = 0; }

    QList<RecordedMessage> messages;
    QList<bool> answers;
    QList<Choice> choices; // Yes/No/Cancel boxes; Cancel when empty
    bool defaultAnswer = true;
    int beeps = 0;

private:
    Notifier* m_previous = nullptr;
};

} // namespace vx::test
