// The test settings of the window: the count, minute, point and partial-credit boxes
// with their lists, the score source, loading and saving them.
#include "mocktest/FrmSetKS.h"

#include "core/AppState.h"
#include "mocktest/TestSettings.h"
#include "platform/db/LocalFileFault.h"
#include "platform/notify/Notifier.h"
#include "platform/text/Blanks.h"
#include "platform/text/NumberFormat.h"
#include "platform/text/TextUtils.h"
#include "platform/ui/ClickLabel.h"
#include "platform/ui/FormKit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace vx {
namespace {

// Units carry their own leading space because they are glued straight onto the number. A box keeps
// the whole text, such as "20 道", and is read back by the number in front.
const QString kCount = QStringLiteral(" 道");
const QString kMinutes = QStringLiteral(" 分钟");
const QString kPoints = QStringLiteral(" 分");
const QString kErrorTitle = QStringLiteral("出错了：");
const QString kNotRead = QStringLiteral("读取用户的基本信息时，出现异常！");
const QString kNothingSaved = QStringLiteral("\r\n\r\n设置未保存，原有的设置保持不变。");
const QString kSettingsTip = QStringLiteral("模拟测试专用参数");
const QString kPartialTip = QStringLiteral("多选题漏选时，每个正确项的得分数，错选不得分。");

// Places below 0 gives the shortest form, so 0.5 becomes "0.5 分". With places set the decimals are
// fixed, which gives the partial-credit list the one-decimal form that partialText writes.
QStringList entries(const QList<double>& values, const QString& unit, int places = -1)
{
    QStringList out;
    for (double v : values)
        out << (places < 0 ? shortestText(static_cast<float>(v)) : formatFixed(v, places)) + unit;
    return out;
}

// Both ends are included. Each value is computed from its index rather than by repeated adding, so
// rounding errors do not pile up, and the 1e-9 keeps a last value that lands a hair above the end.
// The step must be above 0, or the loop would not end: steps(0.5, 3, 0.5) gives six values, 0.5 to
// 3.
QList<double> steps(double from, double to, double step)
{
    QList<double> out;
    for (int i = 0; from + i * step <= to + 1e-9; ++i)
        out << from + i * step;
    return out;
}

// The number a box's text begins with; 0 when it begins with none.
double numberIn(const QLineEdit* box) { return QuShuZhi(box->text()).toDouble(); }
// Rounded, not cut off, to the nearest whole number: "20 道" gives 20, and a text without a number
// gives 0.
int countIn(const QLineEdit* box) { return qRound(numberIn(box)); }

// These three write the same forms as the list entries, so a loaded value and a picked one look
// alike in a box.
QString countText(int n) { return QString::number(n) + kCount; }
QString pointsText(float p) { return shortestText(p) + kPoints; }
QString partialText(double p) { return formatFixed(p, 1) + kPoints; }

} // namespace

