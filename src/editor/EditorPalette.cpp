/*
 * Holds the palette's buttons and lists as constant tables and computes the size and offset of
 * raised and lowered text. The tables are function statics, built on the first call and handed out
 * by reference, so callers share one copy. The two shift functions keep no state: each works from
 * the size and offset passed in, so repeated presses build up only through the values the caller
 * reads back.
 */
#include "editor/EditorPalette.h"

#include <cmath>
#include <limits>

namespace vx::editor {

namespace {

// Buttons are 360 twips wide, so neighbours touch: column(0) is 120 and column(7) is 2640, the
// same eight left edges as in the character table.
constexpr int column(int k) { return 120 + 360 * k; }

// The 16-bit whole number a value is taken to, halves to even; no value when it does
// not fit (then the steps count it as 0).
std::optional<int> word(double value)
{
    const double r = std::nearbyint(value); // FE_TONEAREST: halves to even
    // The range test is written positively and then negated so that NaN, which fails every
    // comparison, also gives no value. 32767.5 rounds to 32768 and is refused.
    if (!(r >= std::numeric_limits<qint16>::min() && r <= std::numeric_limits<qint16>::max()))
        return std::nullopt;
    return static_cast<int>(r);
}

// The smaller size of a raised or lowered selection: its size / 1.6, at least 10.
int shiftedSize(std::optional<double> size)
{
    // Size 28 gives 17.5 and so 18; size 20 gives 12.5 and so 12, the even neighbour. A mixed size
    // counts as 0 and ends at the minimum of 10, as does 14 (8.75, then 9).
    const int s = size ? word(*size / 1.6).value_or(0) : 0;
    return s < 10 ? 10 : s;
}

// A mixed offset and one beyond 16 bits both count as 0, so the shifts treat them like text on the
// baseline.
int offsetOf(std::optional<int> offset) { return offset ? word(*offset).value_or(0) : 0; }

} // namespace

const std::array<PaletteFormatButton, kPaletteFormatButtons>& paletteFormatButtons()
{
    using A = PaletteAction;
    // The initialisers are positional and must follow the field order of the struct. The array
    // length is fixed: one row too many does not compile, but one too few leaves an entry with
    // null text pointers. The face may differ from the colour set: green sets 0x00FF00 on a button
    // filled with 0x00C000. The baseline row carries a size as well, 20.
    static const std::array<PaletteFormatButton, kPaletteFormatButtons> buttons{{
        {"Comman04", "特", "特大字号28 -- 选中文本的RTF格式", column(0), 240, A::Size, 28, 0, std::nullopt},
        {"Comman05", "大", "大字号24 -- 选中文本的RTF格式", column(1), 240, A::Size, 24, 0, std::nullopt},
        {"Comman06", "常", "常规字号20 -- 选中文本的RTF格式", column(2), 240, A::Size, 20, 0, std::nullopt},
        // "中" and "小" set 18 and 16, whatever their tooltips say.
        {"Comman06b", "中", "中等字号17 -- 选中文本的RTF格式", column(3), 240, A::Size, 18, 0, std::nullopt},
        {"Comman06a", "小", "小字号14 -- 选中文本的RTF格式", column(4), 240, A::Size, 16, 0, std::nullopt},
        {"Comman08", "B", "粗体 -- RTF格式按钮", column(5), 240, A::Bold, 0, 0, std::nullopt},
        {"Comman09", "I", "斜体 -- RTF格式按钮", column(6), 240, A::Italic, 0, 0, std::nullopt},
        {"Comman07", "__", "下划线 -- RTF格式按钮", column(7), 240, A::Underline, 0, 0, std::nullopt},
        {"Comman01", "↑", "上标 -- 选中文本的RTF格式", column(0), 600, A::Superscript, 0, 0, std::nullopt},
        {"Comman02", "⊕", "字体居中 -- 选中文本的RTF格式", column(1), 600, A::Baseline, 20, 0, std::nullopt},
        {"Comman03", "↓", "下标 -- 选中文本的RTF格式", column(2), 600, A::Subscript, 0, 0, std::nullopt},
        {"Comman10", "红", "红色--RTF格式按钮", column(3), 600, A::Colour, 0, 0x0000FF, 0x0000FF},
        {"Command10a", "绿", "绿色--RTF格式按钮", column(4), 600, A::Colour, 0, 0x00FF00, 0x00C000},
        {"Command10b", "蓝", "蓝色--RTF格式按钮", column(5), 600, A::Colour, 0, 0xFF0000, 0xFFFF00},
        {"Command10c", "紫", "紫色--RTF格式按钮", column(6), 600, A::Colour, 0, 0xFF00FF, 0xC000C0},
        {"Command10d", "黑", "黑色--RTF格式按钮", column(7), 600, A::Colour, 0, 0x000000, 0x000000},
    }};
    return buttons;
}

// text() decodes the characters as UTF-8, so these narrow literals must be compiled as UTF-8. The
// tops jump from 2160 to 3000 to leave room for the row of lists, which starts at 2640 and is 360
// high. The control name is also a key: paletteLengthTest looks for one of them.
const std::array<PaletteCharButton, kPaletteCharButtons>& paletteCharButtons()
{
    // By row, left to right: Greek letters with "∈" and "∫", then other signs.
    static const std::array<PaletteCharButton, kPaletteCharButtons> buttons{{
    {"Comman41", "α", "阿尔法：角度；系数", 120, 1080},
    {"Comman42", "β", "贝塔：角度；系数\r\n；磁通系数", 480, 1080},
    {"Comman43", "γ", "伽马：角度；电导系数", 840, 1080},
    {"Comman44", "δ", "德尔塔（小写）：变动；密度；屈光度\r\n", 1200, 1080},
    {"Comman45", "Δ", "德尔塔（大写）：变动；密度；屈光度\r\n", 1560, 1080},
    {"Comman46", "ε", "艾普西隆：对数之基数\r\n", 1920, 1080},
    {"Comman47", "ζ", "截塔：系数；方位角；阻抗；相对粘度；原子序数\r\n", 2280, 1080},
    {"Comman48", "η", "艾塔：磁滞系数；效率", 2640, 1080},
    {"Comman51", "θ", "西塔：温度；相位角\r\n", 120, 1440},
    {"Comman52", "λ", "兰布达（小写）：波长；体积", 480, 1440},
    {"Comman53", "Λ", "兰布达（大写字母）", 840, 1440},
    {"Comman54", "μ", "缪：磁导系数；微（千分之一）；放大因数", 1200, 1440},
    {"Comman55", "ν", "纽：磁阻系数", 1560, 1440},
    {"Comman56", "ξ", "克西：\r\n第14个希腊字母", 1920, 1440},
    {"Comman57", "Ξ", "克西\r\n：（大写字母）", 2280, 1440},
    {"Comman58", "ρ", "肉（小写）\r\n：电阻系数", 2640, 1440},
    {"Comman61", "π", "派（3.1415926535897932）\r\n：圆周常数；圆周率", 120, 1800},
    {"Comman62", "∈", "特殊符号--寒武纪地质时代符号", 480, 1800},
    {"Comman63", "σ", "西格马：表面密度；跨导（小写）", 840, 1800},
    {"Comman64", "Σ", "西格马：数学总和（大写）；表面密度", 1200, 1800},
    {"Comman65", "τ", "套：时间常数", 1560, 1800},
    {"Comman66", "φ", "Fai（小写）--磁通；角\r\n", 1920, 1800},
    {"Comman67", "Φ", "Fai（大写）--直径；磁通", 2280, 1800},
    {"Comman68", "χ", "西\r\n：第22个希腊字母", 2640, 1800},
    {"Comman71", "ψ", "普西（小写）：角速；介质电通量（静电力线）；角\r\n", 120, 2160},
    {"Comman72", "Ψ", "普西（大写）：角速；介质电通量（静电力线）；角\r\n", 480, 2160},
    {"Comman73", "ω", "欧米伽（小写）：角速；角", 840, 2160},
    {"Comman74", "Ω", "欧米伽（大写）：欧姆；角；商标", 1200, 2160},
    {"Comman35", "∫", "积分符号", 1560, 2160},
    {"Comman11", "∞", "插入特殊字符--无穷大", 120, 3000},
    {"Comman12", "∝", "插入特殊字符--成正比例", 480, 3000},
    {"Comman13", "∽", "插入特殊字符--几何图形相似", 840, 3000},
    {"Comman14", "≌", "插入特殊字符--完全相等", 1200, 3000},
    {"Comman15", "≈", "插入特殊字符--约等于", 1560, 3000},
    {"Comman16", "～", "插入特殊字符--波浪", 1920, 3000},
    {"Comman17", "≥", "插入特殊字符--大于等于", 2280, 3000},
    {"Comman18", "≤", "插入特殊字符--小于等于", 2640, 3000},
    {"Comman19", "×", "插入特殊字符--乘号", 120, 3360},
    {"Comman20", "±", "插入特殊字符--正负号", 480, 3360},
    {"Comman21", "÷", "在插入特殊字符--除号", 840, 3360},
    {"Comman22", "‰", "插入特殊字符--千分号", 1200, 3360},
    {"Comman23", "→", "右箭头", 1560, 3360},
    {"Comman24", "←", "左箭头", 1920, 3360},
    {"Comman25", "√", "根号下", 2280, 3360},
    {"Comman26", "⊥", "垂直", 2640, 3360},
    {"Comman27", "∩", "交集", 120, 3720},
    {"Comman28", "∪", "并集", 480, 3720},
    {"Comman29", "∥", "平行", 840, 3720},
    {"Comman30", "∠", "角度", 1200, 3720},
    {"Comman31", "℃", "摄氏度", 1560, 3720},
    {"Comman32", "∮", "曲线积分", 1920, 3720},
    {"Comman33", "※", "分节符号", 2280, 3720},
    {"Comman34", "§", "分节符号", 2640, 3720},
    }};
    return buttons;
}

const std::array<PaletteList, 3>& paletteLists()
{
    // The lambda runs once, on the first call, because the ordinals are computed rather than
    // written out.
    static const std::array<PaletteList, 3> lists = [] {
        QStringList ordinals;
        // Each start character is followed by its successors in Unicode, so adding i is enough:
        // U+2160 + 11 is Ⅻ. The three runs give 12 + 10 + 10 = 32 items.
        for (char16_t first : {u'\u2160', u'\u2460', u'\u3220'}) {
            const int count = first == u'\u2160' ? 12 : 10; // Ⅰ..Ⅻ, ①..⑩, ㈠..㈩
            for (int i = 0; i < count; ++i)
                ordinals << QString(QChar(char16_t(first + i)));
        }
        // Splits at each single space and keeps empty parts, so a doubled space would add an empty
        // item. Where a list spans two literals, the space ending the first keeps its last sign
        // apart from the next one.
        const auto split = [](const char* items) { return QString::fromUtf8(items).split(QLatin1Char(' ')); };
        return std::array<PaletteList, 3>{{
            {"Combo拼音", "拼音字母", 120,
             split("ā á ǎ à ō ó ǒ ò ē é ě è ī í ǐ ì ū ú ǔ ù ǖ ǘ ǚ ǜ ü ê ɑ ḿ ń ň ǹ ɡ")},
            {"Combo序号", "数学序号", 1080, ordinals},
            {"Combo符号", "图形符号", 2040,
             split("° ′ ″ ℃ ℉ ㏒ ㏑ № ∵ ∴ … ＞ ＜ × ─ ～ ≠ ≡ │ ┼ ⊥ ∠ ∥ ≦ ≧ ≒ ∟ ⊿ ♀ ♂ ↑ ↓ ← → ↖ ↗ ↙ ↘ ∣ ／ ＼ "
                   "≮ ≯ ⌒ ○ ⊙ ⊕ ● ◎ △ ▲ ☆ ★ ◇ ◆ □ ■ ▽ ▼")},
        }};
    }();
    return lists;
}

// The exact control name decides, and a name not in the tables gives true. Renaming the "Ξ" button
// in the table means renaming it here.
bool paletteLengthTest(const QString& control) { return control != QLatin1String("Comman57"); }

PaletteShift superscriptShift(std::optional<double> size, std::optional<int> offset)
{
    const int s = shiftedSize(size);
    const int o = offsetOf(offset);
    // From size 20 on the baseline, s is 12 and the offset 8 * 12 = 96. A second press on that
    // result gives size 10 and 96 + 50 = 146, then 196, 246 and, capped, 260. A lowered selection
    // does not climb step by step: it goes straight to 8 * s.
    const int n = o > 0 ? o + 5 * s : 8 * s; // further up when raised already
    return {s, n > 260 ? 260 : n};
}

PaletteShift subscriptShift(std::optional<double> size, std::optional<int> offset)
{
    const int s = shiftedSize(size);
    const int o = offsetOf(offset);
    // From size 20 on the baseline, s is 12 and the offset -36; the next presses give -66 and then
    // -90, the floor, instead of -96. A raised selection goes straight to -3 * s.
    const int n = o < 0 ? o - 30 : -3 * s; // further down when lowered already
    return {s, n < -90 ? -90 : n};
}

} // namespace vx::editor
