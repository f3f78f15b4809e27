#pragma once
// The test settings window FrmSetKS ("设置基础参数"): the study and test scope (the
// current paper, or three lookup codes) with its counts, and a simulated test's
// settings. Opened modal in settings mode (ChuanDi_MoShi "设置参数": save and close,
// the reset of the answer statistics) or test mode (anything else: a new test or the
// stored one). Esc and the window manager's close leave it without saving.
//
// Controls carry their design names as object names ("TextTiShu0", "DropFen5",
// "ComboDrop3", "dcBut新模拟", "ListTop" ...). A setting shows in a locked display box
// laid over a slightly wider drop list whose arrow alone shows; picking an entry copies
// its text into the box, and whoever reads a box takes the number its text begins with.
#include "mocktest/TestKinds.h"
#include "platform/db/LocalFileFault.h"

#include <QDialog>
#include <QHash>
#include <array>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace vx {

class ClickLabel;
struct UserTestSettings;

class FrmSetKS : public QDialog {
    Q_OBJECT
public:
    // What the opener runs once the window has closed.
    enum class Next { Nothing, TestScreen };

    explicit FrmSetKS(QWidget* parent = nullptr);
    ~FrmSetKS() override;

    // Form_Load: lists, settings, current user, scope, the mode's layout.
    void load();
    bool testMode() const { return m_testMode; }
    Next next() const { return m_next; }
    // The kind counts as the last save left them in the row; a new test draws by them.
    const std::array<int, kKindCount>& savedCounts() const { return m_savedCounts; }

    // Procedures and handlers of the window, public for the tests that drive them.
    void LoadDropLists();
    bool LoadUserTestSettings();
    bool SaveUserTestSettings();
    void BalanceKindCounts(int changed);
    void ApplyScoreSource();
    void ShowDropNames();
    void SetJieDuanByName(const QString& name);
    void SetLeiBieByName(const QString& name);
    void SetNanDuByName(const QString& name);
    bool ShowTestScope();
    // The current paper's scope with its counts recounted, or the stored ones with the
    // reason they could not be; false when the paper's row is gone.
    bool showPaperScope(const QString& paper);
    void togglePaperList();               // LabTop1..3 and LabBiaoTi
    void choosePaper(int entry);          // ListTop: entry 0 removes the current paper
    void pickCount(int list, int entry);  // DropTiShu(list), 0..4
    void pickPoints(int list, int entry); // DropFen(list), 0..5
    void pickCode(int list, int entry);   // ComboDrop(list), 2, 3 or 5
    void chooseSource(int option);        // LabelF1..3: 1..3
    void saveAndClose();                  // dcBut保存
    void resetStatistics();               // dcBut初始化
    void newTest();                       // dcBut新模拟
    void resumeTest();                    // dcBut旧测试

protected:
    void done(int result) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A setting's locked display box over its drop list.
    struct DropBox {
        QLineEdit* box = nullptr;
        QComboBox* list = nullptr;
    };

    void buildControls();
    void buildScope();
    void buildSettings();
    void buildButtons();
    DropBox dropBox(const QString& boxName, const QString& listName, int left, int top, int boxWidth,
                    const QStringList& entries, const QString& tip = {});
    void connectHandlers();
    void applyMode();

    // Reads the user's settings into the boxes. False, the boxes unchanged, without a
    // row or when the read failed (*fault its cause).
    bool showStoredSettings(db::LocalFileFault* fault);
    void showSettings(const UserTestSettings& s);
    UserTestSettings settingsFromBoxes() const;
    double pointsIn(int box) const;
    void capPartialCredit();
    int chosenSource() const;

    bool m_testMode = false;
    // The file would not give the user's settings (a fault of the file): the boxes show
    // a new user's, which are never saved over the stored ones.
    bool m_settingsUnread = false;
    Next m_next = Next::Nothing;
    std::array<int, kKindCount> m_savedCounts{};

    ClickLabel* m_labBiaoTi = nullptr;
    ClickLabel* m_labTop1 = nullptr;
    ClickLabel* m_labTop2 = nullptr;
    ClickLabel* m_labTop3 = nullptr;
    QListWidget* m_listTop = nullptr;
    // Lookup codes 阶段 (2), 类别 (3) and 难度 (5) in hidden boxes, with their name boxes
    // over the lists of names; indexes as the design's.
    QLineEdit* m_txtFields[6] = {};
    DropBox m_comboDrop[6];
    QLabel* m_labelLx[6] = {};
    DropBox m_tiShu[kKindCount + 1];
    DropBox m_fen[6];
    QRadioButton* m_optionF[3] = {};
    ClickLabel* m_labelF[3] = {};
    QButtonGroup* m_sourceGroup = nullptr;
    QPushButton* m_dcBut旧测试 = nullptr;
    QPushButton* m_dcBut保存 = nullptr;
    QPushButton* m_dcBut新模拟 = nullptr;
    QLineEdit* m_txtSoftName = nullptr;
    QPushButton* m_dcBut初始化 = nullptr;
    QHash<QObject*, QComboBox*> m_listOfBox; // the list under each display box
};

} // namespace vx
