#pragma once

// The delimiter window of a text file (frmTextformat) and its public function wlGetSepText.

#include "lists/SourceKinds.h"
#include "prompt/Prompter.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drenvik {

class frmTextformat : public QDialog {
    Q_OBJECT
public:
    explicit frmTextformat(tamion::Prompter& prompter, QWidget* parent = nullptr);
    TextFormat format() const { return format_; } // what was chosen when the window closed

    QRadioButton* tabOption() const { return tab_; }
    QRadioButton* commaOption() const { return comma_; }
    QRadioButton* customOption() const { return custom_; }
    QLineEdit* delimiterBox() const { return delimiter_; }
    QCheckBox* headerBox() const { return header_; }
    QPushButton* okButton() const { return ok_; }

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
    TextFormat format_;
};

// Asks for the delimiter of a text file: tab, comma or the user's own, and whether the first line holds the
// field names.
TextFormat wlGetSepText(tamion::Prompter& prompter, QWidget* parent = nullptr);

} // namespace drenvik
