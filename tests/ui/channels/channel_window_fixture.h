#pragma once

// A real channel window over a hand-built document, driven with key and mouse
// events; message boxes are answered and recorded by a scripted prompter.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "engine/document/context.h"
#include "engine/document/defaults.h"
#include "engine/document/prompter.h"
#include "engine/document/strict_prompter.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "ui/channels/ChannelWindow.h"
#include "ui/editor_window_fixture.h"

namespace halvoric::testing {

// main.cpp of this folder creates the application.
inline QApplication& EnsureApp() {
    return *qobject_cast<QApplication*>(QCoreApplication::instance());
}

class ChannelWindowTest : public EditorWindowTest<ChannelWindow> {
protected:
    void SetUp() override {
        EnsureApp();
        EditorWindowTest::SetUp();
        SetBandRange(ctx.doc, ctx.doc.RadioData.CurBand);
    }
    QTableView* grid() const { return child<QTableView>("channelGrid"); }
    QModelIndex at(int row, int col) const { return grid()->model()->index(row, col); }
    // Row and column counted from 0, as a table widget counts them.
    void setCurrentCell(int row, int col) const { grid()->setCurrentIndex(at(row, col)); }
    QRect cellRect(int row, int col) const { return grid()->visualRect(at(row, col)); }
    // The editor open over the current cell, or null.
    QLineEdit* editor() const {
        return qobject_cast<QLineEdit*>(grid()->indexWidget(grid()->currentIndex()));
    }
    bool editing() const { return editor() != nullptr && editor()->isVisible(); }

    std::string cell(int row) const { return at(row - 1, 0).data().toString().toStdString(); }
    int currentRow() const { return grid()->currentIndex().row() + 1; }

    // Enter on a frequency cell, type, Enter: what a user does on the keyboard.
    void typeInto(int row, const QString& text) {
        setCurrentCell(row - 1, 0);
        grid()->setFocus();
        QTest::keyClick(grid(), Qt::Key_Return);
        ASSERT_TRUE(editing());
        QLineEdit* box = editor();
        if (text.isEmpty()) {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(box, text);
        }
        QTest::keyClick(box, Qt::Key_Return);
    }

    // A channel of the current band and group, or nullptr.
    const ChannelRec* channel(int chn, int band = 0, int group = 1) const {
        const int slot = FindChannelSlot(ctx.doc, chn, band, group);
        return slot > 0 ? &ctx.doc.ChannelData(band, slot, group) : nullptr;
    }
    std::string rx(int chn, int band = 0, int group = 1) const {
        const ChannelRec* rec = channel(chn, band, group);
        return rec != nullptr ? rec->RxFreq.str() : std::string("<none>");
    }
};

}  // namespace halvoric::testing
