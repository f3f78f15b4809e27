#pragma once
// FrmKsKaoSheng: the exam administrators' roster over 考生表. It lists every examinee,
// a category's or a category's ranking; adds examinees; gives a category new random
// passwords; draws one examinee's or a whole category's question sets; deletes a
// category's sets; scores and ranks a category. An added examinee shows in the list at
// once, chosen; a button that acts on the chosen row says so when none is chosen. Grid
// edits stay pending until "更新(&U)" writes them in one checked call (minutes no exam
// can run with are refused first). Only "Zol", "Mek" or "Gly" at level 8 or more use it;
// anyone else gets a blank page.
#include "core/MekSqlKaoShiRoster.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableView;

namespace vx {

class PendingRowsModel;

class FrmKsKaoSheng : public QDialog {
    Q_OBJECT
public:
    explicit FrmKsKaoSheng(QWidget* parent = nullptr);

    // The category list, the view of every examinee, and the rights.
    void load();

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void showView(RosterView view, const QString& category);
    QString currentText(int column) const;
    // Whether a row is chosen for a button that acts on it; else says so (the action
    // named) and is false.
    bool rowChosen(const QString& action) const;
    // The list read again so that it shows the examinee, who becomes the current row.
    void showExaminee(const QString& category, const QString& examinee);
    void setBusy(bool busy);
    // ReadKaoLei before a draw; false (busy display ended, message shown) unless found.
    bool readCategoryForDraw(const QString& category);
    void onCategoryChosen();
    void onRanking();
    void onAddExaminee();
    void onPasswords();
    void onDrawOne();
    void onDrawAll();
    void onDeleteSets();
    void onScore();
    void onDelete();
    void onRefresh();
    void onUpdate();
    void onPrint();

    PendingRowsModel* m_model = nullptr;
    RosterView m_view = RosterView::All;
    QString m_viewCategory;
    bool m_listFilled = false;
    QComboBox* m_category = nullptr;
    QLineEdit* m_newId = nullptr;
    QTableView* m_grid = nullptr;
    QWidget* m_top = nullptr;
    QWidget* m_buttons = nullptr;
    QLineEdit* m_position = nullptr;
    QFrame* m_busyFrame = nullptr;
    QList<QPushButton*> m_locked;
};

} // namespace vx
