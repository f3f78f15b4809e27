#pragma once
// FrmShiJuanBiao: every local paper in a read-only grid (a snapshot of PaperList.h).
// From a chosen row the user deletes the paper (with its questions and every user's
// simulated tests), makes it the current paper, or opens the paper editor on it; two
// more buttons open the editor on a new paper or on the first one. No window opens
// this one: it is complete for whoever shows it as a new modal instance.
#include <QDialog>
#include <QStringList>

class QPushButton;
class QStandardItemModel;
class QTableView;

namespace vx {

class FrmShiJuanBiao : public QDialog {
    Q_OBJECT
public:
    explicit FrmShiJuanBiao(QWidget* parent = nullptr);

    // Reads the list; false (with a message shown) when it cannot be read: the window
    // is then not to be shown.
    bool load();
    // Releases the list and clears the paper hand-over, whichever way the window closes.
    void done(int result) override;

private:
    void refresh();
    void fill(const QList<QStringList>& rows);
    // The chosen (selected) row's text in a column; no value when no row is chosen.
    std::optional<QString> chosen(int column) const;
    // The chosen row's paper ID; no value, with the message shown, when no row is
    // chosen or its ID is blank.
    std::optional<QString> chosenPaperId() const;
    void onDelete();
    void onSetCurrent();
    void onOpenChosen();
    void onAddPaper();
    void onFirstPaper();

    QTableView* m_grid = nullptr;
    QStandardItemModel* m_model = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_comViewData = nullptr;
    QPushButton* m_comSingleRecord = nullptr;
};

} // namespace vx
