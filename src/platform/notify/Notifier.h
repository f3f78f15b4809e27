#pragma once
// The one way non-widget code speaks to the user. Many operations show a fixed
// message box as part of what they do; they call these functions, the program
// installs a QMessageBox-backed notifier, tests install a recorder.
#include <QString>

namespace vx {

inline const QString kAppTitle = QStringLiteral("Lumo题库");

class Notifier {
public:
    virtual ~Notifier() = default;
    // An OK-only box.
    virtual void inform(const QString& text, const QString& title) = 0;
    // A Yes/No box; true only on Yes.
    virtual bool askYesNo(const QString& text, const QString& title) = 0;
    // A Yes/No/Cancel box; a box closed without a choice is Cancel (as is a notifier
    // that shows none).
    enum class Choice { Yes, No, Cancel };
    virtual Choice askYesNoCancel(const QString& /*text*/, const QString& /*title*/) { return Choice::Cancel; }
    // A short system beep (wrap-around at the ends of a record set and the like).
    virtual void beep() {}
};

// The notifier in force; a silent one (answers No) until the program or a test installs another.
Notifier& notifier();
// Installs n (not owned); nullptr restores the silent notifier. Returns the previous one.
Notifier* setNotifier(Notifier* n);

// Shorthands for the common calls.
void msgBox(const QString& text, const QString& title = kAppTitle);
bool msgYesNo(const QString& text, const QString& title = kAppTitle);
Notifier::Choice msgYesNoCancel(const QString& text, const QString& title = kAppTitle);

} // namespace vx