// Row 0 holds the whole test, its question total on the left and its minutes on the right; rows 1
// to 4 hold the count and points of kinds 0 to 3. This shift by one runs through the methods
// below. The lists and boxes must exist before the closing showSettings fills them.
void FrmSetKS::buildSettings()
{
    const QStringList totals = entries(steps(5, 120, 5), kCount);
    // Single steps up to 10, then 12 and 15, then steps of 5. The list starts at 0 so that a kind
    // can be left out of the test; drawTest skips a count below 1.
    const QStringList kinds = entries(steps(0, 10, 1) + QList<double>{12, 15} + steps(20, 120, 5), kCount);
    const QStringList minutes = entries(steps(5, 150, 5) + QList<double>{180, 210, 240}, kMinutes);
    const QStringList points = entries(steps(0.5, 3, 0.5) + steps(4, 25, 1) + QList<double>{30}, kPoints);
    const QStringList partial = entries(steps(0, 1, 0.1) + QList<double>{1.5, 2, 2.5, 3, 4, 5, 6}, kPoints, 1);

    static const char* const countCaptions[] = {"模拟测试总题数:", "判断及单选题数:", "多项选择试题数:", "设置 填空题数:",
                                                "设置 解答题数:"};
    static const char* const fenCaptions[] = {"模拟测试分钟数:", "单选题 得分数:", "多选题 得分数:", "填空题 得分数:",
                                              "解答题 得分数:"};
    // Runs to kKindCount inclusive: one row for the whole test and one for each kind. The caption
    // arrays need an entry for each of these rows.
    for (int i = 0; i <= kKindCount; ++i) {
        const int top = 3420 + 540 * i;
        ui::make<QLabel>(this, QStringLiteral("LabTiShu%1").arg(i))
            .text(QString::fromUtf8(countCaptions[i]))
            .twips(240, top + 45, 2160, 360);
        m_tiShu[i] = dropBox(QStringLiteral("TextTiShu%1").arg(i), QStringLiteral("DropTiShu%1").arg(i), 2400, top, 1200,
                             i == 0 ? totals : kinds, kSettingsTip);
        ui::make<QLabel>(this, QStringLiteral("LabFen%1").arg(i))
            .text(QString::fromUtf8(fenCaptions[i]))
            .twips(4200, top + 45, 2160, 360);
        // The first box of m_fen holds minutes, not points, so code that reads or resets points
        // must start at index 1.
        m_fen[i] = dropBox(QStringLiteral("TextFen%1").arg(i), QStringLiteral("DropFen%1").arg(i), 6360, top, 1200,
                           i == 0 ? minutes : points, i == 0 ? kSettingsTip : QString());
    }

    struct Source {
        const char* caption;
        const char* tip;
    };
    // The order is fixed by the button ids given below: entry 0 gets id 1, and that id is the
    // score source value that chosenSource returns.
    static const Source sources[] = {
        {" 使用本页的得分数", "使用本页内，用户设置的得分数"},
        {" 使用默认的得分数", "使用默认得分数，单选1分，多选2分，填空2分..."},
        {" 采用题库中的得分数", "调用试题库中的得分数，每题都可单独设置。"},
    };
    m_sourceGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        const int top = 3450 + 420 * i;
        const QString tip = QString::fromUtf8(sources[i].tip);
        m_optionF[i] = ui::make<QRadioButton>(this, QStringLiteral("OptionF%1").arg(i + 1)).twips(8160, top, 300, 330).tip(tip);
        // The id must equal the number of the ScoreSource value, since ApplyScoreSource compares
        // the checked id with it directly.
        m_sourceGroup->addButton(m_optionF[i], i + 1);
        m_labelF[i] = ui::make<ClickLabel>(this, QStringLiteral("LabelF%1").arg(i + 1))
                          .text(QString::fromUtf8(sources[i].caption))
                          .twips(8460, top, 3240, 360)
                          .tip(tip);
    }
    ui::make<QLabel>(this, QStringLiteral("LabFenXuan1"))
        .text(QStringLiteral("多选题中漏选正确答案时，"))
        .twips(8160, 4905, 3600, 360)
        .tip(kPartialTip);
    ui::make<QLabel>(this, QStringLiteral("LabFenXuan2"))
        .text(QStringLiteral("每个正确项"))
        .twips(8160, 5625, 1500, 360)
        .tip(kPartialTip);
    // Index 5 lies past the kinds' boxes and holds the credit for each right choice of an
    // incomplete answer. Its top of 5580 is that of the last row, 3420 + 540 * 4.
    m_fen[5] = dropBox(QStringLiteral("TextFen5"), QStringLiteral("DropFen5"), 9660, 5580, 1200, partial, kPartialTip);

    // What the boxes show until a row is loaded: the settings of a new user.
    showSettings(UserTestSettings{});
}

