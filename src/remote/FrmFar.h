#pragma once
// FrmFar: the program and base-data versions against the server's, where a newer
// program is fetched, and the update of the local base data (the five lookup lists and
// the settings row from the server). The versions are the ones the last link test
// brought; the window does not ask the server when it opens. "Mek" at level 9 also gets
// the developer buttons (connection tests, the settings-row upload and reset). Esc or
// the window manager's close leave it.
#include <QDialog>

class QLabel;
class QPushButton;

namespace vx {

class ClickLabel;

class FrmFar : public QDialog {
    Q_OBJECT
public:
    explicit FrmFar(QWidget* parent = nullptr);

private:
    void buildControls();
    void buildDeveloperButtons();
    void load();
    void onUpdate();
    void testConnection(const QString& connectionString);
    void onUploadSettings();
    void onResetSettings();

    QLabel* m_labPrgVer = nullptr;
    QLabel* m_labFarPrgVer = nullptr;
    QLabel* m_labSqlVer = nullptr;
    QLabel* m_labFarSqlVer = nullptr;
    QLabel* m_labelRead1 = nullptr;
    QLabel* m_labelRead2 = nullptr;
    ClickLabel* m_labelRead3 = nullptr;
    QPushButton* m_butKafo = nullptr;
    QPushButton* m_butBaiDu = nullptr;
    QPushButton* m_butUpdate = nullptr;
    QList<QPushButton*> m_developer;
};

} // namespace vx
