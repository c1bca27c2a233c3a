#pragma once

// The channel information window: bands, groups, group switches, work channel,
// the channel grid with its in-place editor and the detail frame.

#include <QWidget>

#include "core/model.h"

namespace halvoric {

struct Context;

class frmCommChInfo : public QWidget, public DocumentListener {
    Q_OBJECT
public:
    explicit frmCommChInfo(Context& ctx, QWidget* parent = nullptr);
    ~frmCommChInfo() override;

    // Commits an edit in progress in the grid editor to the document; called
    // before a write to the radio and when the window is deactivated.
    void commitPendingEdit();
    // Re-applies the texts of the current language.
    void Change_Language();

    // DocumentListener
    void channelRowChanged(int chn) override;
    void groupRefsChanged(int band, int group) override;
    void rogerRefsChanged() override;

private:
    Context& ctx_;
};

}  // namespace halvoric
