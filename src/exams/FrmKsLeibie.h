#pragma once
// FrmKsLeibie: the administrators' editor of the exam categories. A grid over a snapshot
// of 考类表 read at open; edits, added and deleted rows stay pending until "更新(&U)"
// writes them all in one checked server call and reads the rows again (a row the exam
// could not run with, such as one asking for more questions than the exam screen holds,
// is named first and nothing is sent); closing with
// changes not sent asks whether to send them, drop them or stay. A button counts
// the questions the current row's condition selects on the server. Only "Zol" and "Mek"
// at level 8 or more use it; anyone else gets a blank page with only "关闭(&C)".
#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableView;
class QWidget;

namespace vx {

class PendingRowsModel;

class FrmKsLeibie : public QDialog {
    Q_OBJECT
public:
    explicit FrmKsLeibie(QWidget* parent = nullptr);

    // Reads the categories and applies the rights (a message for anyone else).
    void load();
    // Every way out (关闭, Esc, the window manager's close) ends here.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool allowed() const;
    int currentRow() const;
    void setCurrentRow(int row);
    void reread();
    void onAdd();
    void onUpdate();
    // Sends the pending changes and reads the rows again; false (after the message) when
    // the server refused them.
    bool sendChanges();
    void onDelete();
    void onRefresh();
    void onTest();

    PendingRowsModel* m_model = nullptr;
    QTableView* m_grid = nullptr;
    QWidget* m_buttons = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QPushButton* m_cmdTest = nullptr;
    QLineEdit* m_position = nullptr;
};

} // namespace vx
