// The channel grid's model under Qt's own model tester while a person edits,
// switches group, band and language.

#include <QAbstractItemModelTester>

#include "engine/text/text_entry.h"
#include "ui/channels/ChannelTableModel.h"
#include "ui/channels/channel_window_fixture.h"

namespace halvoric::testing {
namespace {

TEST_F(ChannelWindowTest, TheChannelModelKeepsQtsRules) {
    open();
    QAbstractItemModel* model = grid()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    typeInto(3, "27.2");
    EXPECT_EQ(cell(3), "27.2000");
    pick("groupList", 12);
    EXPECT_EQ(cell(3), "") << "the emergency group shows its one channel";
    pick("groupList", 0);
    EXPECT_EQ(cell(3), "27.2000");
    pick("bandList", 1);
    ctx.doc.LangIdx = kChinese;
    win->applyLanguage();
    EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "频率");
    EXPECT_EQ(model->headerData(2, Qt::Vertical).toInt(), 3) << "the channel number";
    EXPECT_TRUE(model->flags(model->index(2, 0)).testFlag(Qt::ItemIsEditable));
}

// A typed frequency goes to the band and group the grid shows, whatever the
// document last showed, and choosing where to look stays the window's.
TEST_F(ChannelWindowTest, TheModelEditsTheGroupItShowsAndWarnsThroughThePrompter) {
    ctx.doc.RadioData.CurBand = 1;
    ctx.doc.RadioData.CurGroup = {1, 1};
    ChannelTableModel model(ctx);
    model.showGroup(0, 3);

    EXPECT_TRUE(model.setData(model.index(4, ChannelTableModel::FrequencyColumn), "27.015"));
    EXPECT_EQ(rx(5, 0, 3), "270150  ");
    EXPECT_EQ(rx(5, 1, 1), "<none>");
    EXPECT_TRUE(prompter.texts().empty());

    model.setData(model.index(5, ChannelTableModel::FrequencyColumn), "31");
    EXPECT_EQ(rx(6, 0, 3), "<none>");
    EXPECT_EQ(prompter.texts(), std::vector<std::string>{"Frequency is out of range."});

    model.showGroup(1, kEmergencyGroup);
    model.setData(model.index(0, ChannelTableModel::FrequencyColumn), "28.5");
    EXPECT_EQ(ctx.doc.RadioData.EmgCh[1].RxFreq.str(), "285000  ");
    EXPECT_EQ(ctx.doc.RadioData.CurBand, 1);
    EXPECT_EQ(ctx.doc.RadioData.CurGroup, (std::array<int16_t, kBands>{1, 1}));
}

}  // namespace
}  // namespace halvoric::testing
