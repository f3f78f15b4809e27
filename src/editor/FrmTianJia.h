#pragma once
// The question editor: the questions of the current paper (or the one question handed
// over in ChuanDi_FaBiaoHao) one at a time, laid out by type, with the answer list and
// option presets of the type, the five classification lists by name, both pictures and
// the explanation frame; browsing, adding, changing, cancelling and deleting. Modal, a
// new instance per opening (openQuestionEditor).
//
// Controls carry their design names as object names ("txtFields12", "ComboDrop4",
// "lblLabels15", "cmdNext", ...); the question's boxes, letters and viewers are the
// question panel's. The row shown is kept whole; the bound boxes txtFields(i) show its
// columns, and the boxes changed since the row was shown (by the user or by the
// window) are marked for the save. Keys reach the window before its controls, and the
// focused control still gets them.
//
// Files: FrmTianJia.cpp (controls, opening, activation, keys, closing),
// FrmTianJiaShow.cpp (showing a question, layout, types, classification lists, the
// explanation frame), FrmTianJiaCycle.cpp (button states, moves, Go, add, edit, cancel,
// delete, new-question defaults), FrmTianJiaSave.cpp (the save), FrmTianJiaPictures.cpp
// (the picture buttons, clearing a picture, the viewers' places), FrmTianJiaPalette.cpp
// (the rich-text palette and its target box).
#include "editor/EditorRecordSet.h"

#include <QDialog>
#include <QMap>
#include <QSet>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace vx {

class ClickLabel;
class MekPicGif;
class QuestionPanel;
class WrapButton;
namespace ui {
class RichTextBox;
}

class FrmTianJia : public QDialog {
    Q_OBJECT
public:
    // Indexes of txtFields run 0..34; 14 and 20..23 do not exist.
    static constexpr int kFields = 35;

    explicit FrmTianJia(QWidget* parent = nullptr);
    ~FrmTianJia() override;

    // The opening steps. False when the questions cannot be read: the message has been
    // shown, the hand-over cleared, and the window must not be shown.
    bool load();
    // ComManSetup closed the window: the caller opens the paper editor.
    bool paperEditorRequested() const { return m_paperEditorRequested; }

    // Commands, as the buttons, keys and lists run them.
    void cmdFirst();
    void cmdPrevious();
    void cmdNext();
    void cmdLast();
    void cmdRefresh(); // Go
    void cmdAdd();
    void cmdEdit();
    void cmdCancel();
    void cmdDelete();
    // "更新(&U)": writes the shown question; true when it was written.
    bool cmdUpdate();
    void comUpLoad(int which); // ComUpLoad1 (1), ComUpLoad2 (2)
    // A click on a caption label lblLabels(index): 15 and 22 clear a picture.
    void lblLabelsClick(int index);
    // A click on a box txtFields(index): the picture type boxes 15 and 19 clear.
    void txtFieldsClick(int index);
    // The picture buttons' open-file dialog: (title, filter) -> the chosen name, "" when
    // cancelled. QFileDialog by default; tests put their own.
    using PictureDialog = std::function<QString(const QString& title, const QString& filter)>;
    void setPictureDialog(PictureDialog dialog) { m_pictureDialog = std::move(dialog); }
    void comManSetup();
    void commXianShi();
    void butXianShiJieDa(); // dcBut显示解答
    void commYingCang();
    void comboDropClick(int k, const QString& name); // ComboDrop(k), k = 1..5
    void comboDaAnClick(const QString& item);
    void comboSecondsClick(const QString& item);
    void comboPointsClick(const QString& item);
    void comboCoinsClick(const QString& item);
    // The palette: its buttons and lists act on the rich box last left (MuBiaoKuang).
    ui::RichTextBox* muBiaoKuang() const { return m_muBiaoKuang; }
    // ChaRuZiFu: inserts c into the target box, refusing it first when lengthTest and
    // the box is at its maximum length.
    void chaRuZiFu(const QString& c, bool lengthTest = true);

    // State for the handlers and tests.
    bool editFlag() const { return m_editFlag; }
    bool addFlag() const { return m_addFlag; }
    bool singleQuestion() const { return m_singleQuestion; }
    const editor::EditorRecordSet& records() const { return m_records; }
    const editor::EditorRow& row() const { return m_row; }
    // The bound columns whose boxes changed since the row was shown, with their texts.
    QMap<QString, QString> changedBoundColumns() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    // Every way out (关 闭, 管理试卷, the window manager's close) ends here.
    void done(int result) override;

private:
    // Building (FrmTianJia.cpp).
    void buildControls();
    void buildRecordStrip();
    void buildDropStrip();
    void buildRightColumn();
    void buildExplanationFrame();
    void buildButtonBar();
    QLineEdit* makeField(QWidget* parent, int index, int left, int top, int width, bool shown = true);
    ClickLabel* makeLabel(QWidget* parent, int index, const QString& text, int left, int top, int width);
    // The window's own keys while browsing; true when the key moved to another question.
    bool handleKey(int key, Qt::KeyboardModifiers mods);
    void moveToScreenTop();
    void closingSteps();
    void resetPictureViewers();
    void formClick();

