// The channel grid's model under Qt's own model tester while a person edits,
// switches group, band and language.

#include <QAbstractItemModelTester>

#include "ui/channels/channel_window_fixture.h"

namespace halvoric::testing {
namespace {

TEST_F(ChInfoTest, TheChannelModelKeepsQtsRules) {
    open();
    QAbstractItemModel* model = grid()->model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    typeInto(3, "27.2");
    EXPECT_EQ(cell(3), "27.2000");
    combo("groupList")->setCurrentIndex(12);
    EXPECT_EQ(cell(3), "") << "the emergency group shows its one channel";
    combo("groupList")->setCurrentIndex(0);
    EXPECT_EQ(cell(3), "27.2000");
    pick("bandList", 1);
    ctx.doc.LangIdx = 2;
    win->applyLanguage();
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "频率");

    // The number column is a header in all but name.
    const QModelIndex number = model->index(2, 0);
    EXPECT_EQ(number.data().toInt(), 3);
    EXPECT_FALSE(model->flags(number).testFlag(Qt::ItemIsSelectable));
    EXPECT_FALSE(model->flags(number).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(model->setData(number, QStringLiteral("9")));
    EXPECT_TRUE(model->flags(model->index(2, 1)).testFlag(Qt::ItemIsEditable));
}

}  // namespace
}  // namespace halvoric::testing
