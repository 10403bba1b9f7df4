#pragma once

// The simple label editor: the current stock's label as a working surface on which the six data fields,
// texts and pictures are placed, moved and sized with the mouse, with font, size, style and colour of texts.
// "확인" hands the layout back, "취소" drops the edits, "저장" also writes the layout into the template file.

#include "core/Template.h"

#include <QWidget>
#include <map>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace tamion {
class Prompter;
}

namespace kestal {

class LabelElement;

class LabelEditor : public QWidget {
    Q_OBJECT

public:
    explicit LabelEditor(tamion::Prompter& prompter, QWidget* parent = nullptr);

    // Loads the working surface from a stock and its items.
    void load(const TemplateStock& stock, const QList<TemplateItem>& items);
    // The surface as an item list: texts and fields in element order, then pictures.
    QList<TemplateItem> store() const;

    int selection() const { return selected_; }
    LabelElement* element(int number) const;
    QList<LabelElement*> elements() const;
    QWidget* surface() const { return surface_; }
    double twipsPerPixel() const { return twipsPerPixel_; }

    QLabel* Label3;
    QListWidget* lstprLbl;
    QToolButton* cmdPlaceField; // Command2(0)
    QToolButton* cmdNewText;    // Command1(0)
    QToolButton* cmdNewPicture; // Command1(1)
    QPushButton* cmdDelete;     // Command2(1)
    QPushButton* cmdClear;      // Command2(2)
    QLineEdit* Text2;
    QComboBox* cboFont;          // Combo2(0)
    QComboBox* cboFontSize;      // Combo2(1)
    QList<QToolButton*> lblFont; // bold, italic, underline, strikethrough
    QToolButton* lblFontColor;
    QToolButton* lblColor;
    QPushButton* cmdOk;     // cmdLabelEdit(0)
    QPushButton* cmdCancel; // cmdLabelEdit(1)
    QPushButton* cmdSave;

signals:
    void accepted(const QList<TemplateItem>& items);
    void cancelled();
    void saveRequested(const QList<TemplateItem>& items);

private:
    void clearSurface();
    void refillFieldList(const QList<int>& placed);
    LabelElement* addElement(int number, const TemplateItem& item);
    void select(LabelElement* element);
    void showSelectionFont();
    void refreshCommands();
    LabelElement* selectedTextOrField() const;
    // Applies `change` to the selected text or field element.
    void changeSelected(const std::function<void(TemplateItem&)>& change);
    void placeField();
    void newText();
    void newPicture();
    void deleteSelected();
    bool choosePicture(LabelElement* element);
    void openPalette();
    void setSwatch(quint32 colour);

    tamion::Prompter& prompter_;
    double twipsPerPixel_;
    QScrollArea* area_;
    QWidget* surface_;
    std::map<int, LabelElement*> elements_;
    int selected_ = 0;
    int textCounter_ = 0;
    int pictureCounter_ = 0;
    quint32 swatch_ = 0;
};

} // namespace kestal
