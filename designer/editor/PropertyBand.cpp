/*
 * Builds the toolbar that edits the current object: a caption on the left, one of four child
 * editors beside it, and the position readout at the right end. The constructor creates the whole
 * row once, with the children hidden and the text controls disabled. Later calls choose the child
 * through showChild and push values in through showFont, showStyleState and showBox. No control is
 * connected to a handler here; outside code reaches them through the accessors. Text buttons are
 * found by object name, so the keys in the table tie icon, action and lookup together.
 */
#include "editor/PropertyBand.h"

#include "editor/EditorIcons.h"
#include "editor/ShapeBand.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRectF>
#include <QStyle>

namespace drenvik {

namespace {

// The key serves as icon name, object name and lookup key at once, so changing one also changes
// what fontButton must be asked for. The tip is UTF-8 and becomes the action's text.
struct ButtonKey {
    const char* key;
    const char* tip;
};

// tbFont: four toggles, the colour, two groups of alignments and the angle.
const ButtonKey FontButtons[] = {
    {"keyBold", "굵게"},
    {"keyItalic", "기울게"},
    {"keyUnderLine", "밑줄"},
    {"keyStrikeThru", "삭선"},
    {"keyColor", "글꼴색"},
    {"keyLeft", "왼쪽 정렬"},
    {"keyCenter", "가운데 정렬"},
    {"keyRight", "오른쪽 정렬"},
    {"keyVertTop", "위로 정렬"},
    {"keyVertCenter", "가운데 정렬"},
    {"keyVertBottom", "아래로 정렬"},
    {"keyVertBoth", "벌림"},
    {"keyRotate", "회전"},
};

// Suggestions for the size box, which is editable, so a size outside this list can still be typed
// or shown.
const QStringList FontSizes{
    QStringLiteral("4"),  QStringLiteral("5"),  QStringLiteral("6"),  QStringLiteral("7"),
    QStringLiteral("8"),  QStringLiteral("9"),  QStringLiteral("10"), QStringLiteral("11"),
    QStringLiteral("12"), QStringLiteral("14"), QStringLiteral("16"), QStringLiteral("18"),
    QStringLiteral("20"), QStringLiteral("22"), QStringLiteral("24"), QStringLiteral("26"),
    QStringLiteral("28"), QStringLiteral("30"), QStringLiteral("32"), QStringLiteral("36"),
    QStringLiteral("40"), QStringLiteral("48"), QStringLiteral("56"), QStringLiteral("62"),
    QStringLiteral("72")};

// The explicit hide keeps the frame from appearing together with its parent; it stays hidden until
// showChild picks it. The parent owns the frame.
QFrame* bandFrame(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setFrameStyle(QFrame::NoFrame);
    frame->hide();
    return frame;
}

} // namespace

// The two font boxes are created as children of tbFont_, so tbFont_ must stay declared before them
// in the class: members are initialised in declaration order.
PropertyBand::PropertyBand(QWidget* parent)
    : QToolBar(parent), caption_(new QLabel(this)), lblPosition_(new QLabel(this)),
      tbFont_(new QToolBar(this)), fraShape_(new ShapeBand(this)), fraPicture_(new PictureBand(this)),
      fraPostCode_(bandFrame(QStringLiteral("fraPostCode"), this)), cboFontName_(new QComboBox(tbFont_)),
      cboFontSize_(new QComboBox(tbFont_)) {
    setObjectName(QStringLiteral("PropertyBand"));
    setMovable(false);
    setFloatable(false);

    // One holder widget carries the whole row. Hidden children take no room in its layout, so the
    // visible one sits next to the caption, and the stretch pushes the position to the right.
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(4, 0, 0, 0);
    caption_->setMinimumWidth(56);
    row->addWidget(caption_);
    for (QWidget* child : {static_cast<QWidget*>(tbFont_), static_cast<QWidget*>(fraShape_),
                           static_cast<QWidget*>(fraPicture_), static_cast<QWidget*>(fraPostCode_)})
        row->addWidget(child);
    row->addStretch(1);
    lblPosition_->setObjectName(QStringLiteral("lblPosition"));
    lblPosition_->setTextFormat(Qt::PlainText);
    row->addWidget(lblPosition_);
    addWidget(holder);

    tbFont_->setObjectName(QStringLiteral("tbFont"));
    tbFont_->setIconSize(QSize(16, 16));
    tbFont_->hide();
    cboFontName_->setObjectName(QStringLiteral("cboFontName"));
    cboFontName_->setMinimumContentsLength(12);
    cboFontName_->setEnabled(false);
    cboFontSize_->setObjectName(QStringLiteral("cboFontSize"));
    cboFontSize_->setEditable(true);
    cboFontSize_->addItems(FontSizes);
    cboFontSize_->setEditText(QStringLiteral("10"));
    cboFontSize_->setEnabled(false);
    tbFont_->addWidget(cboFontName_);
    tbFont_->addWidget(cboFontSize_);
    // A QActionGroup is exclusive by default, so one of the three horizontal alignments and one of
    // the four vertical ones can be pressed at a time.
    auto* horizontal = new QActionGroup(this);
    auto* vertical = new QActionGroup(this);
    for (const ButtonKey& button : FontButtons) {
        const QString key = QString::fromLatin1(button.key);
        // These keys open a new group of buttons, so a separator goes in before the button itself.
        if (key == QLatin1String("keyColor") || key == QLatin1String("keyLeft") ||
            key == QLatin1String("keyVertTop") || key == QLatin1String("keyRotate"))
            tbFont_->addSeparator();
        QAction* action = tbFont_->addAction(editorIcon(key), QString::fromUtf8(button.tip));
        action->setObjectName(key);
        action->setEnabled(false);
        const bool toggle = key == QLatin1String("keyBold") || key == QLatin1String("keyItalic") ||
                            key == QLatin1String("keyUnderLine") || key == QLatin1String("keyStrikeThru");
        if (key == QLatin1String("keyLeft") || key == QLatin1String("keyCenter") ||
            key == QLatin1String("keyRight"))
            horizontal->addAction(action);
        else if (key.startsWith(QLatin1String("keyVert")))
            vertical->addAction(action);
        // This must come after the grouping above, because membership of a group is what makes an
        // alignment checkable. keyColor and keyRotate belong to neither case and stay plain push
        // buttons.
        action->setCheckable(toggle || action->actionGroup() != nullptr);
    }

    // A style button of a selection with both states shows greyed and dotted.
    tbFont_->setStyleSheet(QStringLiteral(
        "QToolButton[mixed=\"true\"] { background: palette(midlight); border: 1px dotted palette(dark); }"));

    // The band keeps the height of its tallest child, so the canvas does not jump with the selection.
    holder->setMinimumHeight(tbFont_->sizeHint().height());
    // The text toolbar and the postal frame were hidden when they were set up; with these two
    // hidden as well, the band starts with no child showing.
    fraShape_->hide();
    fraPicture_->hide();
}

QComboBox* PropertyBand::cboLineWidth() const {
    return fraShape_->cboLineWidth();
}

// Returns null for a key that is not in the table. The actions are direct children of tbFont_
// because its addAction created them.
QAction* PropertyBand::fontButton(const QString& key) const {
    return tbFont_->findChild<QAction*>(key, Qt::FindDirectChildrenOnly);
}

// The key must name an existing button, since the action is used without a test. A mixed state is
// shown as unchecked plus the "mixed" property that the style sheet selects on.
void PropertyBand::showStyleState(const QString& key, Qt::CheckState state) {
    QAction* button = fontButton(key);
    button->setChecked(state == Qt::Checked);
    if (QWidget* widget = tbFont_->widgetForAction(button)) {
        widget->setProperty("mixed", state == Qt::PartiallyChecked);
        // A style sheet does not look at a property again when it changes; polishing anew makes
        // the dotted frame appear or go.
        widget->style()->unpolish(widget);
        widget->style()->polish(widget);
    }
}

void PropertyBand::setFontControlsEnabled(bool enabled) {
    cboFontName_->setEnabled(enabled);
    cboFontSize_->setEnabled(enabled);
    // Only the table's buttons have an object name; separators and the actions that wrap the two
    // boxes have none and are passed over.
    for (QAction* button : tbFont_->actions())
        if (!button->objectName().isEmpty()) button->setEnabled(enabled);
}

QString PropertyBand::caption() const {
    return caption_->text();
}

void PropertyBand::showChild(QWidget* child, const QString& caption) {
    // Hiding the others first keeps two children from standing side by side. A null child hides
    // all four and leaves just the caption.
    for (QWidget* each : {static_cast<QWidget*>(tbFont_), static_cast<QWidget*>(fraShape_),
                          static_cast<QWidget*>(fraPicture_), static_cast<QWidget*>(fraPostCode_)})
        if (each != child) each->hide();
    if (child) child->show();
    child_ = child;
    caption_->setText(caption);
}

void PropertyBand::showBox(const QRectF& mm) {
    if (mm.isNull()) {
        lblPosition_->clear();
        return;
    }
    const auto number = [](double value) { return QString::number(value, 'f', 1); };
    lblPosition_->setText(
        QStringLiteral("위치 %1, %2 mm   크기 %3 × %4 mm")
            .arg(number(mm.left()), number(mm.top()), number(mm.width()), number(mm.height())));
}

void PropertyBand::setFontNames(const QStringList& windowsNames, const QStringList& families) {
    cboFontName_->clear();
    cboFontName_->addItems(windowsNames);
    // The separator counts as an item, so inserting it at the current count places it after the
    // names already added.
    cboFontName_->insertSeparator(cboFontName_->count());
    cboFontName_->addItems(families);
}

void PropertyBand::showFont(const QString& name, float size) {
    // The box is not editable, so setCurrentText can select only a name that is in the list. An
    // added name stays until setFontNames clears the box.
    if (cboFontName_->findText(name) < 0) cboFontName_->insertItem(0, name); // a face this system lacks
    cboFontName_->setCurrentText(name);
    cboFontSize_->setEditText(QString::number(size));
}

} // namespace drenvik
