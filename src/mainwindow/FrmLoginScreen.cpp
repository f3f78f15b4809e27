// The main window's choices for the study screen: its screen class (detected, or one
// of the seven classes that fit the screen) and the per-question countdown seconds.
#include "mainwindow/FrmLogin.h"

#include "core/AppState.h"
#include "display/ScreenClass.h"
#include "platform/ui/ClickLabel.h"
#include "mainwindow/MainWindowSeams.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QRadioButton>

namespace vx {

namespace {

// The class code of options 1 to 7 (option 0 is the detected class).
constexpr quint8 kItemClass[8] = {0, 1, 2, 3, 6, 8, 10, 12};

// The options a detected class can take besides option 0: none larger than the screen
// in either direction (a 1280 x 720 screen cannot take 1024 x 768, which is taller).
QList<int> itemsFor(quint8 detected)
{
    switch (detected) {
    case 1: return {1};
    case 2: return {2};
    case 3: return {1, 2, 3};
    case 6: return {1, 2, 3, 4};
    case 8: return {1, 2, 3, 4, 5};
    case 10: return {1, 2, 3, 4, 5, 6};
    case 12: return {1, 2, 3, 4, 5, 6, 7};
    default: return {};
    }
}

void detectScreenClass()
{
    const auto& seam = mainWindowSeams().detectScreenClass;
    if (seam)
        seam();
    else
        JianCeFenBianLv();
}

// The number at the start of a text, leading blanks skipped, as the old Val() read it.
double leadingNumber(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    qsizetype end = i;
    bool dot = false;
    while (end < text.size() && (text.at(end).isDigit() || (!dot && text.at(end) == QLatin1Char('.')))) {
        dot = dot || text.at(end) == QLatin1Char('.');
        ++end;
    }
    return text.mid(i, end - i).toDouble();
}

} // namespace

void FrmLogin::connectScreenHandlers()
{
    connect(m_optionGroup, &QButtonGroup::idClicked, this, [this](int) { SheZhi_XueXiJieMian(); });
    for (int i = 0; i < 8; ++i)
        connect(m_labelXS[i], &ClickLabel::clicked, this, [this, i] { clickScreenLabel(i); });
    connect(m_comboJingSai, &QComboBox::activated, this, [this](int index) { chooseCountdown(index); });
}

void FrmLogin::JianCe_XianShiMoShi()
{
    detectScreenClass();
    const QList<int> fitting = itemsFor(PingMuMoShi);
    for (int i = 1; i < 8; ++i) {
        const bool on = fitting.contains(i);
        m_optionXS[i]->setEnabled(on);
        m_labelXS[i]->setEnabled(on);
    }
    m_optionXS[0]->setEnabled(true);
    m_labelXS[0]->setEnabled(true);
    SheZhi_XueXiJieMian();
}

void FrmLogin::SheZhi_XueXiJieMian()
{
    for (int i = 7; i >= 1; --i) {
        if (m_optionXS[i]->isChecked() && m_optionXS[i]->isEnabled()) {
            setScreenClass(kItemClass[i]);
            return;
        }
    }
    detectScreenClass();
}

void FrmLogin::clickScreenLabel(int item)
{
    if (item < 0 || item > 7 || !m_labelXS[item]->isEnabled())
        return;
    m_optionXS[item]->setChecked(true);
    SheZhi_XueXiJieMian();
}

void FrmLogin::chooseCountdown(int index)
{
    if (index < 0 || index >= m_comboJingSai->count())
        return;
    app().JingSaiMiaoShu = qRound(leadingNumber(m_comboJingSai->itemText(index)));
}

} // namespace vx