// Fills the boxes and the source button only. The scope fields, the visibility of the lists and
// the default points are left to the caller, which is why showStoredSettings goes on to call
// ApplyScoreSource.
void FrmSetKS::showSettings(const UserTestSettings& s)
{
    m_tiShu[0].box->setText(countText(s.考题数));
    m_fen[0].box->setText(QString::number(s.考试分钟) + kMinutes);
    for (int k = 0; k < kKindCount; ++k) {
        m_tiShu[k + 1].box->setText(countText(s.kindCounts[k]));
        m_fen[k + 1].box->setText(pointsText(s.points[k]));
    }
    // The stored source goes through scoreSourceOf before it becomes an index; the values start at
    // 1 and the buttons at 0, so value 2 checks the second button.
    m_optionF[static_cast<int>(scoreSourceOf(s.得分来源)) - 1]->setChecked(true);
    m_fen[5].box->setText(partialText(s.得分选项));
}

// The reverse of showSettings, with the scope fields added. The boxes are the source of what gets
// saved, so they must be balanced and repriced before this runs.
UserTestSettings FrmSetKS::settingsFromBoxes() const
{
    UserTestSettings s;
    // Field indexes 5, 2 and 3 must match those that showStoredSettings fills, or a save would
    // swap the scope values.
    s.难度 = trimBlanks(m_txtFields[5]->text());
    s.阶段 = trimBlanks(m_txtFields[2]->text());
    s.类别 = trimBlanks(m_txtFields[3]->text());
    // Taken from memory, where showStoredSettings put it, as it is not read from a box here.
    s.试卷号 = app().MyUserInfo.试卷号;
    s.考题数 = countIn(m_tiShu[0].box);
    s.考试分钟 = countIn(m_fen[0].box);
    for (int k = 0; k < kKindCount; ++k) {
        s.kindCounts[k] = countIn(m_tiShu[k + 1].box);
        s.points[k] = static_cast<float>(numberIn(m_fen[k + 1].box));
    }
    s.得分来源 = chosenSource();
    s.得分选项 = static_cast<float>(numberIn(m_fen[5].box));
    return s;
}

// Returns false without a message when the settings could not be read for a reason other than a
// file fault; the boxes then keep what they showed.
bool FrmSetKS::LoadUserTestSettings()
{
    db::LocalFileFault fault = db::LocalFileFault::None;
    if (showStoredSettings(&fault))
        return true;
    if (fault != db::LocalFileFault::None)
        msgBox(db::withFileFaultCause(kNotRead, fault), kErrorTitle);
    return false;
}

// Reads the row and shows it, leaving messages to the caller. The fault pointer must not be null,
// because it is read whenever no settings come back. On failure the boxes and MyUserInfo stay as
// they were.
bool FrmSetKS::showStoredSettings(db::LocalFileFault* fault)
{
    std::optional<UserTestSettings> s = readUserTestSettings(app().MyUserInfo.用户号, fault);
    // Only a fault of the file leaves them unread: a stored value that is not a number
    // fails every read, and the next save mends the row.
    m_settingsUnread = !s && db::isFileFault(*fault);
    if (!s)
        return false;
    // The limits change the copy before it is shown, so a later save writes the limited values.
    applyLoadLimits(*s);
    m_txtFields[5]->setText(s->难度);
    m_txtFields[2]->setText(s->阶段);
    m_txtFields[3]->setText(s->类别);
    app().MyUserInfo.试卷号 = s->试卷号;
    // Must come before ApplyScoreSource, which reads the checked button and may replace the points
    // just shown with the defaults.
    showSettings(*s);
    ShowDropNames();
    ApplyScoreSource();
    return true;
}

