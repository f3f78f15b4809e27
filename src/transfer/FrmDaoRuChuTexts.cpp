/*
 * Supplies the wording and starting values of the import and export window for either mode, and
 * the items of the export's two selectors. Each mode has one constant table, built at the first
 * call and handed out by reference, so its callers share it. The default file path is put together
 * from the same tables, which keeps the name shown on a mode switch and the fallback for a refused
 * name alike.
 */
#include "transfer/FrmDaoRuChuTexts.h"

#include <QDir>

namespace vx {

const ModeTexts& importTexts()
{
    // Members are filled by position, so the entries must keep the order of ModeTexts and of the
    // check boxes in switchMode. The line breaks in the first help text make the four paragraphs
    // that fitLinesToBox counts.
    static const ModeTexts t = {
        {{{QStringLiteral("内容前加空行"), true, QStringLiteral("试卷内容较少时，为了美观，建议在前面增加一空行。")},
          {QStringLiteral("附带试题编号"), false, QStringLiteral("原Txt编号可能与软件编号冲突，建议忽略原编号。")},
          {QStringLiteral("附带解答"), true, QStringLiteral("导入试卷过程中，建议也导入解答信息。")},
          {QStringLiteral("优先2*2格式"), false, QStringLiteral("对于四个选项的短选择题，可优先采用2*2排列格式。")}}},
        QStringLiteral("可向当前试卷中智能追加新试题。"),
        QStringLiteral("VX100A.txt"),
        {QStringLiteral(" 该培训软件可管理判断题、单选题、多选题、填空题等各类专业试题。\r\n"
                        " 虽可人工逐条录入试题，更推荐采用从Txt格式文件中智能导入专业试题。\r\n"
                        " 录入试题后，可进行单机学习、模拟测试；可智能导出、打印纸质试卷。\r\n"
                        " 智能导入试题的过程，如下所示："),
         QStringLiteral(" 试题必须归属于试卷，先在[编辑试卷]页中，创建一套专业试卷。"),
         QStringLiteral(" 设置此试卷的专业及类别等参数，并将此试卷设置为当前试卷。"),
         QStringLiteral(" 打开Txt格式文件，按软件要求的格式，逐条输入专业试题集。"),
         QStringLiteral(" 在本页面中，设置Txt导入源文件；设置本页顶部的相关参数。"),
         QStringLiteral(" 点击右下角命令按钮，智能导入试题，追加、保存到数据库中。"),
         QStringLiteral(" 完成后，应返回[编辑试题]页面，仔细检查、修改每道试题。")},
        QStringLiteral("执行 -- 智能导入"),
    };
    return t;
}

const ModeTexts& exportTexts()
{
    // The two empty help strings are needed: switchMode writes all seven boxes, and these clear
    // the import lines from the second and third.
    static const ModeTexts t = {
        {{{QStringLiteral("随机导出试题"), true, QStringLiteral("建议优先采用随机出题模式。")},
          {QStringLiteral("附带试题编号"), true, QStringLiteral("选择是否输出试题编号。")},
          {QStringLiteral("附带解答"), true, QStringLiteral("选择是否输出解答信息。")},
          {QStringLiteral("输出答案项"), true, QStringLiteral("选择是否输出正确答案。")}}},
        QStringLiteral("导出"),
        QStringLiteral("VX100B.rtf"),
        {QStringLiteral("\r\n 该培训软件可管理判断题、单选题、多选题、填空题等各类专业试题。\r\n"
                        " 可智能导出 .rtf 与 .txt 两种格式的文件，方便编辑、打印输出。"),
         QString(), QString(),
         QStringLiteral(" 导出Txt格式文件时，将忽略颜色、字体、上标等格式信息。"),
         QStringLiteral(" 导出Rtf格式文件时，将最大程度保存试题的原始格式。"),
         QStringLiteral(" 如不勾选[随机导出试题]，将按顺序导出指定的试题数。"),
         QStringLiteral(" 导出试题后，应用时应注意版权问题！")},
        QStringLiteral("执行 -- 智能导出"),
    };
    return t;
}

QString defaultTransferFile(bool import)
{
    return QDir::homePath() + QLatin1Char('/') + (import ? importTexts() : exportTexts()).fileName;
}

QStringList exportCountItems(int level)
{
    QStringList items = {QStringLiteral(" 20题"), QStringLiteral(" 40题"), QStringLiteral(" 60题"), QStringLiteral(" 80题"),
                         QStringLiteral("100题"), QStringLiteral("120题"), QStringLiteral("150题")};
    // Levels add up: level 4 gets 200, 300 and 400 after the seven basic items, ten in all; level
    // 8 gets fifteen.
    for (int from = 2; from <= 7; ++from)
        if (level >= from)
            items << QStringLiteral("%1题").arg(from * 100);
    if (level >= 8)
        items << QStringLiteral("800题") << QStringLiteral("全 部");
    return items;
}

QStringList exportShareItems()
{
    QStringList items;
    // Padded to three characters, so 5 becomes "  5%"; the closing percent sign has no digit after
    // it and stays as text.
    for (int share : {100, 90, 80, 70, 60, 55, 50, 45, 40, 35, 30, 25, 20, 15, 10, 5, 0})
        items << QStringLiteral("%1%").arg(share, 3);
    return items;
}

} // namespace vx
