#pragma once
// The study screen: one question of the study rows at a time, answered by ticks or
// typing, with right/wrong feedback, the answer counters, an optional countdown, the
// movable answer frame and the difficult mark. Modal; the study buttons open it after
// setting XueXi_Sql / XueXi_SqlValues / XueXi_BiaoTi.
//
// Controls carry their names as object names ("RichTextBox1", "LabAok", "dcButNum",
// "lblLabels12", ...) so that tests find them; the question's boxes, letters, marks and
// viewers are the question panel's (display/QuestionPanel.h). The row shown is kept
// whole: IDs, answer and picture types are read from it. Keys reach the window before
// its controls through an application event filter while it is open.
#include "study/StudyAnswer.h"
#include "study/StudyCountdown.h"
#include "study/StudyHeader.h"
#include "study/StudyRecordSet.h"

#include <QDialog>
#include <QMargins>
#include <QPointer>
#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QMovie;
class QPushButton;
class QTimer;

namespace vx {

class ClickLabel;
class QuestionPanel;
namespace ui {
class RichTextBox;
}

class FrmKuanPing : public QDialog {
    Q_OBJECT
public:
    explicit FrmKuanPing(QWidget* parent = nullptr);
    ~FrmKuanPing() override;

    // The opening steps. False when the rows cannot be read or there is none: the
    // message has been shown and the window must not be shown.
    bool load();
    // The edit jump closed the window: the caller opens the question editor.
    bool editJumpRequested() const { return m_editJump; }

    // Commands, as the buttons, keys and captions run them.
    void cmdFirst();
    void cmdPrevious();
    void cmdNext();
    void cmdLast();
    void clickOption(int index);   // 0..4: letter or option text A..E
    void clickQuestionText();      // RichTextBox1 (and the feedback animation)
    void submitAnswer();           // dcButHuiDa
    void markDifficult();          // dcButNum
    void nextButton();             // dcButNext
    void clickCountdown();         // LabJiShi
    void countdownTick();          // TimerMiao, every 500 ms
    void editJump();               // dcButEdit and F10

    // State for the handlers and tests.
    const StudyRecordSet& records() const { return m_records; }
    const study::StudyCountdown& countdown() const { return m_countdown; }
    bool answered() const { return m_yiHuiDa; }
    bool countdownTimerActive() const;

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildControls();
    void buildExplanationFrame();
    void buildAnswerFrame();
    void connectFocusCaptions();
    bool handleKey(int key, Qt::KeyboardModifiers mods);
    // The window's outer size is the layout's: the client area leaves room for the
    // frame the window manager puts around it, as soon as that frame is known.
    void fitFrame();

    // Showing and laying out (XianShi_ShiTi, ShiYong_BuJu, the bound fields).
    void showQuestion();
    void applyLayout(int typeCode, bool firstPicture);
    void showBoundValues();
    void writePosition();
    void showLookupNames();
    void measureHeader();
    void placeHeader();
    void fitHeaderTexts(); // the texts just written, cut where the room is too small

    // Answering.
    void autoSubmit(); // ZiDong_TiJiao
    void layoutExplanationFrame(bool withPicture); // BuZhi_DaAnKuang
    void playFeedback(const QString& file);
    // Raises the shown question's counters (ZengJia_DaTiShu) on the screen's connection.
    void countAnswer(bool right);
    // DuChuTuPian of the shown question's picture 1 or 2 on the screen's connection.
    bool writePicture(const QString& file, int which);
    study::Ticks ticked() const;
    int typeCode() const;
    // Columns of the row shown.
    QString ownerId() const;    // 用户号, trimmed
    QString questionId() const; // 发表号
    QString pictureType(int which) const; // 图片 (1) or 图片2 (2)

    // Navigation helpers: move, show, then the focus routine.
    void goTo(int position);
    void focusRoutine(); // SheZhi_JiaoDian

    // Pictures and frames.
    void onPicture1SizeChanged();
    void onPicture2SizeChanged();
    void dropAnswerFrame(QPoint windowPos);
    void moveExplanationFrame(bool toLeft);

    // A message box from the screen: the countdown rests while it is up.
    void inform(const QString& text, const QString& title);
    bool askYesNo(const QString& text, const QString& title);
    void syncTimer();

    // Controls.
    QuestionPanel* m_panel = nullptr;          // RichTextBox1..7, LabA..E, LabAok..Eok, MekPicGif1..2
    std::array<QLabel*, 22> m_lbl{};           // lblLabels(0..21); unused indexes stay null
    std::array<QLabel*, 4> m_gaoZhi{};         // LabelGaoZhi(0..3)
    QGroupBox* m_frameHuiDa = nullptr;
    ui::RichTextBox* m_textHuiDa = nullptr;
    QPushButton* m_butHuiDa = nullptr;
    QGroupBox* m_frameDaAn = nullptr;
    QPushButton* m_butNum = nullptr;
    QPushButton* m_butEdit = nullptr;
    QPushButton* m_butClose = nullptr;
    QPushButton* m_butLeft = nullptr;
    QPushButton* m_butRight = nullptr;
    QPushButton* m_butNext = nullptr;
    QPushButton* m_cmdFirst = nullptr;
    QPushButton* m_cmdPrevious = nullptr;
    QPushButton* m_cmdNext = nullptr;
    QPushButton* m_cmdLast = nullptr;
    QLineEdit* m_textJiLu = nullptr;
    ClickLabel* m_labJiLu = nullptr;
    QLabel* m_labPage = nullptr;
    ClickLabel* m_labJiShi = nullptr;
    QLabel* m_labMyDaAn = nullptr;
    ClickLabel* m_labelBenTi = nullptr;
    ClickLabel* m_labelFenShu = nullptr;
    ClickLabel* m_labelXieGang = nullptr;
    ClickLabel* m_labelDi = nullptr;
    ClickLabel* m_labelTi = nullptr;
    QWidget* m_lineA = nullptr;
    QWidget* m_lineB = nullptr;
    ClickLabel* m_gifOkErr = nullptr;
    QMovie* m_movie = nullptr;
    QTimer* m_timerMiao = nullptr;

    // The header labels in the order of their layout fields: right answers, "/",
    // answers, "本题：", points, "分", category, type.
    struct HeaderLabel {
        QLabel* label = nullptr;
        study::HeaderAlign align = study::HeaderAlign::Left;
        QString tip;    // its own tip; a text cut short shows whole in the tip instead
        int widest = 0; // pixels, of the widest text it may show in this study
        QString text;   // of the question shown, whole
    };
    std::array<HeaderLabel, 8> m_header{};
    QMargins m_frameMargins{-1, -1, -1, -1}; // the frame last fitted to

    // Form-level state.
    StudyRecordSet m_records;
    StudyRow m_row;
    study::StudyCountdown m_countdown;
    QString m_biaoTi;
    QString m_gifOk, m_gifErr;
    bool m_yiHuiDa = false;
    bool m_xianShiJieDa = false;
    bool m_youTu2 = false;
    bool m_countdownOn = false;
    bool m_editDisabled = false;
    bool m_editJump = false;
    bool m_uncountedSaid = false; // an answer that could not be counted was reported
    int m_boxDepth = 0;
    QPoint m_grab{-1, -1}; // TuoDongX/Y in twips; x < 0 when no drag is on
};

// Opens the study screen on the hand-over globals; returns when it has closed (and,
// after the edit jump, the question editor too).
void runStudyScreen();

} // namespace vx
