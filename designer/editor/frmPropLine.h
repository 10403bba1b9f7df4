#pragma once

// "속성": a rectangle's, rounded rectangle's, oval's or line's style, line width, line and fill colours and,
// for a rounded rectangle, the corner percent.

#include "document/Model.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tamion {
class Prompter;
}

namespace drenvik {

class ColorSwatch;

// What the dialog edits: Tag, Tag2, Tag3, ColorF, ColorB and Cont of a shape.
struct ShapeProperties {
    qint16 style = 0;
    float lineWidth = 1;
    float lineStyle = 0;
    Rgb lineColor = 0;
    Rgb fillColor = 0xFFFFFF;
    QString roundRadius; // the corner percent of a rounded rectangle
    friend bool operator==(const ShapeProperties&, const ShapeProperties&) = default;
};

ShapeProperties shapeProperties(const DesignObject& object);
void applyShapeProperties(DesignObject& object, const ShapeProperties& properties);

class frmPropLine : public QDialog {
    Q_OBJECT
public:
    frmPropLine(qint16 kind, const ShapeProperties& properties, tamion::Prompter& prompter,
                QWidget* parent = nullptr);

    ShapeProperties properties() const;

    QComboBox* cboStyle() const { return cboStyle_; }
    QComboBox* cboLineWidth() const { return cboLineWidth_; }
    QLineEdit* txtRoundRadius() const { return txtRoundRadius_; }
    ColorSwatch* lblColor(int index) const { return lblColor_[index]; }
    void cmdOk_Click();

private:
    void showFillSwatch();

    tamion::Prompter& prompter_;
    qint16 kind_;
    ShapeProperties initial_;
    QComboBox* cboStyle_;
    QComboBox* cboLineWidth_;
    QComboBox* cboLineStyle_;
    QLineEdit* txtRoundRadius_;
    ColorSwatch* lblColor_[2];
    QLabel* lblFill_;
};

// wlProperty: true when confirmed; the properties then hold the new values.
bool wlProperty(qint16 kind, ShapeProperties& properties, tamion::Prompter& prompter,
                QWidget* parent = nullptr);

} // namespace drenvik
