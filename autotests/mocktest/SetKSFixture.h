/*
 * Builds the settings window over a fresh question bank and gives tests short readers for its
 * controls, looked up by object name. SetUp reads the user first, then the test calls open()
 * before using any reader, because they all search the current window.
 */
#pragma once
// The test settings window driven offscreen on a fresh local database.
#include "core/AppState.h"
#include "core/MekUser.h"
#include "mocktest/FrmSetKS.h"
#include "mocktest/MockTestBank.h"
#include "support/RecordingNotifier.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <memory>

namespace vx::test {

struct SetKSFixture : ::testing::Test {
    MockTestBank bank;
    RecordingNotifier notes;
    std::unique_ptr<FrmSetKS> window;

    void SetUp() override
    {
        ASSERT_TRUE(bank.ok());
        DuQuBenDiUser(QStringLiteral("单机用户"));
    }
    void TearDown() override { window.reset(); }

    // Opens the window in a mode: "设置参数" or "模拟测试".
    void open(const QString& mode)
    {
        // The mode is handed over through the global state, so it is set before the window is
        // built and loaded.
        app().ChuanDi_MoShi = mode;
        window = std::make_unique<FrmSetKS>();
        window->load();
    }

    template <typename W = QWidget>
    W* child(const QString& name)
    {
        auto* w = window->findChild<W*>(name);
        // A wrong name or widget type is only recorded as a failure; the null pointer is still
        // returned, so callers need an existing name.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString box(const QString& name) { return child<QLineEdit>(name)->text(); }
    QString label(const QString& name) { return child<QLabel>(name)->text(); }
    // Looks at the control's own hidden flag, so it works even while the window itself is not on
    // screen.
    bool shown(const QString& name) { return !child(name)->isHidden(); }
    bool checked(const QString& name) { return child<QRadioButton>(name)->isChecked(); }
    // The entry of a list with this text.
    int entry(const QString& list, const QString& text)
    {
        const int i = child<QComboBox>(list)->findText(text);
        EXPECT_GE(i, 0) << list.toStdString() << " " << text.toStdString();
        return i;
    }
    QStringList boxes(const QString& prefix, int count)
    {
        QStringList out;
        // Numbering starts at 0: count 3 reads prefix0 to prefix2.
        for (int i = 0; i < count; ++i)
            out << box(prefix + QString::number(i));
        return out;
    }
};

} // namespace vx::test
