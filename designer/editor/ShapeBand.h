#pragma once

// The property band's frames for shapes and lines (fraShape) and for pictures (fraPicture). Each shows the
// current object and reports the user's changes as edits of that object; the window applies them.

#include "document/Model.h"

#include <QFrame>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tamion {
class Prompter;
}

namespace drenvik {

class ColorSwatch;

// A change of the current object; `snapshot` false for the live corner percent, which takes none.
using ObjectChange = std::function<void(DesignObject&)>;

class ShapeBand : public QFrame {
    Q_OBJECT
public:
    explicit ShapeBand(QWidget* parent = nullptr);
    void setPrompter(tamion::Prompter* prompter) { prompter_ = prompter; }

    // Shows a shape's or line's members; makes no change.
    void showObject(const DesignObject& object);

    QComboBox* cboShapeStyle() const { return cboShapeStyle_; }
    QCheckBox* chkShpFil() const { return chkShpFil_; }
    QComboBox* cboLineWidth() const { return cboLineWidth_; }
    ColorSwatch* lblColor1() const { return lblColor1_; }
    ColorSwatch* lblColor2() const { return lblColor2_; }
    QLineEdit* txtRoundRadius() const { return txtRoundRadius_; }

signals:
    void changed(const drenvik::ObjectChange& change, bool snapshot);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void styleChanged();
    void confirmCornerPercent();

    tamion::Prompter* prompter_ = nullptr;
    qint16 kind_ = 0;
    bool updating_ = false;
    QComboBox* cboShapeStyle_;
    QCheckBox* chkShpFil_;
    QComboBox* cboLineWidth_;
    ColorSwatch* lblColor1_;
    ColorSwatch* lblColor2_;
    QLabel* lblRoundRadius_;
    QLineEdit* txtRoundRadius_;
    QString
        confirmedPercent_; // the box's text as last shown or confirmed: leaving it unchanged confirms nothing
};

class PictureBand : public QFrame {
    Q_OBJECT
public:
    explicit PictureBand(QWidget* parent = nullptr);

    void showObject(const DesignObject& object);

    QComboBox* cboPicAttrib() const { return cboPicAttrib_; }
    QPushButton* cmdTbGetPic() const { return cmdTbGetPic_; }

signals:
    void changed(const drenvik::ObjectChange& change, bool snapshot);
    // "그림 가져오기...": the chooser for the current picture.
    void choosePicture();

private:
    bool updating_ = false;
    QComboBox* cboPicAttrib_;
    QPushButton* cmdTbGetPic_;
};

} // namespace drenvik
