/*
 * Shows one record as a form inside a scroll area, either as plain rows or laid out from a saved
 * design. Both builders begin with clear() and then fill lists that pair a field index with the
 * widget bound to it. Showing values, reading typed text, locking and finding boxes all walk those
 * pairs, so they do nothing until a form is built. showValues() also keeps what it showed, and
 * typedValues() reports just the differences from that copy. Hence the order is build, show, let
 * the user type, then collect.
 */
#include "lists/ui/RecordForm.h"

#include "document/ui/Twips.h"
#include "lists/ui/FormSurface.h"
#include "render/RgbColor.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace drenvik {

namespace {

// The note a bound element shows when its field is gone from the list.
QString missingFieldNote(const QString& field) {
    return QStringLiteral("'%1' 필드가 목록에 없습니다").arg(field);
}

// Works on a copy of the widget's palette and changes one role, so its other colours stay. Labels
// draw their text with WindowText, edit boxes with Text, which is why the caller passes the role.
void setTextColor(QWidget* widget, QPalette::ColorRole role, Rgb color) {
    QPalette palette = widget->palette();
    palette.setColor(role, colorFromRgb(color));
    widget->setPalette(palette);
}

} // namespace

// The panel is made without a parent and setWidget() hands it to the scroll area. It lives as long
// as the form; a new layout empties it rather than replacing it.
RecordForm::RecordForm(QWidget* parent) : QScrollArea(parent), panel_(new FormSurface) {
    setObjectName(QStringLiteral("picInputBg"));
    setWidget(panel_);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
}

