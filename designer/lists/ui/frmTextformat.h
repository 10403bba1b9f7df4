#pragma once

// The delimiter window of a text file (frmTextformat) and its public function wlGetSepText.

#include "lists/SourceKinds.h"
#include "prompt/Prompter.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drenvik {

class frmTextformat : public QDialog {
    Q_OBJECT
public:
    // Opens with `initial` chosen (the last choice; tab, without field names, at first).
    explicit frmTextformat(tamion::Prompter& prompter, const TextFormat& initial = {},
                           QWidget* parent = nullptr);
    TextFormat format() const { return format_; } // what was chosen when the window closed
    bool cancelled() const { return cancelled_; } // closed by 취소: nothing was chosen

    QRadioButton* tabOption() const { return tab_; }
    QRadioButton* commaOption() const { return comma_; }
    QRadioButton* customOption() const { return custom_; }
    QLineEdit* delimiterBox() const { return delimiter_; }
    QCheckBox* headerBox() const { return header_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

public slots:
    // Every way of closing (the button, the close box, Escape) records the choice; a delimiter of the user's
    // own with an empty box is refused and the window stays open.
    void reject() override;

private:
    void updateDelimiterBox();

    tamion::Prompter& prompter_;
    QRadioButton* tab_;
    QRadioButton* comma_;
    QRadioButton* custom_;
    QLineEdit* delimiter_;
    QCheckBox* header_;
    QPushButton* ok_;
    QPushButton* cancel_;
    TextFormat format_;
    bool cancelled_ = false;
};

// Asks for the delimiter of a text file: tab, comma or the user's own, and whether the first line holds the
// field names; `initial` is chosen when the window opens. Nothing when the user cancels.
std::optional<TextFormat> wlGetSepText(tamion::Prompter& prompter, const TextFormat& initial,
                                       QWidget* parent = nullptr);

} // namespace drenvik
