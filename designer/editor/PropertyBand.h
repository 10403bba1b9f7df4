#pragma once

// The second band of the top cool bar: a caption and, by the current object's kind, the text toolbar or the
// shape, picture or postal barcode frame.

#include <QToolBar>

class QComboBox;
class QFrame;
class QLabel;
class QRectF;

namespace drenvik {

class PictureBand;
class ShapeBand;

class PropertyBand : public QToolBar {
    Q_OBJECT
public:
    explicit PropertyBand(QWidget* parent = nullptr);

    QToolBar* tbFont() const { return tbFont_; }
    ShapeBand* fraShape() const { return fraShape_; }
    PictureBand* fraPicture() const { return fraPicture_; }
    QFrame* fraPostCode() const { return fraPostCode_; }
    QComboBox* cboFontName() const { return cboFontName_; }
    QComboBox* cboFontSize() const { return cboFontSize_; }
    QComboBox* cboLineWidth() const;
    // A button of tbFont by its key (keyBold ...).
    QAction* fontButton(const QString& key) const;
    // A style button's state: pressed, released, or mixed (a selection with both).
    void showStyleState(const QString& key, Qt::CheckState state);
    // The text toolbar's boxes and buttons can be used (a text object is current).
    void setFontControlsEnabled(bool enabled);

    QString caption() const;
    QWidget* child() const { return child_; }

    // Shows `child` (or nothing) under `caption`; the other children are hidden.
    void showChild(QWidget* child, const QString& caption);

    // Fills the font box: the Windows Korean names that designs use first, then the installed families.
    void setFontNames(const QStringList& windowsNames, const QStringList& families);

    // The current object's position and size in millimetres, as a gesture changes them; an empty box shows
    // nothing.
    void showBox(const QRectF& millimetres);
    QLabel* lblPosition() const { return lblPosition_; }

    // Shows a text's font as the design names it (바탕체, not the face drawn in its place) and its size.
    void showFont(const QString& name, float size);

private:
    QLabel* caption_;
    QLabel* lblPosition_;
    QToolBar* tbFont_;
    ShapeBand* fraShape_;
    PictureBand* fraPicture_;
    QFrame* fraPostCode_;
    QComboBox* cboFontName_;
    QComboBox* cboFontSize_;
    QWidget* child_ = nullptr;
};

} // namespace drenvik