// The layout is deleted first because a widget can hold just one, and build() installs a new one.
// Deleting it leaves the row widgets alive, since they are children of the panel. Only direct
// children are listed: their own children die with them, and listing those too would delete them
// twice. The pair lists hold plain pointers to these widgets, so they must be emptied in the same
// call.
void RecordForm::clear() {
    delete panel_->layout();
    qDeleteAll(panel_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    panel_->setBackground({});
    lines_.clear();
    memos_.clear();
    pictures_.clear();
    shown_.clear();
    order_.clear();
}

// Boxes are named by row, not by field: fields {4, 7} make txtField0 and txtField1, bound to 4 and
// 7. A caption list that is too short leaves the remaining labels empty.
void RecordForm::build(const QList<int>& fields, const QStringList& captions) {
    clear();
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    order_ = fields;
    auto* rows = new QFormLayout(panel_);
    // At 96 dots per inch a pixel is 15 twips, so 90 / 15 = 6.
    rows->setVerticalSpacing(6); // 90 twips between rows
    rows->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    for (int i = 0; i < fields.size(); ++i) {
        auto* box = new QLineEdit(panel_);
        box->setObjectName(QStringLiteral("txtField%1").arg(i));
        rows->addRow(new QLabel(captions.value(i), panel_), box);
        lines_.append({fields[i], box});
    }
    verticalScrollBar()->setSingleStep(fontMetrics().height() + 6);
}

// Elements have absolute positions, so the panel keeps its own size and both scroll bars appear
// when needed. Qt stacks later children above earlier ones, so the order of the elements decides
// what covers what.
QStringList RecordForm::buildSaved(const InputForm& form,
                                   const std::function<int(const QString&)>& fieldIndex) {
    clear();
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    panel_->setBackground(form.background);
    QStringList missing;
    QRect used;
    for (qsizetype i = 0; i < form.elements.size(); ++i) {
        const InputElement& element = form.elements[i];
        // An unbound element gets -1 as well, so a missing field is recognised by boundToField()
        // together with a negative index.
        const int field = element.boundToField() ? fieldIndex(element.Cont) : -1;
        if (element.boundToField() && field < 0 && !missing.contains(element.Cont)) missing << element.Cont;
        QWidget* widget = nullptr;
        switch (element.Type) {
        case ieCaption: {
            auto* caption = new QLabel(element.Cont, panel_);
            caption->setObjectName(QStringLiteral("lblInput%1").arg(i));
            setTextColor(caption, QPalette::WindowText, element.FontColor);
            widget = caption;
            break;
        }
        case ieTextField: {
            auto* box = new QLineEdit(panel_);
            box->setObjectName(QStringLiteral("txtInput%1").arg(i));
            setTextColor(box, QPalette::Text, element.FontColor);
            // A box whose field is missing stays out of the pairs: it gets no value and
            // typedValues() never reports it.
            if (field >= 0) lines_.append({field, box});
            widget = box;
            break;
        }
        case ieMemoField: {
            auto* memo = new QPlainTextEdit(panel_);
            memo->setObjectName(QStringLiteral("txtMemo%1").arg(i));
            memo->setTabChangesFocus(true);
            setTextColor(memo, QPalette::Text, element.FontColor);
            if (field >= 0) memos_.append({field, memo});
            widget = memo;
            break;
        }
        case iePictureField: {
            auto* picture = new QLabel(panel_);
            picture->setObjectName(QStringLiteral("picField%1").arg(i));
            picture->setAlignment(Qt::AlignCenter);
            picture->setFrameShape(QFrame::Box);
            picture->setToolTip(QStringLiteral("두 번 누르면 그림을 넣습니다"));
            // QLabel has no double-click signal; eventFilter() turns the event into
            // pictureRequested.
            picture->installEventFilter(this);
            if (field >= 0) pictures_.append({field, picture});
            widget = picture;
            break;
        }
        // Every other element type is drawn as a fixed picture, stretched to its rectangle without
        // keeping proportions.
        default: {
            auto* picture = new QLabel(panel_);
            picture->setObjectName(QStringLiteral("imgInput%1").arg(i));
            picture->setPixmap(picturePixmap(element.Pic.bytes));
            picture->setScaledContents(true);
            widget = picture;
            break;
        }
        }
        // The font has to be set before the minimum height of a text box is measured below.
        if (element.hasFont()) widget->setFont(elementFont(element, font()));
        if (element.boundToField() && field < 0) {
            // The form still opens; the element says what is wrong instead of showing a value.
            widget->setEnabled(false);
            widget->setToolTip(missingFieldNote(element.Cont));
            if (auto* box = qobject_cast<QLineEdit*>(widget))
                box->setPlaceholderText(missingFieldNote(element.Cont));
            if (auto* memo = qobject_cast<QPlainTextEdit*>(widget))
                memo->setPlaceholderText(missingFieldNote(element.Cont));
            if (auto* picture = qobject_cast<QLabel*>(widget)) {
                picture->setText(missingFieldNote(element.Cont));
                picture->setWordWrap(true);
            }
        }
        // A field bound by several elements is listed once, at its first place. Picture fields are
        // left to pictureFields().
        if (field >= 0 && element.Type != iePictureField && !order_.contains(field)) order_ << field;
        // With a stored height of 12 and a minimum of 20 the box becomes 20 high; a stored 40
        // stays 40.
        QRect box = elementRect(element);
        // A one-line box never clips its text, whatever height an older form gave it.
        if (element.Type == ieTextField)
            box.setHeight(std::max(box.height(), widget->minimumSizeHint().height()));
        widget->setGeometry(box);
        widget->show(); // children made on a panel already shown stay hidden otherwise
        used = used.united(widget->geometry());
    }
    // The panel covers the page and any element reaching beyond it. QRect::right() is the last
    // pixel inside, hence the + 1: an element at x 700, 200 wide, has right() 899, so an 800 pixel
    // page gives a panel 900 wide.
    const QSize size(std::max(screenPixels(int(form.PageWidth)), used.right() + 1),
                     std::max(screenPixels(int(form.PageHeight)), used.bottom() + 1));
    panel_->resize(size);
    verticalScrollBar()->setSingleStep(fontMetrics().height() + 6);
    return missing;
}

// A field without a value shows empty, and typedValues() looks it up as empty too, so it does not
// count as typed.
void RecordForm::showValues(const QHash<int, QString>& values) {
    shown_ = values;
    for (const auto& [field, box] : std::as_const(lines_))
        box->setText(values.value(field));
    for (const auto& [field, memo] : std::as_const(memos_))
        memo->setPlainText(values.value(field));
}

// Pictures are fitted inside the frame with their proportions kept: 400 x 400 in a 200 x 100 area
// becomes 100 x 100. A null pixmap skips the scaling and clears the label.
void RecordForm::showPictures(const QHash<int, QByteArray>& pictures) {
    for (const auto& [field, picture] : std::as_const(pictures_)) {
        const QPixmap pixmap = picturePixmap(pictures.value(field));
        picture->setPixmap(pixmap.isNull() ? pixmap
                                           : pixmap.scaled(picture->contentsRect().size(),
                                                           Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
}

QList<int> RecordForm::pictureFields() const {
    QList<int> fields;
    for (const auto& [field, picture] : pictures_)
        if (!fields.contains(field)) fields << field;
    return fields;
}

// Read-only boxes still let text be selected and copied, unlike disabled ones. Picture
// double-clicks are still reported.
void RecordForm::setEditable(bool editable) {
    for (const auto& [field, box] : std::as_const(lines_))
        box->setReadOnly(!editable);
    for (const auto& [field, memo] : std::as_const(memos_))
        memo->setReadOnly(!editable);
}

// Typing the shown text back removes the field from the result, while emptying a box reports an
// empty string. If two boxes share a field showing "A" and one is changed to "B", the result is
// "B"; if both differ, the later one wins, memos after one-line boxes.
QHash<int, QString> RecordForm::typedValues() const {
    QHash<int, QString> typed;
    for (const auto& [field, box] : lines_)
        if (box->text() != shown_.value(field)) typed.insert(field, box->text());
    for (const auto& [field, memo] : memos_)
        if (memo->toPlainText() != shown_.value(field)) typed.insert(field, memo->toPlainText());
    return typed;
}

QLineEdit* RecordForm::box(int field) const {
    for (const auto& [bound, box] : lines_)
        if (bound == field) return box;
    return nullptr;
}

int RecordForm::fieldOf(const QWidget* widget) const {
    for (const auto& [field, box] : lines_)
        if (box == widget) return field;
    return -1;
}

// Compares the first one-line box with the first memo by height on the panel; a tie goes to the
// box. Both are first in element order, not necessarily the topmost of their kind.
void RecordForm::focusFirst() {
    QWidget* first = nullptr;
    if (!lines_.isEmpty()) first = lines_.first().second;
    if (!memos_.isEmpty() && (!first || memos_.first().second->y() < first->y()))
        first = memos_.first().second;
    if (!first) return;
    first->setFocus();
    ensureWidgetVisible(first);
}

// A handled double-click stops here. All else must reach the base class, which uses this same
// filter to follow the panel's size.
bool RecordForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick)
        for (const auto& [field, picture] : std::as_const(pictures_))
            if (picture == watched) {
                emit pictureRequested(field);
                return true;
            }
    return QScrollArea::eventFilter(watched, event);
}

} // namespace drenvik
