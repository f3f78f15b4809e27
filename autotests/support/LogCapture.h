#pragma once
// Collects the log lines of one category (such as "vx.db") while in scope; lines of
// other categories go on to the handler installed before.
#include <QLoggingCategory>
#include <QStringList>

namespace vx::test {

class LogCapture {
public:
    explicit LogCapture(const char* category)
        : m_category(category)
    {
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines that contain text.
    QStringList matching(const QString& text) const { return lines.filter(text); }

    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        LogCapture* self = s_current;
        if (!self)
            return;
        if (context.category && qstrcmp(context.category, self->m_category) == 0)
            self->lines << message;
        else if (self->m_previous)
            self->m_previous(type, context, message);
    }

    inline static LogCapture* s_current = nullptr;
    const char* m_category;
    QtMessageHandler m_previous = nullptr;
};

} // namespace vx::test
