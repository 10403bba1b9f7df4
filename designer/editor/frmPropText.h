#pragma once

// "문자속성": a text's alignment (with line wrap), its angle and its font, on three tabs with previews. Only
// the tabs the user saw are taken.

#include "render/TextRun.h"

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;

namespace tamion {
class Prompter;
}

namespace drenvik {

// What the dialog shows and gives back. Sizes are points at 100 %.
struct TextProperties {
    TextRun font;
    QChar alignment = u'0';    // 0 left, 1 right, 2 centre
    qint16 angle = 0;          // Tag
    bool wrap = true;          // Tag2 != 0
    int verticalAlignment = 0; // Tag3: 0 top, 1 middle, 2 bottom, 3 spread
};

class frmPropText : public QDialog {
    Q_OBJECT
public:
    frmPropText(int fontTab, const TextProperties& properties, const QStringList& fontNames,
                const QStringList& sizes, tamion::Prompter& prompter, QWidget* parent = nullptr);

    // The properties the controls say now.
    TextProperties properties() const;
    // Which tabs were shown: alignment, rotation, font, as "1" or "0" each.
    QString shownTabs() const;

    QTabWidget* tabs() const { return tabs_; }
    QButtonGroup* horizontal() const { return horizontal_; }
    QButtonGroup* vertical() const { return vertical_; }
    QCheckBox* chkWrap() const { return chkWrap_; }
    QButtonGroup* degrees() const { return degrees_; }
    QSpinBox* udDegree() const { return udDegree_; }
    QListWidget* lstFontName() const { return lstFontName_; }
    QListWidget* lstFontStyle() const { return lstFontStyle_; }
    QListWidget* lstFontSize() const { return lstFontSize_; }
    QCheckBox* chkStrikeOut() const { return chkStrikeOut_; }
    QCheckBox* chkUnderline() const { return chkUnderline_; }
    QComboBox* cboColor() const { return cboColor_; }
    QLabel* lblSample() const { return lblSample_; }

private:
    QWidget* alignmentTab();
    QWidget* rotationTab();
    QWidget* fontTab(const QStringList& fontNames, const QStringList& sizes);
    void setProperties(const TextProperties& properties);
    void checkDegree();
    void chooseColor(int index);
    void showSample();

    tamion::Prompter& prompter_;
    QTabWidget* tabs_;
    QButtonGroup* horizontal_ = nullptr;
    QButtonGroup* vertical_ = nullptr;
    QCheckBox* chkWrap_ = nullptr;
    QWidget* alignmentPreview_ = nullptr;
    QButtonGroup* degrees_ = nullptr;
    QSpinBox* udDegree_ = nullptr;
    QWidget* rotationPreview_ = nullptr;
    QLineEdit* txtFontName_ = nullptr;
    QLineEdit* txtFontStyle_ = nullptr;
    QLineEdit* txtFontSize_ = nullptr;
    QListWidget* lstFontName_ = nullptr;
    QListWidget* lstFontStyle_ = nullptr;
    QListWidget* lstFontSize_ = nullptr;
    QCheckBox* chkStrikeOut_ = nullptr;
    QCheckBox* chkUnderline_ = nullptr;
    QComboBox* cboColor_ = nullptr;
    QLabel* lblSample_ = nullptr;
    Rgb color_ = 0;
    QList<bool> shown_{false, false, false};
};

// wlFontStyleMod: runs the dialog on tab `fontTab` (0 alignment, 1 rotation, 2 font); `properties` gets what
// was taken. Returns which tabs were taken, "000" when cancelled.
QString wlFontStyleMod(int fontTab, TextProperties& properties, const QStringList& fontNames,
                       const QStringList& sizes, tamion::Prompter& prompter, QWidget* parent = nullptr);

} // namespace drenvik