bool FrmSetKS::SaveUserTestSettings()
{
    db::LocalFileFault fault = db::LocalFileFault::None;
    // Boxes that never showed the user's settings are not saved over them: they are read
    // again first (and shown, with their scope), and while the file still will not give
    // them nothing is saved.
    if (m_settingsUnread) {
        // Both tests are needed: a second read that fails without a file fault clears the flag,
        // and the save then goes on with what the boxes show.
        if (!showStoredSettings(&fault) && m_settingsUnread) {
            msgBox(db::withFileFaultCause(kNotRead, fault) + kNothingSaved, kErrorTitle);
            return false;
        }
        ShowTestScope();
    }
    // Read only now, since the second read above may have refilled the boxes.
    const UserTestSettings s = settingsFromBoxes();
    if (!writeUserTestSettings(app().MyUserInfo.用户号, s, &fault)) {
        // A file that cannot be written is named, as the other screens name it.
        msgBox(db::withFileFaultCause(QStringLiteral("存储用户的基本信息时，出现异常！"), fault), kErrorTitle);
        return false;
    }
    // Set only after a successful write, so newTest draws by counts that are really stored.
    m_savedCounts = {s.kindCounts[0], s.kindCounts[1], s.kindCounts[2], s.kindCounts[3]};
    return true;
}

// Works on all five counts at once, with the total at index 0. The argument is the index of the
// box that was changed, 0 for the total, and all boxes are rewritten because the rule may move
// others.
void FrmSetKS::BalanceKindCounts(int changed)
{
    std::array<int, kKindCount + 1> counts{};
    for (int i = 0; i <= kKindCount; ++i)
        counts[i] = countIn(m_tiShu[i].box);
    // The vx:: is needed: inside the class the plain name finds this method and not the free
    // function.
    counts = vx::BalanceKindCounts(counts, changed);
    for (int i = 0; i <= kKindCount; ++i)
        m_tiShu[i].box->setText(countText(counts[i]));
}

// Under the other two sources the kinds' point boxes show the defaults 1, 2, 2 and 5 and lose
// their lists. The values they held are overwritten, so going back to the page source starts from
// the defaults.
void FrmSetKS::ApplyScoreSource()
{
    const bool page = chosenSource() == static_cast<int>(ScoreSource::Page);
    for (int k = 0; k < kKindCount; ++k) {
        if (!page)
            m_fen[k + 1].box->setText(pointsText(kDefaultKindPoints[k]));
        // Without its list a point box cannot be changed.
        m_fen[k + 1].list->setVisible(page);
    }
}

// An index outside the lists is ignored. The picked text goes into the box first, because the
// balancing reads its numbers from the boxes.
void FrmSetKS::pickCount(int list, int entry)
{
    if (list < 0 || list > kKindCount || entry < 0 || entry >= m_tiShu[list].list->count())
        return;
    m_tiShu[list].box->setText(m_tiShu[list].list->itemText(entry));
    BalanceKindCounts(list);
}

// Serves the minutes (0), the kinds' points (1 to 4) and the partial credit (5). The cap is
// checked after each pick, since box 2 and box 5 can both break it.
void FrmSetKS::pickPoints(int list, int entry)
{
    if (list < 0 || list > 5 || entry < 0 || entry >= m_fen[list].list->count())
        return;
    m_fen[list].box->setText(m_fen[list].list->itemText(entry));
    capPartialCredit();
}

void FrmSetKS::capPartialCredit()
{
    // Partial credit never earns more than a right multiple-choice answer.
    const double multiple = numberIn(m_fen[2].box);
    // With 2 points for multiple choice, a partial credit of 2.5 is set back to 2.0; a lower one
    // stays.
    if (numberIn(m_fen[5].box) > multiple)
        m_fen[5].box->setText(partialText(multiple));
}

void FrmSetKS::chooseSource(int option)
{
    if (option < 1 || option > 3)
        return;
    // Checked first, because ApplyScoreSource asks the button group which source is chosen.
    m_optionF[option - 1]->setChecked(true);
    ApplyScoreSource();
}

int FrmSetKS::chosenSource() const
{
    const int id = m_sourceGroup->checkedId();
    // The group reports -1 while no button is checked; this counts as the question bank's own
    // points.
    return id < 1 ? static_cast<int>(ScoreSource::QuestionBank) : id;
}

// Box 1 to 4 gives a kind's points; 0 would give the minutes.
double FrmSetKS::pointsIn(int box) const { return numberIn(m_fen[box].box); }

} // namespace vx
