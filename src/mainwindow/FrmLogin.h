#pragma once
// The main window FrmLogin: the hub from which every working window is opened. It
// shows the title and versions, the current paper with its counts (or the user's study
// scope), a motto, the study screen's screen-class and countdown choices, and the
// current user with level and local/remote state. The one modeless window of the run.
//
// Controls carry the names they have in the design (objectName), so that tests and
// tools find them: "LabTop01", "Lab标题", "ListTop", "dcBut注册", "OptionXS3", "LabelXS3" ...
// The window itself keeps a typed pointer to every control it reads or connects.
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

class ClickLabel;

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
    // The current paper reloaded and recounted for work on it (work names the work in
    // the message when another program holds the file); false after a message.
    bool loadCurrentPaperForWork(const QString& work);
    void onStudy(int order);
    void onCompact();
    void onHelp();
    void onWebsite();
    void onServerAddress();
    void remoteProcedure(int button);
    void uploadStep();
    // The labels that open tools for the program's own accounts.
    enum class ReservedLabel { JingSai, User, UserId, Level, LevelValue };
    void onReservedLabel(ReservedLabel label);

    // Labels (those the handlers click on are ClickLabels).
    ClickLabel* m_labTop01 = nullptr;
    ClickLabel* m_lab版本 = nullptr;
    ClickLabel* m_labTop02 = nullptr;
    ClickLabel* m_labSjk1 = nullptr;
    ClickLabel* m_labSjk2 = nullptr;
    ClickLabel* m_lab标题 = nullptr;
    ClickLabel* m_labelLx[6] = {};
    ClickLabel* m_labGeYan = nullptr;
    ClickLabel* m_labelJiaZai = nullptr;
    ClickLabel* m_labelJingSai = nullptr;
    ClickLabel* m_lab用户 = nullptr;
    ClickLabel* m_labUser = nullptr;
    ClickLabel* m_lab信誉 = nullptr;
    ClickLabel* m_labXYD = nullptr;
    ClickLabel* m_labNet = nullptr;
    ClickLabel* m_labelXS[8] = {};
    QLabel* m_aniGif3 = nullptr;
    QListWidget* m_listTop = nullptr;
    QComboBox* m_comboJingSai = nullptr;
    QRadioButton* m_optionXS[8] = {};
    QButtonGroup* m_optionGroup = nullptr;
    // Buttons: the six network buttons first.
    QPushButton* m_dcBut联机服务 = nullptr;
    QPushButton* m_dcBut服务器 = nullptr;
    QPushButton* m_dcBut注册 = nullptr;
    QPushButton* m_dcBut下载试题 = nullptr;
    QPushButton* m_dcBut上传试题 = nullptr;
    QPushButton* m_dcBut在线考试 = nullptr;
    QPushButton* m_dcButYaSuo = nullptr;
    QPushButton* m_dcBut帮助 = nullptr;
    QPushButton* m_dcBut设置 = nullptr;
    QPushButton* m_dcBut编辑试卷 = nullptr;
    QPushButton* m_dcBut导入试题 = nullptr;
    QPushButton* m_dcBut录入试题 = nullptr;
    QPushButton* m_dcBut顺序学习 = nullptr;
    QPushButton* m_dcBut难点学习 = nullptr;
    QPushButton* m_dcBut随机学习 = nullptr;
    QPushButton* m_dcBut模拟测试 = nullptr;
    QTimer* m_timerGY = nullptr;
    bool m_loaded = false;
};

} // namespace vx