    // Showing (FrmTianJiaShow.cpp).
    void showShiTi();
    void clearQuestion();
    void showPicture(int which);
    void showExplanationIndicator();
    void enableEditingByLevel();
    void layoutByXingZhi(int type, bool hasPicture);
    void applyXingZhi();
    void fillDaAnList(int type);
    void applyOptionRules(int type);
    void checkPicClick();
    void loadDropLists();
    void showDropNames();
    void setDropByName(int k, const QString& name);
    void showExplanationFrame(bool show);

    // The cycle (FrmTianJiaCycle.cpp).
    void setBrowseButtons(bool browsing);
    void afterMove();
    void moveAndShow(int position);
    void bindRow();
    void beginNewRow();
    void initDiYiTi(const QString& questionId);
    void initXiaYiTi(const QString& questionId);
    // What both fillers write besides the boxes txtFields(i): the answer, the stem,
    // option E, the explanation, the pictures hidden and the value lists by level.
    void fillNewQuestionBoxes();
    bool hasCurrentRow() const;
    QString field(int index) const;

    // The save (FrmTianJiaSave.cpp): the refusals, with their message shown; the order,
    // page and seconds boxes normalised (false after the message of a number too large).
    bool refusesSave();
    bool normaliseNumberBoxes();

    // The palette (FrmTianJiaPalette.cpp).
    void buildPalette();
    void trackPaletteTarget(QObject* watched, QEvent* event);
    void paletteFormat(int button);

    // Pictures (FrmTianJiaPictures.cpp).
    QString choosePictureFile();
    void onPicture1SizeChanged();
    void onPicture2SizeChanged();

    // Controls.
    QuestionPanel* m_panel = nullptr; // RichTextBox1..7, LabA..E, MekPicGif1..2
    std::array<QLineEdit*, kFields> m_txt{};
    std::array<ClickLabel*, kFields> m_lbl{};
    std::array<QComboBox*, 6> m_comboDrop{};  // 1..5
    std::array<QLineEdit*, 6> m_textDrop{};   // 1..5
    QPushButton* m_comManSetup = nullptr;
    QCheckBox* m_checkPic = nullptr;
    QPushButton* m_commXianShi = nullptr;
    WrapButton* m_butXianShiJieDa = nullptr;
    QGroupBox* m_frameDaAn = nullptr;
    QPushButton* m_commYingCang = nullptr;
    QGroupBox* m_frame8 = nullptr;
    ui::RichTextBox* m_muBiaoKuang = nullptr; // the palette's target, one of RichTextBox1..7
    QGroupBox* m_frameTu1 = nullptr;
    QGroupBox* m_frameTu2 = nullptr;
    QPushButton* m_comUpLoad1 = nullptr;
    QPushButton* m_comUpLoad2 = nullptr;
    QComboBox* m_comboDaAn = nullptr;
    ui::RichTextBox* m_rtxtBox14 = nullptr;
    QComboBox* m_comboSeconds = nullptr; // Combo答题秒数
    QComboBox* m_comboPoints = nullptr;  // Combo得分数
    QComboBox* m_comboCoins = nullptr;   // Combo虚拟金
    QWidget* m_picButtons = nullptr;
    QPushButton* m_cmdAdd = nullptr;
    QPushButton* m_cmdDelete = nullptr;
    QPushButton* m_cmdEdit = nullptr;
    QPushButton* m_cmdUpdate = nullptr;
    QPushButton* m_cmdCancel = nullptr;
    QPushButton* m_cmdFirst = nullptr;
    QPushButton* m_cmdPrevious = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdLast = nullptr;
    QPushButton* m_cmdRefresh = nullptr;
    QPushButton* m_cmdClose = nullptr;
    ClickLabel* m_labZong = nullptr;
    ClickLabel* m_labJiLu = nullptr;
    QLineEdit* m_textJiLu = nullptr;

    // Window state.
    editor::EditorRecordSet m_records;
    editor::EditorRow m_row;
    QSet<int> m_changedBound; // txtFields indexes of bound boxes changed since the row was shown
    bool m_binding = false;
    bool m_editFlag = false;
    bool m_addFlag = false;
    bool m_typeChosen = false;
    QString m_savedBookmark; // the key of the row current when the last add began
    bool m_singleQuestion = false;
    QString m_openedPaper;
    bool m_closed = false;
    bool m_paperEditorRequested = false;
    bool m_forwardingKey = false;
    PictureDialog m_pictureDialog;
};

} // namespace vx
