#pragma once
// FrmMekSQL: the developer's console on the local file or the server (ConsoleOps.h).
// It reads one field of the first row a condition selects into the ZolRtfA buffer,
// takes an edited text into the buffer, writes the buffer into the field of every row
// a second condition selects, and runs a typed statement. Writing and statements need
// "Mek" at level 9 and the write password. It has no close button of its own: Esc and
// the window manager's close leave it, saving nothing.
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vx {

class FrmMekSQL : public QDialog {
    Q_OBJECT
public:
    explicit FrmMekSQL(QWidget* parent = nullptr);

    // The text a write puts into the database.
    QString buffer() const { return m_zolRtfA; }
    // The connection string in use.
    QString connectionString() const { return m_cnn; }

private:
    void buildReference();
    void buildRows();
    void widenToSamples();
    void onChooseConnection();
    void onRead();
    void onTakeOver();
    void onWrite();
    void onStatement();
    // The identity and password checks of a write or statement and the confirmation.
    bool mayChange();

    QString m_cnn;
    QString m_zolRtfA;
    QComboBox* m_comboCnn = nullptr;
    QLineEdit* m_textShowCnn = nullptr;
    QPlainTextEdit* m_textMek = nullptr;
    QLineEdit* m_textMm = nullptr;
    QPushButton* m_commandMek = nullptr;
    QPlainTextEdit* m_textJieLun = nullptr;
    QComboBox* m_comboBiao = nullptr;
    QLineEdit* m_textZiDuan = nullptr;
    QLineEdit* m_textTiaoJian = nullptr;
    QPushButton* m_commandRead = nullptr;
    QPlainTextEdit* m_textStrA = nullptr;
    QPushButton* m_commandRead2 = nullptr;
    QComboBox* m_comboBiao2 = nullptr;
    QLineEdit* m_textZiDuan2 = nullptr;
    QLineEdit* m_textTiaoJian2 = nullptr;
    QPushButton* m_commandWrite = nullptr;
};

} // namespace vx
