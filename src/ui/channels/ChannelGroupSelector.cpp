/*
 * Creates the band, group, in-use and work channel lists and their labels on the owner widget,
 * then turns picks in them into document changes. The show methods read the document and set the
 * lists. The on handlers write a pick back and ignore a pick equal to what is already shown or
 * stored. Band and group picks set CurBand and CurGroup directly, while in-use and work channel
 * picks go through ApplyEdit and redisplay the stored value when the edit is refused. showBand
 * emits bandShown and then runs showGroup, which emits groupShown, so listeners always see the
 * band before its group.
 */
#include "ui/channels/ChannelGroupSelector.h"

#include <QComboBox>
#include <QLabel>

#include "engine/document/context.h"
#include "engine/rules/channel_lists.h"
#include "engine/rules/channel_values.h"
#include "engine/rules/edit_journal.h"
#include "engine/rules/edits.h"
#include "engine/text/texts.h"
#include "ui/channels/ChannelControls.h"
#include "ui/common/ComboLists.h"
#include "ui/common/WindowHelpers.h"

namespace halvoric {

namespace {

// The in-use list value read as in use. Any other value is taken as off.
constexpr int kOn = 1;

// Gives one number per entry in the same order, so FillValueList can pair each entry with its
// value.
std::vector<int> groupNumbers(const std::vector<std::string>& entries) {
    std::vector<int> numbers;
    for (const std::string& entry : entries) {
        numbers.push_back(GroupNumber(entry));
    }
    return numbers;
}

std::vector<int> channelNumbers(const std::vector<std::string>& entries) {
    std::vector<int> numbers;
    for (const std::string& entry : entries) {
        numbers.push_back(ChannelNumberOf(entry));
    }
    return numbers;
}

}  // namespace

ChannelGroupSelector::ChannelGroupSelector(Context& ctx, QWidget* owner)
    : QObject(owner), ctx_(ctx) {
    bandLabel_ = NewNamed<QLabel>(owner, QStringLiteral("bandLabel"));
    bandList_ = MakeChannelList(owner, QStringLiteral("bandList"));
    FillValueList(bandList_, BandList());
    groupLabel_ = NewNamed<QLabel>(owner, QStringLiteral("groupLabel"));
    groupList_ = MakeChannelList(owner, QStringLiteral("groupList"));
    const std::vector<std::string> groups = GroupList();
    FillValueList(groupList_, groups, groupNumbers(groups));
    groupSwitchLabel_ = NewNamed<QLabel>(owner, QStringLiteral("groupSwitchLabel"));
    groupSwitch_ = MakeChannelList(owner, QStringLiteral("groupSwitch"));
    workChannelLabel_ = NewNamed<QLabel>(owner, QStringLiteral("workChannelLabel"));
    workChannel_ = MakeChannelList(owner, QStringLiteral("workChannel"));
    // These four are hidden for the emergency group. Keeping their place stops the layout from
    // shifting when they toggle.
    for (QWidget* w : std::initializer_list<QWidget*>{groupSwitchLabel_, groupSwitch_,
                                                      workChannelLabel_, workChannel_}) {
        KeepPlaceWhenHidden(w);
    }
    bandLabel_->setBuddy(bandList_);
    groupLabel_->setBuddy(groupList_);
    groupSwitchLabel_->setBuddy(groupSwitch_);
    workChannelLabel_->setBuddy(workChannel_);

    connect(bandList_, &QComboBox::activated, this, &ChannelGroupSelector::onBandPicked);
    connect(groupList_, &QComboBox::activated, this, &ChannelGroupSelector::onGroupPicked);
    connect(groupSwitch_, &QComboBox::activated, this, &ChannelGroupSelector::onGroupSwitchPicked);
    connect(workChannel_, &QComboBox::activated, this, &ChannelGroupSelector::onWorkChannelPicked);
}

int ChannelGroupSelector::band() const {
    // Any list value other than 1 counts as band 0.
    return ListValue(bandList_) == 1 ? 1 : 0;
}

int ChannelGroupSelector::group() const {
    return ListValue(groupList_);
}

bool ChannelGroupSelector::isNormalGroup() const {
    const int g = group();
    // Groups 1 to kGroups are normal. Every other list value, the emergency group among them, is
    // not.
    return g >= 1 && g <= kGroups;
}

int ChannelGroupSelector::editGroup() const {
    return isNormalGroup() ? group() : kEmergencyGroup;
}

void ChannelGroupSelector::applyTexts() {
    const int lang = ctx_.lang();
    bandLabel_->setText(q(texts::TxtChannels_BandSelect(lang)));
    groupLabel_->setText(q(texts::TxtChannels_GroupList(lang)));
    groupSwitchLabel_->setText(q(texts::TxtChannels_GroupValid(lang)));
    workChannelLabel_->setText(q(texts::TxtChannels_WorkChannel(lang)));
    // The in-use list is refilled here because its entries are in the chosen language.
    FillValueList(groupSwitch_, OffOnList(lang));
}

void ChannelGroupSelector::showDocumentBand() {
    // Any nonzero CurBand shows band 1.
    SelectListIndex(bandList_, ctx_.doc.RadioData.CurBand != 0 ? 1 : 0);
    showBand();
}

void ChannelGroupSelector::showBand() {
    const int b = band();
    // shownBand_ is set before the signal, so a repeat pick of this band is ignored from now on.
    shownBand_ = b;
    emit bandShown();
    // A group number the list does not know shows the first group.
    if (!SelectListValue(groupList_, ctx_.doc.RadioData.CurGroup[static_cast<std::size_t>(b)])) {
        SelectListIndex(groupList_, 0);
    }
    showGroup();
}

// Sets only the visibility and the work channel entries. The stored in-use and work channel values
// are shown by showGroupState.
void ChannelGroupSelector::showGroup() {
    shownGroup_ = group();
    const bool normal = isNormalGroup();
    for (QWidget* w : std::initializer_list<QWidget*>{groupSwitchLabel_, groupSwitch_,
                                                      workChannelLabel_, workChannel_}) {
        w->setVisible(normal);
    }
    if (normal) {
        fillWorkChannels();
    }
    emit groupShown();
}

void ChannelGroupSelector::showGroupState() {
    if (isNormalGroup()) {
        showGroupSwitch();
        showStoredWorkChannel();
    }
}

void ChannelGroupSelector::showGroupSwitch() {
    if (!isNormalGroup()) {
        return;
    }
    // The stored value's list position is passed along with a text built from the stored number.
    const int16_t valid = ctx_.doc.RadioData.Opt.GroupValid(band(), group());
    ShowListPosition(groupSwitch_, ListPositionOf(groupSwitch_, valid),
                     StoredListEntry(std::to_string(valid), ctx_.lang()));
}

void ChannelGroupSelector::showWorkChannels() {
    if (isNormalGroup()) {
        fillWorkChannels();
        showStoredWorkChannel();
    }
}

void ChannelGroupSelector::fillWorkChannels() {
    // The list is refilled from the group's channels in the document, each entry with its channel
    // number as value.
    const std::vector<std::string> channels = FillChannelList(ctx_.doc, band(), group());
    FillValueList(workChannel_, channels, channelNumbers(channels));
}

void ChannelGroupSelector::showStoredWorkChannel() {
    // With an empty list there is nothing to select, so the stored number is not shown.
    if (!isNormalGroup() || workChannel_->count() == 0) {
        return;
    }
    // A number that is none of the group's channels shows as itself; the
    // document settles such numbers when it arrives, never while shown.
    const int stored = ctx_.doc.RadioData.Opt.WorkChannel(band(), group());
    ShowListPosition(workChannel_, ListPositionOf(workChannel_, stored),
                     StoredListEntry(ChannelNumberText(stored), ctx_.lang()));
}

void ChannelGroupSelector::onBandPicked() {
    const int b = band();
    // activated also fires when the shown band is picked again, and this check makes that a no-op.
    if (b == shownBand_) {
        return;
    }
    Document& doc = ctx_.doc;
    // This is written straight to the document, not through ApplyEdit. The band range is set and
    // caption listeners are notified before the new band is shown.
    doc.RadioData.CurBand = static_cast<int16_t>(b);
    SetBandRange(doc, b);
    doc.notify([](DocumentListener& l) { l.captionChanged(); });
    showBand();
}

void ChannelGroupSelector::onGroupPicked() {
    if (group() == shownGroup_) {
        return;
    }
    // Stores the pick as the current group of the band shown.
    ctx_.doc.RadioData.CurGroup[static_cast<std::size_t>(band())] = static_cast<int16_t>(group());
    showGroup();
}

void ChannelGroupSelector::onGroupSwitchPicked() {
    const int picked = ListValue(groupSwitch_);
    // A negative list value means no value was picked.
    if (!isNormalGroup() || picked < 0 || !TakeUserPick(groupSwitch_)) {
        return;
    }
    const int b = band();
    const int g = group();
    if (picked == ctx_.doc.RadioData.Opt.GroupValid(b, g)) {
        return;
    }
    const bool on = picked == kOn;
    // The lambda captures by value.
    if (ApplyEdit(ctx_, [=](Document& doc) { return SetGroupInUse(doc, b, g, on); }).refused()) {
        // At least one group of a band stays in use: what is stored shows again.
        showGroupSwitch();
    }
}

void ChannelGroupSelector::onWorkChannelPicked() {
    const int picked = ListValue(workChannel_);
    if (!isNormalGroup() || picked < 0 || !TakeUserPick(workChannel_)) {
        return;
    }
    const int b = band();
    const int g = group();
    if (picked == ctx_.doc.RadioData.Opt.WorkChannel(b, g)) {
        return;
    }
    const std::string chosen = ChannelNumberText(picked);
    // The pick is stored as the text of its channel number.
    if (ApplyEdit(ctx_, [&](Document& doc) {
            return SetWorkChannel(doc, b, g, chosen);
        }).refused()) {
        showStoredWorkChannel();
    }
}

}  // namespace halvoric
