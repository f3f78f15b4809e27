// A second baseline for bench_startup: the bare dialog with Chinese text in the main
// window's fonts (宋体 at its ten sizes and weights) on labels, timed to its first
// paint. The difference to bench_bare_dialog is what showing such text costs any window
// (the font database, one font engine per size, the glyphs); the difference to
// bench_startup is the rest of the program's start.
#include "platform/ui/AppSetup.h"
#include "support/FirstShow.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>

int main(int argc, char** argv)
{
    vx::ui::prepareEnvironment();
    QApplication app(argc, argv);
    vx::ui::setUpApplication();
    vx::bench::reportStartTime("application ready");
    QDialog dialog;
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
    dialog.show();
    if (!vx::bench::waitForFirstPaint(&dialog))
        return 1;
    vx::bench::reportStartTime("bare dialog with text");
    return 0;
}
