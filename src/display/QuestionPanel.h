#pragma once
// The question panel: the controls every question screen shows a question with, built
// once, placed from a layout block and filled from a row. It owns
//   the rich boxes RichTextBox1 (question), RichTextBox2..6 (options A..E) and, where
//   the screen has an explanation frame, RichTextBox7 (explanation);
//   the option letters LabA..LabE and, on the answering screens, the tick marks
//   LabAok..LabEok;
//   the picture viewers MekPicGif1 (question picture) and, with the explanation frame,
//   MekPicGif2 (explanation picture).
// The controls are children of the screen (and of its explanation frame) under their
// design names, so the screen's own controls and the panel's share one stacking order.
// The screen chooses the layout operation (SetWeiZhiXueXi, SetWeiZhiKaoShi,
// SetWeiZhiBianJi) and hands the block to applyLayout(); it keeps its row and reads
// IDs and answers from the row, never from the controls.
#include "display/BuJu.h"

#include <QObject>
#include <QString>
#include <array>

class QWidget;

namespace vx {

class ClickLabel;
class MekPicGif;
namespace ui {
class RichTextBox;
}

// The texts of a question as its row holds them: RTF, or plain text when not RTF.
struct QuestionTexts {
    QString question;               // 问题
    std::array<QString, 5> options; // 选A .. 选E
    QString explanation;            // 解答

    // From any row whose text(column) reads a column as text.
    template <class Row>
    static QuestionTexts of(const Row& row)
    {
        QuestionTexts t;
        t.question = row.text(QStringLiteral("问题"));
        for (int i = 0; i < 5; ++i)
            t.options[static_cast<std::size_t>(i)] = row.text(QStringLiteral("选") + QChar(u'A' + i));
        t.explanation = row.text(QStringLiteral("解答"));
        return t;
    }
};

class QuestionPanel : public QObject {
    Q_OBJECT
public:
    enum class Use {
        // Study, simulated-test and exam screens: locked boxes that take clicks, tick
        // marks beside the letters.
        Answering,
        // Question editor: boxes that take typing, no tick marks; boxes 30 twips taller
        // and letters 60 twips lower than the block says.
        Editing,
    };

    // What a click on a tick mark does on an answering screen.
    enum class MarkClicks {
        // Simulated-test and exam screens: the same as a click on the mark's option.
        Option,
        // Study screen: nothing; the marks only show the answer.
        Ignored,
    };

    // Builds the question, option, letter, tick and question-picture controls in surface
    // (the screen's client area); the panel is a child of surface.
    QuestionPanel(QWidget* surface, Use use, MarkClicks markClicks = MarkClicks::Option);

    // Builds the explanation box and the explanation picture in the screen's explanation
    // frame. Screens without one never call it; until then explanationBox() and
    // picture(1) are null.
    void addExplanation(QWidget* frame);

    Use use() const { return m_use; }
    // 0 question, 1..5 options A..E, 6 explanation (null without the explanation frame).
    ui::RichTextBox* box(int index) const { return m_box.at(static_cast<std::size_t>(index)); }
    ui::RichTextBox* questionBox() const { return box(0); }
    ui::RichTextBox* optionBox(int option) const { return box(option + 1); }
    ui::RichTextBox* explanationBox() const { return box(6); }
    ClickLabel* letter(int option) const { return m_letter.at(static_cast<std::size_t>(option)); }
    // Null when editing.
    ClickLabel* tick(int option) const { return m_tick.at(static_cast<std::size_t>(option)); }
    // 0 question picture, 1 explanation picture (null without the explanation frame).
    MekPicGif* picture(int index) const { return m_picture.at(static_cast<std::size_t>(index)); }

    // Places every control the panel has from the block (BuJuPlaces.h): boxes and
    // letters with their visibility, tick marks hidden (one placed where its letter
    // stands moves just past the letter: tickShift), viewers with their normal and
    // enlarged sizes and their visibility.
    void applyLayout(const BuJuBlock& block);

    // Fills the boxes (the explanation only where there is its box).
    void showTexts(const QuestionTexts& texts);
    template <class Row>
    void showRow(const Row& row)
    {
        showTexts(QuestionTexts::of(row));
    }

    // Hides every box, letter and tick mark; a layout shows what the type needs.
    void hideQuestion();
    // Hides an option's letter and box (an empty option of a choice question).
    void hideOption(int option);

    // Tick marks.
    std::array<bool, 5> ticked() const;
    void toggleTick(int option);
    void markRight(int option); // "√", shown
    void markWrong(int option); // "Χ", shown
    void clearTicks();          // every mark "√" and hidden

signals:
    // A click on an option's letter, box or (with MarkClicks::Option) tick mark;
    // answering only.
    void optionClicked(int option);
    void questionClicked();
    void explanationClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ui::RichTextBox* makeBox(QWidget* parent, int index);
    MekPicGif* makePicture(QWidget* parent, int index);
    // Twips a tick mark moves right of its place so as not to cover its letter.
    int tickShift(const BuJuBlock& b, int option) const;

    Use m_use;
    std::array<ui::RichTextBox*, 7> m_box{};
    std::array<ClickLabel*, 5> m_letter{};
    std::array<ClickLabel*, 5> m_tick{};
    std::array<MekPicGif*, 2> m_picture{};
};

} // namespace vx
