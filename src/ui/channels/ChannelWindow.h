#pragma once

// The channel information window: bands, groups, group switches, work channel,
// the channel grid with its in-place editor and the detail frame.

#include <array>
#include <string>

#include <QWidget>

#include "engine/document/model.h"
#include "ui/mainwindow/window_helpers.h"

class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace halvoric {

struct Context;

class ChannelWindow : public QWidget, public DocumentListener, public PendingEditWindow {
    Q_OBJECT
public:
    static constexpr int kGridRows = kSlots;  // channel rows; the header is not a row
    static constexpr int kDetailCount = 6;

    explicit ChannelWindow(Context& ctx, QWidget* parent = nullptr);
    ~ChannelWindow() override;

    // Commits an edit in progress in the grid editor to the document; called
    // before a write to the radio and when the window is deactivated.
    void commitPendingEdit() override;
    bool refreshFromDocument() override;
    // Re-applies the texts of the current language.
    void Change_Language();
    void ReShowChInfoByLanguage() { Change_Language(); }

    // Rebuilds the roger tone selector from the valid sequences.
    void ShowRB();
    // Work (and emergency) channel selectors: refill, then show the stored numbers.
    void InitValidComboList();
    void ShowValidComboText();
    // The hidden work group selector; its selection stores the band's work group.
    void InitComboWorkGroup();
    // Redraws one channel row (1..40) from the document.
    void reShowGrid(int row);
    void SetEditNoVisable();
    void SetGridData();

    // Grid editing.
    void EnterGridEdit();
    void GridNextLine(int row);
    void GridNextCol();
    void SaveShowGridData();
    bool isEditing() const;

    // DocumentListener
    void channelRowChanged(int chn) override;
    void groupRefsChanged(int band, int group) override;
    void rogerRefsChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // After a change a person made: tells the document's listeners (undo).
    // label names the control; row 0 leaves the channel out of the place.
    void reportEdit(const std::string& label, const char* control, int row = 0);
    void buildControls();
    void InitShowGrid();
    void ChangShowByLanguage();
    void layoutGridHeight();

    void Combo2_Click();
    void Combo6_Click();
    void Combo1_Click(int i);
    void Combo3_Click();
    void Combo8_Click(int i);

    void ShowChIfoData(const ChannelRec& rec, int row);
    void ShowChIfoDataOther();
    void fillDetail(const ChannelRec& rec, int chNo);
    // The roger list and the group-valid list show what is stored, as itself
    // when they have no entry for it.
    void showRoger(int16_t roger);
    void showGroupValid();
    void EnablePublicDependents(int v);
    bool Text1_KeyPress(QKeyEvent* event);
    void placeEditor();
    void unload();

    // The band shown (0 or 1), the group shown (1..12, 13 = EMG).
    int band() const;
    int group() const;
    bool isNormalGroup() const;
    // 1-based current grid row, 0 when none.
    int currentRow() const;
    void setCurrentRow(int row);
    void setCell(int row, const std::string& text);
    // The record shown in a row of the current group, or nullptr.
    ChannelRec* findRecord(int row);
    int usedSlots(int b, int g) const;
    void reportError(const char* routine);

    Context& ctx_;
    bool EventsEnabled = false;
    int EditRow = 0;
    int EditCol = 0;
    bool committing_ = false;
    bool open_ = false;

    QLabel* Label3 = nullptr;
    QComboBox* Combo2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* Combo6 = nullptr;
    QComboBox* Combo3 = nullptr;    // work group, hidden
    QGroupBox* Frame1 = nullptr;
    QLabel* Label2_6 = nullptr;
    QComboBox* Combo1_6 = nullptr;
    QLabel* Label2_2 = nullptr;
    QComboBox* Combo1_2 = nullptr;
    QComboBox* Combo1_0 = nullptr;  // emergency channel of the group, hidden
    QTableWidget* MSFlexGrid1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    std::array<QLabel*, kDetailCount> Label5{};
    std::array<QComboBox*, kDetailCount> Combo8{};
    QPushButton* CommandClose = nullptr;
};

}  // namespace halvoric
