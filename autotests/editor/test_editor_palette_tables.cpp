// The palette's data against its design: every character button's character, code
// point, tooltip and place, every list's items (as code points), the format buttons'
// captions, sizes and colours, and the superscript and subscript steps.
#include "editor/EditorPalette.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace vx::editor;

namespace {

// One row per character button, matched to paletteCharButtons() by index, so the order of the rows
// counts as well as their content. The character is kept as a code point, which tells apart signs
// that look alike on screen.
struct ExpectedChar {
    const char* control;
    char32_t codePoint;
    const char* tooltip;
    int left;
    int top;
};

// The rows run place by place: eight columns from 120 to 2640 in steps of 360, on tops 1080 to
// 2160 and then 3000 to 3720. The control numbers do not follow the places: Comman35 closes the
// upper block after Comman74, and Comman11 opens the lower one.
const ExpectedChar kExpectedChars[] = {
    {"Comman41", 0x03B1, "阿尔法：角度；系数", 120, 1080},
    {"Comman42", 0x03B2, "贝塔：角度；系数\r\n；磁通系数", 480, 1080},
    {"Comman43", 0x03B3, "伽马：角度；电导系数", 840, 1080},
    {"Comman44", 0x03B4, "德尔塔（小写）：变动；密度；屈光度\r\n", 1200, 1080},
    {"Comman45", 0x0394, "德尔塔（大写）：变动；密度；屈光度\r\n", 1560, 1080},
    {"Comman46", 0x03B5, "艾普西隆：对数之基数\r\n", 1920, 1080},
    {"Comman47", 0x03B6, "截塔：系数；方位角；阻抗；相对粘度；原子序数\r\n", 2280, 1080},
    {"Comman48", 0x03B7, "艾塔：磁滞系数；效率", 2640, 1080},
    {"Comman51", 0x03B8, "西塔：温度；相位角\r\n", 120, 1440},
    {"Comman52", 0x03BB, "兰布达（小写）：波长；体积", 480, 1440},
    {"Comman53", 0x039B, "兰布达（大写字母）", 840, 1440},
    {"Comman54", 0x03BC, "缪：磁导系数；微（千分之一）；放大因数", 1200, 1440},
    {"Comman55", 0x03BD, "纽：磁阻系数", 1560, 1440},
    {"Comman56", 0x03BE, "克西：\r\n第14个希腊字母", 1920, 1440},
    {"Comman57", 0x039E, "克西\r\n：（大写字母）", 2280, 1440},
    {"Comman58", 0x03C1, "肉（小写）\r\n：电阻系数", 2640, 1440},
    {"Comman61", 0x03C0, "派（3.1415926535897932）\r\n：圆周常数；圆周率", 120, 1800},
    {"Comman62", 0x2208, "特殊符号--寒武纪地质时代符号", 480, 1800},
    {"Comman63", 0x03C3, "西格马：表面密度；跨导（小写）", 840, 1800},
    {"Comman64", 0x03A3, "西格马：数学总和（大写）；表面密度", 1200, 1800},
    {"Comman65", 0x03C4, "套：时间常数", 1560, 1800},
    {"Comman66", 0x03C6, "Fai（小写）--磁通；角\r\n", 1920, 1800},
    {"Comman67", 0x03A6, "Fai（大写）--直径；磁通", 2280, 1800},
    {"Comman68", 0x03C7, "西\r\n：第22个希腊字母", 2640, 1800},
    {"Comman71", 0x03C8, "普西（小写）：角速；介质电通量（静电力线）；角\r\n", 120, 2160},
    {"Comman72", 0x03A8, "普西（大写）：角速；介质电通量（静电力线）；角\r\n", 480, 2160},
    {"Comman73", 0x03C9, "欧米伽（小写）：角速；角", 840, 2160},
    {"Comman74", 0x03A9, "欧米伽（大写）：欧姆；角；商标", 1200, 2160},
    {"Comman35", 0x222B, "积分符号", 1560, 2160},
    {"Comman11", 0x221E, "插入特殊字符--无穷大", 120, 3000},
    {"Comman12", 0x221D, "插入特殊字符--成正比例", 480, 3000},
    {"Comman13", 0x223D, "插入特殊字符--几何图形相似", 840, 3000},
    {"Comman14", 0x224C, "插入特殊字符--完全相等", 1200, 3000},
    {"Comman15", 0x2248, "插入特殊字符--约等于", 1560, 3000},
    {"Comman16", 0xFF5E, "插入特殊字符--波浪", 1920, 3000},
    {"Comman17", 0x2265, "插入特殊字符--大于等于", 2280, 3000},
    {"Comman18", 0x2264, "插入特殊字符--小于等于", 2640, 3000},
    {"Comman19", 0x00D7, "插入特殊字符--乘号", 120, 3360},
    {"Comman20", 0x00B1, "插入特殊字符--正负号", 480, 3360},
    {"Comman21", 0x00F7, "在插入特殊字符--除号", 840, 3360},
    {"Comman22", 0x2030, "插入特殊字符--千分号", 1200, 3360},
    {"Comman23", 0x2192, "右箭头", 1560, 3360},
    {"Comman24", 0x2190, "左箭头", 1920, 3360},
    {"Comman25", 0x221A, "根号下", 2280, 3360},
    {"Comman26", 0x22A5, "垂直", 2640, 3360},
    {"Comman27", 0x2229, "交集", 120, 3720},
    {"Comman28", 0x222A, "并集", 480, 3720},
    {"Comman29", 0x2225, "平行", 840, 3720},
    {"Comman30", 0x2220, "角度", 1200, 3720},
    {"Comman31", 0x2103, "摄氏度", 1560, 3720},
    {"Comman32", 0x222E, "曲线积分", 1920, 3720},
    {"Comman33", 0x203B, "分节符号", 2280, 3720},
    {"Comman34", 0x00A7, "分节符号", 2640, 3720},
};

// Joins the characters with single spaces, the same way the list test joins a list's items, so a
// missing, extra or swapped item makes the two strings differ.
QString fromCodePoints(const std::vector<char32_t>& cps)
{
    QStringList out;
    for (char32_t cp : cps)
        out << QString::fromUcs4(&cp, 1);
    return out.join(QLatin1Char(' '));
}

} // namespace

