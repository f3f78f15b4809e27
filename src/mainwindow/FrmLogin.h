#pragma once
// The main window FrmLogin: the hub from which every working window is opened. It
// shows the title and versions, the current paper with its counts (or the user's study
// scope), a motto, the study screen's screen-class and countdown choices, and the
// current user with level and local/remote state. The one modeless window of the run.
//
// Controls carry the names they have in the design (objectName), so that tests and
// tools find them: "LabTop01", "Lab标题", "ListTop", "dcBut注册", "OptionXS3", "LabelXS3" ...
#include <QWidget>

#include <functional>

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;

namespace vx {

class FrmLogin : public QWidget {
    Q_OBJECT
public:
    explicit FrmLogin(QWidget* parent = nullptr);
    ~FrmLogin() override;

    // What activation does: header, title, user line, remote state. Runs when the window
    // is first shown and whenever a window opened from it has closed.
    void refreshOnActivation();

    // Procedures of the window, public for the tests that drive them.
    void ShuaXin_BiaoTou();
    void XianShi_JiaZai(bool busy);
    void XianShi_ShiJuanLieBiao();
    void chooseListEntry(int index); // ListTop click on entry index
    void XianShi_DangQianShiJuan();
    void TongJi_XueXiFanWei();
    void TimerGY_Tick();
    void JianCe_XianShiMoShi();
    void SheZhi_XueXiJieMian();
    void clickScreenLabel(int item); // LabelXS(item) click
    void chooseCountdown(int index); // ComboJingSai click

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void connectHandlers();
    void connectScreenHandlers();
    void onLoad();
    void setBusyPointer(bool busy);

    // Runs one window of another area (or the study) and then refreshes as activation does.
    // Calls an opener of the table, then runs the activation the window's return brings.
    void openOther(const std::function<void()>& opener);

    // Handlers.
    void onTestSettings(const QString& mode);
    void onEditPapers();
    void onImportExport();
    void onEditQuestions();
    bool loadCurrentPaperForWork();
    void onStudy(int order);
    void onCompact();
    void onHelp();
    void onWebsite();
    void onServerAddress();
    void remoteProcedure(int button);
    void uploadStep();
    void onReservedLabel(const QString& label);

    QLabel* m_labTop01 = nullptr;
    QLabel* m_lab版本 = nullptr;
    QLabel* m_labSjk2 = nullptr;
    QLabel* m_lab标题 = nullptr;
    QLabel* m_labelLx[6] = {};
    QLabel* m_labGeYan = nullptr;
    QLabel* m_labelJiaZai = nullptr;
    QLabel* m_aniGif3 = nullptr;
    QLabel* m_labUser = nullptr;
    QLabel* m_labXYD = nullptr;
    QLabel* m_labNet = nullptr;
    QListWidget* m_listTop = nullptr;
    QComboBox* m_comboJingSai = nullptr;
    QRadioButton* m_optionXS[8] = {};
    QLabel* m_labelXS[8] = {};
    QButtonGroup* m_optionGroup = nullptr;
    QPushButton* m_dcBut注册 = nullptr;
    QList<QPushButton*> m_netButtons;
    QList<QPushButton*> m_allButtons;
    QTimer* m_timerGY = nullptr;
    bool m_loaded = false;
};

} // namespace vx
