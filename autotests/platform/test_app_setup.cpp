// The program's application set-up: Qt's own texts in Chinese (standard buttons and a
// text box's menu), as a user meets them in the message boxes and edit boxes.
#include "platform/ui/AppSetup.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

TEST(AppSetup, QtsOwnButtonsAndMenusAreChinese)
{
    vx::ui::setUpApplication();
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Lumo题库"), QStringLiteral("要交卷吗？"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("是(&Y)"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("否(&N)"));
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    QLineEdit edit;
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator())
            texts << a->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(texts.contains(QStringLiteral("复制(&C)"))) << texts.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("粘贴(&P)"))) << texts.join(QLatin1Char('|')).toStdString();
}