TEST(EditorPaletteTables, CharacterButtonsMatchTheDesign)
{
    const auto& buttons = paletteCharButtons();
    // This has to stop the test when it fails: the loop runs to buttons.size() and would otherwise
    // index past the end of kExpectedChars.
    ASSERT_EQ(std::size(kExpectedChars), buttons.size());
    std::set<std::pair<int, int>> places;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ExpectedChar& e = kExpectedChars[i];
        const PaletteCharButton& b = buttons[i];
        EXPECT_STREQ(b.control, e.control);
        const QString text = b.text();
        // A size of 1 guards the at(0) below and also makes its unicode() the whole character: a
        // code point above 0xFFFF would take two UTF-16 units and fail here.
        ASSERT_EQ(text.size(), 1) << e.control;
        EXPECT_EQ(char32_t(text.at(0).unicode()), e.codePoint) << e.control;
        // The line breaks inside the tooltips belong to the comparison, whether they stand at the
        // end or in the middle of the text.
        EXPECT_EQ(QString::fromUtf8(b.tooltip), QString::fromUtf8(e.tooltip)) << e.control;
        EXPECT_EQ(b.left, e.left) << e.control;
        EXPECT_EQ(b.top, e.top) << e.control;
        EXPECT_TRUE(places.insert({b.left, b.top}).second) << e.control; // no two on one place
        // The function gets the control's name, not its character. Comman57, the one row with
        // 0x039E, must give false and the other rows true.
        EXPECT_EQ(paletteLengthTest(QString::fromUtf8(b.control)), e.codePoint != 0x039E) << e.control;
    }
}

