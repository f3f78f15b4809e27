#pragma once
// The paper editor: every local paper one at a time with its fields and the names of
// its five classification codes, moves, Go and 刷新; adding, saving and deleting a
// paper; and the paper-wide operations (make current, renumber, normalise a code, hand
// the standalone user's items over). Modal, a new instance per opening; it reads the
// hand-over values ChuanDi_ShiJuanHao and ChuanDi_MoShi at load and clears them at load
// and when it closes.
//
// Controls carry their design names as object names ("txtFields0", "RtxtBox2",
// "ComboDrop1", "TextDrop1", "ComGuiYiHua3", "cmdAdd", ...). The fields are not bound to
// the rows: the window copies values in (showPaperRecord) and out (savePaperFields).
// Esc and the window manager's close act as 关闭; no button is a default button.
#include "papers/PaperFields.h"
#include "papers/PaperOperations.h"
#include "papers/PaperRecordSet.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vx {

namespace ui {
class RichTextBox;
}

class FrmShiJuanEdit : public QDialog {
    Q_OBJECT
public:
    explicit FrmShiJuanEdit(QWidget* parent = nullptr);

    // The opening steps. False when the papers cannot be read: the message has been
    // shown, the hand-over values are cleared and the window must not be shown.
    bool load();

    // Record commands, as the buttons run them.
    void cmdAdd();
    void cmdUpdate();
    void cmdDelete();
    void cmdCancel(); // 刷新: the stored row again
    void cmdClose();
    // Navigation.
    void cmdFirst();
    void cmdPrevious();
    void cmdNext();
    void cmdLast();
    void cmdGo(); // cmdRefresh, "Go(&G)": to the position typed in TextJiLu
    // Paper-wide operations.
    void setAsCurrent();         // Com默认ID
    void renumberQuestions();    // CommYouHua
    void normalise(int index);   // ComGuiYiHua 1 to 5
    void handOverStandalone();   // dcBut单机试题
    // A name picked in ComboDrop k (1 to 5): the name box shows it and the code field
    // takes its code ("" when the name is not in the list).
    void setByName(int k, const QString& name);

    // State for the handlers and tests.
    int position() const { return m_position; }
    bool adding() const { return m_adding; }
    const papers::PaperRecordSet& records() const { return m_records; }
    // The text of field i (txtFields(i) or RtxtBox(i)).
    QString fieldText(int field) const;
    void setFieldText(int field, const QString& text);

protected:
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildFields();
    void buildDropLists();
    void buildBar();
    void widenBarCaptions(QWidget* bar);

    // Shown row and fields.
    bool showPaperRecord();
    bool savePaperFields();
    void newPaperDefaults();
    void loadDropLists();
    void showDropNames();
    papers::PaperTexts currentTexts() const;
    void setTexts(const papers::PaperTexts& texts);
    // Button states.
    void setPaperButtons(bool adding);
    void setStandaloneButton();
    void showMoved(); // after a move: the row and the browsing buttons

    void setBusy(bool busy);
    ui::RichTextBox* richBox(int field) const;

    // Controls.
    std::array<QLineEdit*, papers::kPaperFieldCount> m_txtFields{}; // null for 名称, 位关联, 备注
    ui::RichTextBox* m_rtxt名称 = nullptr;
    ui::RichTextBox* m_rtxt位关联 = nullptr;
    ui::RichTextBox* m_rtxt备注 = nullptr;
    std::array<QLabel*, papers::kPaperFieldCount> m_lblLabels{};
    std::array<QComboBox*, papers::kNormaliseCount> m_comboDrop{};
    std::array<QLineEdit*, papers::kNormaliseCount> m_textDrop{};
    std::array<QPushButton*, papers::kNormaliseCount> m_comGuiYiHua{};
    QPushButton* m_dcBut单机试题 = nullptr;
    QPushButton* m_commYouHua = nullptr;
    QPushButton* m_com默认ID = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdFirst = nullptr;
    QPushButton* m_cmdPrevious = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdLast = nullptr;
    QPushButton* m_cmdClose = nullptr;
    QLabel* m_labJiLu = nullptr;
    QLineEdit* m_textJiLu = nullptr;

    // Window state.
    papers::PaperRecordSet m_records;
    int m_position = 1;
    bool m_adding = false;
};

} // namespace vx
