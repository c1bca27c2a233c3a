#pragma once

// The optional features window: display switches, MON and weather squelch,
// time-out timer, the public channel, battery voltage and SWR protection.
// Every change goes into RadioData.Opt at once.

#include <QWidget>
#include <array>
#include <map>

#include "engine/document/model.h"
#include "ui/mainwindow/window_helpers.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace halvoric {

struct Context;

class FrmOptFeatures : public QWidget, public DocumentListener, public PendingEditWindow {
    Q_OBJECT
public:
    explicit FrmOptFeatures(Context& ctx, QWidget* parent = nullptr);
    ~FrmOptFeatures() override;

    // Rebuilds the roger list from the valid sequences and shows PubRoger.
    void ShowRB();
    // Writes the value of one control into RadioData.Opt: the Combo1 index,
    // 100 + the Check1 index or 300 + the Check2 index.
    void SaveOptFeat(int id);
    // Runs the leave rule of the text box that has the focus (Text2_Validate).
    void commitPendingEdit() override;
    bool refreshFromDocument() override;

    // DocumentListener
    void rogerRefsChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void FillLists();
    void FillRogerList();
    void ApplyTexts();
    void ShowOptions();
    // A list shows the stored value of its field, as itself when it has no entry.
    void showListValue(int id);
    void alignLabels();

    void Combo1_Click(int index);
    void Check_Click(int id);
    void Text2_GotFocus(int index);
    bool Text2_KeyPress(QKeyEvent* e);
    void Text2_LostFocus(int index);
    void reportError(const char* routine);

    Context& ctx_;
    bool EventsEnabled = false;
    bool open_ = false;

    std::map<int, QLabel*> Label1;
    std::map<int, QComboBox*> Combo1;    // 8, 9, 24, 25 (hidden), 26, 27, 28
    std::array<QCheckBox*, 8> Check2{};  // 4 is hidden
    QCheckBox* Check1_3 = nullptr;
    std::array<QLabel*, 3> Label3{};
    std::array<QLineEdit*, 3> Text2{};
    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QPushButton* CommandClose = nullptr;
    QGridLayout* selectors_ = nullptr;
};

}  // namespace halvoric