TEST(EditorPaletteTables, ListsHoldTheDesignsItems)
{
    const auto& lists = paletteLists();
    // The ordinals come in three unbroken runs, so they are built by loops with inclusive ends: 12
    // + 10 + 10 = 32 items, the second number in counts below.
    std::vector<char32_t> ordinals;
    for (char32_t cp = 0x2160; cp <= 0x216B; ++cp)
        ordinals.push_back(cp);
    for (char32_t cp = 0x2460; cp <= 0x2469; ++cp)
        ordinals.push_back(cp);
    for (char32_t cp = 0x3220; cp <= 0x3229; ++cp)
        ordinals.push_back(cp);
    // The lists are compared by index, so they must come in this order. Their left edges lie 960
    // apart: 120, 1080, 2040.
    const struct {
        const char* control;
        const char* tooltip;
        int left;
        std::vector<char32_t> items;
    } expected[] = {
        {"Combo拼音", "拼音字母", 120, {
        0x0101, 0x00E1, 0x01CE, 0x00E0, 0x014D, 0x00F3, 0x01D2, 0x00F2, 0x0113, 0x00E9, 0x011B, 0x00E8,
        0x012B, 0x00ED, 0x01D0, 0x00EC, 0x016B, 0x00FA, 0x01D4, 0x00F9, 0x01D6, 0x01D8, 0x01DA, 0x01DC,
        0x00FC, 0x00EA, 0x0251, 0x1E3F, 0x0144, 0x0148, 0x01F9, 0x0261}},
        {"Combo序号", "数学序号", 1080, ordinals},
        {"Combo符号", "图形符号", 2040, {
        0x00B0, 0x2032, 0x2033, 0x2103, 0x2109, 0x33D2, 0x33D1, 0x2116, 0x2235, 0x2234, 0x2026, 0xFF1E,
        0xFF1C, 0x00D7, 0x2500, 0xFF5E, 0x2260, 0x2261, 0x2502, 0x253C, 0x22A5, 0x2220, 0x2225, 0x2266,
        0x2267, 0x2252, 0x221F, 0x22BF, 0x2640, 0x2642, 0x2191, 0x2193, 0x2190, 0x2192, 0x2196, 0x2197,
        0x2199, 0x2198, 0x2223, 0xFF0F, 0xFF3C, 0x226E, 0x226F, 0x2312, 0x25CB, 0x2299, 0x2295, 0x25CF,
        0x25CE, 0x25B3, 0x25B2, 0x2606, 0x2605, 0x25C7, 0x25C6, 0x25A1, 0x25A0, 0x25BD, 0x25BC}},
    };
    // Both tables below are indexed up to lists.size(), so a different number of lists must end
    // the test here.
    ASSERT_EQ(lists.size(), std::size(expected));
    // Written out by hand and not taken from the expected items, so that an item dropped from the
    // palette and from the table above together is still noticed.
    const std::size_t counts[] = {32, 32, 59};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        EXPECT_STREQ(lists[i].control, expected[i].control);
        EXPECT_STREQ(lists[i].tooltip, expected[i].tooltip);
        EXPECT_EQ(lists[i].left, expected[i].left);
        EXPECT_EQ(lists[i].items.size(), qsizetype(counts[i])) << i;
        EXPECT_EQ(lists[i].items.join(QLatin1Char(' ')), fromCodePoints(expected[i].items)) << i;
    }
}

TEST(EditorPaletteTables, FormatButtonsMatchTheDesign)
{
    using A = PaletteAction;
    // Size and colour hold 0 where the button's action does not use them, and those fillers are
    // not compared. The 0 of Command10d is a real value, black, and is compared.
    const struct {
        const char* control;
        const char* caption;
        const char* tooltip;
        A action;
        int size;
        // Red is in the lowest byte: 255 is red, 65280 (0x00FF00) green and 16711680 (0xFF0000)
        // blue.
        quint32 colour;
    } expected[] = {
        {"Comman04", "特", "特大字号28 -- 选中文本的RTF格式", A::Size, 28, 0},
        {"Comman05", "大", "大字号24 -- 选中文本的RTF格式", A::Size, 24, 0},
        {"Comman06", "常", "常规字号20 -- 选中文本的RTF格式", A::Size, 20, 0},
        {"Comman06b", "中", "中等字号17 -- 选中文本的RTF格式", A::Size, 18, 0},
        {"Comman06a", "小", "小字号14 -- 选中文本的RTF格式", A::Size, 16, 0},
        {"Comman08", "B", "粗体 -- RTF格式按钮", A::Bold, 0, 0},
        {"Comman09", "I", "斜体 -- RTF格式按钮", A::Italic, 0, 0},
        {"Comman07", "__", "下划线 -- RTF格式按钮", A::Underline, 0, 0},
        {"Comman01", "↑", "上标 -- 选中文本的RTF格式", A::Superscript, 0, 0},
        {"Comman02", "⊕", "字体居中 -- 选中文本的RTF格式", A::Baseline, 20, 0},
        {"Comman03", "↓", "下标 -- 选中文本的RTF格式", A::Subscript, 0, 0},
        {"Comman10", "红", "红色--RTF格式按钮", A::Colour, 0, 255},
        {"Command10a", "绿", "绿色--RTF格式按钮", A::Colour, 0, 65280},
        {"Command10b", "蓝", "蓝色--RTF格式按钮", A::Colour, 0, 16711680},
        {"Command10c", "紫", "紫色--RTF格式按钮", A::Colour, 0, 16711935},
        {"Command10d", "黑", "黑色--RTF格式按钮", A::Colour, 0, 0},
    };
    const auto& buttons = paletteFormatButtons();
    ASSERT_EQ(buttons.size(), std::size(expected));
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const PaletteFormatButton& b = buttons[i];
        EXPECT_STREQ(b.control, expected[i].control);
        EXPECT_STREQ(b.caption, expected[i].caption);
        EXPECT_STREQ(b.tooltip, expected[i].tooltip);
        EXPECT_EQ(b.action, expected[i].action) << b.control;
        // Baseline carries a size too: Comman02 must hold 20, the same as the regular size of
        // Comman06.
        if (b.action == A::Size || b.action == A::Baseline) {
            EXPECT_EQ(b.size, expected[i].size) << b.control;
        }
        if (b.action == A::Colour) {
            EXPECT_EQ(b.colour, expected[i].colour) << b.control;
        }
        // Eight columns from 120 in steps of 360; the first eight on the top row.
        EXPECT_EQ(b.left, 120 + 360 * int(i % 8)) << b.control;
        // For example, i = 10 is the third button of the second row: left 120 + 360 * 2 = 840, top
        // 600.
        EXPECT_EQ(b.top, i < 8 ? 240 : 600) << b.control;
        // Colour buttons must have a face and the others must have none. In the expected table the
        // colour buttons are indexes 11 to 15, the ones whose faces are read below.
        EXPECT_EQ(b.face.has_value(), b.action == A::Colour) << b.control;
    }
    // Faces: red, green 0,192,0, cyan, purple 192,0,192 and black (BGR).
    EXPECT_EQ(*buttons[11].face, 0x0000FFu);
    // A face need not equal the colour the button applies: this one is 0x00C000 while its colour
    // is 65280, or 0x00FF00.
    EXPECT_EQ(*buttons[12].face, 0x00C000u);
    // The blue button's face is cyan, although the colour it applies is pure blue, 0xFF0000.
    EXPECT_EQ(*buttons[13].face, 0xFFFF00u);
    EXPECT_EQ(*buttons[14].face, 0xC000C0u);
    EXPECT_EQ(*buttons[15].face, 0x000000u);
}

