#pragma once
// The answer sheet of the timed question screens (simulated test, remote exam): the 120
// number buttons "dcButton1_<n>" in four rows of 30 and the legend ("LabelTs1" "图例:",
// the six legend buttons "dcButColor<k>" and their labels "LabTuLi<k>"), placed in twips
// in the screen's foot frame. The legend buttons carry the state colours; a number
// button takes the colour its state's legend button has when it is painted, so legend
// and sheet always agree.
#include "core/AnswerSheet.h"

#include <QColor>
#include <array>
#include <functional>

class QPushButton;
class QWidget;

namespace vx {

class ClickLabel;

class AnswerSheetGrid {
public:
    // Builds the controls in frame; onNumber(n) runs on a click of number button n.
    AnswerSheetGrid(QWidget* frame, std::function<void(int)> onNumber);

    QPushButton* number(int n) const { return m_numbers[static_cast<std::size_t>(n)]; } // 1..120
    QPushButton* legend(SheetState s) const { return m_legend[static_cast<std::size_t>(s)]; }
    ClickLabel* legendCaption() const { return m_caption; }
    QColor colour(SheetState s) const;
    void paint(int n, SheetState s);

private:
    std::array<QPushButton*, kSheetButtons + 1> m_numbers{};
    std::array<QPushButton*, kSheetStates> m_legend{};
    ClickLabel* m_caption = nullptr;
};

} // namespace vx
