// The baseline of bench_startup: the same QApplication set-up showing an empty
// dialog, timed to its first paint. With the argument "text" the dialog shows Chinese
// labels in the main window's fonts (宋体 at its ten sizes and weights): the difference
// between the two is what showing such text costs any window (the font database, one
// font engine per size, the glyphs).
#include "platform/ui/AppSetup.h"
#include "support/FirstShow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <cstring>

namespace {

void addMainWindowTexts(QDialog& dialog)
{
    dialog.resize(800, 600);
    const struct {
        double points;
        bool bold;
    } fonts[] = {{26.25, true}, {21.75, false}, {18, true}, {18, false}, {15.75, true},
                 {15.75, false}, {15, true},    {15, false}, {14.25, false}, {12, false}};
    int y = 0;
    for (const auto& f : fonts) {
        auto* label = new QLabel(QStringLiteral("设置当前试卷：当前数据库版本 题数 图片题 顺序学习 难点学习 1.0"), &dialog);
        QFont font(QStringLiteral("宋体"));
        font.setPointSizeF(f.points);
        font.setBold(f.bold);
        label->setFont(font);
        label->move(0, y);
        label->adjustSize();
        y += label->height();
    }
}

} // namespace

int main(int argc, char** argv)
{
    vx::ui::prepareEnvironment();
    QApplication app(argc, argv);
    vx::ui::setUpApplication();
    vx::bench::reportStartTime("application ready");
    QDialog dialog;
    const bool withText = argc > 1 && std::strcmp(argv[1], "text") == 0;
    if (withText)
        addMainWindowTexts(dialog);
    dialog.show();
    if (!vx::bench::waitForFirstPaint(&dialog, withText ? "bare dialog with text" : "bare dialog"))
        return 1;
    return 0;
}