TEST(EditorPaletteTables, SuperscriptAndSubscriptSteps)
{
    // The size and offset of a selection, with nullopt where the selection mixes several values,
    // and the results expected from both functions.
    struct Case {
        std::optional<double> size;
        std::optional<int> offset;
        int superSize, superOffset, subSize, subOffset;
    };
    // The expected sizes fit 0.625 times the old size, halves to even and at least 10: 20 gives
    // 12.5 and so 12, 12 gives 7.5 and so 10. From offset 0 the shifts use the new size s: 8 x 12
    // = 96 up and -3 x 12 = -36 down. In the second row a further superscript adds 5 x 10 to 96,
    // which makes 146.
    const Case cases[] = {
        {20, 0, 12, 96, 12, -36},       // a plain size-20 selection
        {12, 96, 10, 146, 10, -30},     // raised: up by 5 x s; subscript goes to -3 x s
        {10, 246, 10, 260, 10, -30},    // the highest is 260
        {10, 300, 10, 260, 10, -30},
        {12, -36, 10, 80, 10, -66},     // lowered: down by 30; superscript goes to 8 x s
        {10, -66, 10, 80, 10, -90},     // the lowest is -90
        {std::nullopt, 0, 10, 80, 10, -30}, // a mixed size counts as 0, so 10
        {20, std::nullopt, 12, 96, 12, -36}, // a mixed offset counts as 0
        {28, 0, 18, 144, 18, -54},      // 17.5 goes to the even 18
        {40, 0, 25, 200, 25, -75},
        {60000, 0, 10, 80, 10, -30},    // a size beyond 16 bits cannot be read: 0, so 10
        {20, 40000, 12, 96, 12, -36},   // so is such an offset
    };
    for (const Case& c : cases) {
        const PaletteShift up = superscriptShift(c.size, c.offset);
        const PaletteShift down = subscriptShift(c.size, c.offset);
        // Labels a failure with its input, -1 standing for a mixed value. No case uses a real -1,
        // so the label stays clear.
        const std::string at = std::to_string(c.size.value_or(-1)) + "/" + std::to_string(c.offset.value_or(-1));
        EXPECT_EQ(up.size, c.superSize) << at;
        EXPECT_EQ(up.offset, c.superOffset) << at;
        EXPECT_EQ(down.size, c.subSize) << at;
        EXPECT_EQ(down.offset, c.subOffset) << at;
    }
}
