#pragma once

// The two windows of the channel grid's commands on several channels: a start
// frequency and a step for Fill Frequencies, and the settings, each behind a
// tick box, for Edit Selected.

#include <QDialog>
#include <array>

#include "engine/document/model.h"
#include "engine/rules/channel_bulk.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace halvoric {

struct Context;

class FillFrequenciesDialog : public QDialog {
    Q_OBJECT
public:
    // count: the channels selected; start: the frequency offered first.
    FillFrequenciesDialog(const Context& ctx, int count, const QString& start,
                          QWidget* parent = nullptr);

    double startMHz() const;
    double stepKHz() const;

private:
    QLineEdit* start_ = nullptr;
    QDoubleSpinBox* step_ = nullptr;
    QPushButton* ok_ = nullptr;
};

class EditChannelsDialog : public QDialog {
    Q_OBJECT
public:
    // The lists start at the values of `shown`, the first selected channel.
    EditChannelsDialog(const Context& ctx, int count, const ChannelRec& shown,
                       QWidget* parent = nullptr);

    // The ticked settings.
    ChannelSettings settings() const;

private:
    enum Field { Tsq, Repeater, Public, Busy, HiCut, Roger, FieldCount };
    void enableFields();

    std::array<QCheckBox*, FieldCount> ticks_{};
    std::array<QComboBox*, FieldCount> lists_{};
};

}  // namespace halvoric
