#pragma once

// The channel window's choice of what its grid shows: the band, the group,
// and for a normal group whether it is in use and its work channel. A pick
// the person makes is stored at once; the window lays out the controls and
// shows the group chosen.

#include <QObject>

class QComboBox;
class QLabel;
class QWidget;

namespace halvoric {

struct Context;

class ChannelGroupSelector : public QObject {
    Q_OBJECT
public:
    ChannelGroupSelector(Context& ctx, QWidget* owner);

    QLabel* bandLabel() const { return bandLabel_; }
    QComboBox* bandList() const { return bandList_; }
    QLabel* groupLabel() const { return groupLabel_; }
    QComboBox* groupList() const { return groupList_; }
    QLabel* groupSwitchLabel() const { return groupSwitchLabel_; }
    QComboBox* groupSwitch() const { return groupSwitch_; }
    QLabel* workChannelLabel() const { return workChannelLabel_; }
    QComboBox* workChannel() const { return workChannel_; }

    // The band shown (0 or 1), the group shown (1..12, or the emergency group).
    int band() const;
    int group() const;
    bool isNormalGroup() const;
    // The group of the edits made here: the one shown, or the emergency group.
    int editGroup() const;

    // Labels and lists in the current language.
    void applyTexts();
    // Shows the document's band and its group.
    void showDocumentBand();
    // The in-use switch and the work channel as the document now holds them.
    void showGroupState();
    void showGroupSwitch();
    // The work channel list: refilled with the group's channels, showing the stored number.
    void showWorkChannels();

signals:
    // Another band is shown; its group follows with groupShown.
    void bandShown();
    // Another group (or band) is shown.
    void groupShown();

private:
    void showBand();
    void showGroup();
    void fillWorkChannels();
    void showStoredWorkChannel();
    void onBandPicked();
    void onGroupPicked();
    void onGroupSwitchPicked();
    void onWorkChannelPicked();

    Context& ctx_;
    int shownBand_ = -1;
    int shownGroup_ = -1;
    QLabel* bandLabel_ = nullptr;
    QComboBox* bandList_ = nullptr;
    QLabel* groupLabel_ = nullptr;
    QComboBox* groupList_ = nullptr;
    QLabel* groupSwitchLabel_ = nullptr;
    QComboBox* groupSwitch_ = nullptr;
    QLabel* workChannelLabel_ = nullptr;
    QComboBox* workChannel_ = nullptr;
};

}  // namespace halvoric
