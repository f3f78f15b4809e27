#pragma once
// The program's notifier: QMessageBox without icon, OK-only, Yes/No or Yes/No/Cancel.
#include "platform/notify/Notifier.h"

namespace vx::ui {

class MessageBoxNotifier final : public Notifier {
public:
    void inform(const QString& text, const QString& title) override;
    bool askYesNo(const QString& text, const QString& title) override;
    Choice askYesNoCancel(const QString& text, const QString& title) override;
    void beep() override;
};

} // namespace vx::ui
