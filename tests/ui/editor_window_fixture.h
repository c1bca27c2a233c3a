#pragma once

// A real editor window of one kind over a document of its own, shown and
// active, driven with key and mouse events; message boxes are answered and
// recorded by a strict scripted prompter. Each window's fixture derives from
// it and adds what its tests share.

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMainWindow>
#include <QString>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/document/strict_prompter.h"

namespace halvoric::testing {

// Runs a frame's command by its action's name: from the menu, or by a mouse
// click on its toolbar button, which takes no focus from the window's editor.
inline void RunCommand(QMainWindow& main, const char* name, bool onToolbar) {
    auto* command = main.findChild<QAction*>(QString::fromLatin1(name));
    ASSERT_NE(command, nullptr) << name;
    if (!onToolbar) {
        command->trigger();
        return;
    }
    QWidget* button = main.findChild<QToolBar*>("toolBar")->widgetForAction(command);
    ASSERT_NE(button, nullptr) << name << " is not on the toolbar";
    QTest::mouseClick(button, Qt::LeftButton);
}

template <typename Window>
class EditorWindowTest : public ::testing::Test {
protected:
    // Also called again by a test that starts over within itself.
    void SetUp() override {
        win.reset();
        ctx = Context{};
        InitBuiltInDefaults(ctx.doc);
        ctx.prompter = &prompter;
    }
    void TearDown() override { win.reset(); }

    // The window made from the context alone, shown.
    Window& open() { return show(std::make_unique<Window>(ctx)); }
    Window& show(std::unique_ptr<Window> window) {
        win = std::move(window);
        win->show();
        win->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(win.get()));
        return *win;
    }

    template <typename T = QWidget>
    T* child(const QString& name) const {
        auto* w = win->template findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QComboBox* combo(const QString& name) const { return child<QComboBox>(name); }

    // Tab-like: the selector gets the focus and the arrow keys walk to the entry.
    void pick(const QString& name, int index) {
        QComboBox* list = combo(name);
        list->setFocus();
        for (int guard = 0; list->currentIndex() != index && guard < list->count(); ++guard) {
            QTest::keyClick(list, list->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        }
        EXPECT_EQ(list->currentIndex(), index) << name.toStdString();
    }

    Context ctx;
    ::halvoric::test::StrictPrompter prompter;
    std::unique_ptr<Window> win;
};

}  // namespace halvoric::testing
