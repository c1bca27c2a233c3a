#pragma once

// The band and group a CHIRP file goes to or comes from: such a file holds
// one list of channels and names neither.

#include <QDialog>
#include <optional>
#include <utility>

class QComboBox;

namespace halvoric {

class ChirpGroupDialog : public QDialog {
    Q_OBJECT
public:
    // exporting: the group whose channels are written, else the group the
    // file's channels replace.
    ChirpGroupDialog(int lang, bool exporting, int band, int group, QWidget* parent = nullptr);

    int band() const;
    int group() const;  // 1..12

    // Shows the dialog preselected to band and group; nothing when cancelled.
    static std::optional<std::pair<int, int>> choose(QWidget* parent, int lang, bool exporting,
                                                     int band, int group);

private:
    QComboBox* bandChoice_ = nullptr;
    QComboBox* groupChoice_ = nullptr;
};

}  // namespace halvoric
