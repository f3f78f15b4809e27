#pragma once
// FrmSuoJian: compaction of the local database file by either method
// (LocalCompaction.h). Every user may open it. It has no close button of its own: Esc
// and the window manager's close leave it, asking and saving nothing.
#include "papers/LocalCompaction.h"

#include <QDialog>

class QPushButton;

namespace vx {

class FrmSuoJian : public QDialog {
    Q_OBJECT
public:
    explicit FrmSuoJian(QWidget* parent = nullptr);

    // Both methods on the window's database file (tests inject a failure before the rename).
    void setBeforeReplace(BeforeReplaceHook hook) { m_beforeReplace = std::move(hook); }

private:
    void run(CompactMethod method);

    QString m_programDir;
    QString m_dataFile;
    BeforeReplaceHook m_beforeReplace;
    QPushButton* m_butYa01 = nullptr;
    QPushButton* m_butYa02 = nullptr;
};

} // namespace vx
