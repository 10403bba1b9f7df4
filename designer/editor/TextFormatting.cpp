// The text toolbar tbFont: font name and size, the four styles, colour, alignments and the angle. While a
// text is edited they change the editor's selection; otherwise they rewrite the whole markup of the current
// text object, taking the undo snapshot.

#include "document/session/TextDefaults.h"
#include "editor/CodeKeeping.h"
#include "editor/MarkupFormat.h"
#include "editor/PropertyBand.h"
#include "editor/RtfInput.h"
#include "editor/TextInput.h"
#include "editor/frmColorPicker.h"
#include "editor/frmDesign.h"
#include "editor/frmPropText.h"
#include "render/Markup.h"
#include "render/RichTextMarkup.h"

#include <QAction>
#include <QComboBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QToolBar>
#include <cmath>

namespace drenvik {

namespace {

// The style buttons with their flags and their markup parts.
struct StyleButton {
    const char* key;
    // One bit of the flags that applyTextFormat passes on: 1 is the font name, 2 the size, 4 to 32
    // the styles, 64 the colour and 128 the horizontal alignment. The stored default font style
    // uses different bits, 2 to 16 for the same four styles.
    int flag;
    FontPart part;
};
const StyleButton StyleButtons[] = {
    {"keyBold", 4, FontPart::Bold},
    {"keyItalic", 8, FontPart::Italic},
    {"keyUnderLine", 16, FontPart::Underline},
    {"keyStrikeThru", 32, FontPart::StrikeOut},
};
// The order is data: the index of a button is the value stored in Tag3 and used to find the button
// again.
const char* const VerticalButtons[] = {"keyVertTop", "keyVertCenter", "keyVertBottom", "keyVertBoth"};

QString key(const char* name) {
    return QString::fromLatin1(name);
}

// Pressed when every run has the style, released when none has it, mixed otherwise.
Qt::CheckState styleState(const QList<TextRun>& runs, bool TextRun::*style) {
    // An empty list would count as released, so wlShowSelectionFormat puts at least one run in the
    // list before asking.
    const auto on =
        std::count_if(runs.cbegin(), runs.cend(), [style](const TextRun& run) { return run.*style; });
    if (on == 0) return Qt::Unchecked;
    return on == runs.size() ? Qt::Checked : Qt::PartiallyChecked;
}

// Gives the digit that markup carries as its first character: 0 left, 1 right, 2 centre. Anything
// that is neither right nor centred, justified text included, counts as left.
QChar alignmentDigit(Qt::Alignment alignment) {
    if (alignment & Qt::AlignRight) return u'1';
    if (alignment & Qt::AlignHCenter) return u'2';
    return u'0';
}

} // namespace

void frmDesign::connectTextToolbar() {
    for (const StyleButton& button : StyleButtons)
        connect(band_->fontButton(key(button.key)), &QAction::triggered, this,
                [this, flag = button.flag] { applyTextFormat(flag); });
    for (const char* name : {"keyLeft", "keyCenter", "keyRight"})
        connect(band_->fontButton(key(name)), &QAction::triggered, this, [this] { applyTextFormat(128); });
    for (int position = 0; position < 4; ++position)
        connect(band_->fontButton(key(VerticalButtons[position])), &QAction::triggered, this,
                [this, position] { setVerticalAlignment(position); });
    connect(band_->fontButton(QStringLiteral("keyColor")), &QAction::triggered, this,
            &frmDesign::keyColor_Click);
    connect(band_->fontButton(QStringLiteral("keyRotate")), &QAction::triggered, this,
            &frmDesign::keyRotate_Click);
    // activated is emitted for a choice by the user and not for a change made by code, so filling
    // the box does not format the text.
    connect(band_->cboFontName(), &QComboBox::activated, this, [this] { applyTextFormat(1); });
    connect(band_->cboFontSize(), &QComboBox::activated, this, &frmDesign::cboFontSize_Choose);
    connect(band_->cboFontSize()->lineEdit(), &QLineEdit::returnPressed, this,
            &frmDesign::cboFontSize_Choose);
}

// False for a multiple selection and for an index outside the list, so callers may index Objects
// with wlCurObj once this is true.
bool frmDesign::currentIsText() const {
    const int current = editor_.wlCurObj();
    return !editor_.MultiSelect() && current >= 0 && current < state_.doc.Objects.size() &&
           state_.doc.Objects[current].Type == otText;
}

void frmDesign::applyTextFormat(int flags) {
    // Set while wlShowSelectionFormat fills the toolbar; without this check, showing a format
    // could write it back to the text.
    if (BandUpdating) return;
    if (text_->active())
        wlFormatSelection(flags);
    else
        wlConvText(flags);
}

// Reads the whole toolbar, including values that are not being changed; the flags passed along
// with the run decide which of them are applied.
TextRun frmDesign::toolbarFont() const {
    TextRun font;
    font.fontName = band_->cboFontName()->currentText();
    font.size = band_->cboFontSize()->currentText().toFloat();
    font.bold = band_->fontButton(QStringLiteral("keyBold"))->isChecked();
    font.italic = band_->fontButton(QStringLiteral("keyItalic"))->isChecked();
    font.underline = band_->fontButton(QStringLiteral("keyUnderLine"))->isChecked();
    font.strikeOut = band_->fontButton(QStringLiteral("keyStrikeThru"))->isChecked();
    font.color = textColor_;
    return font;
}

QChar frmDesign::toolbarAlignment() const {
    if (band_->fontButton(QStringLiteral("keyLeft"))->isChecked()) return u'0';
    // With neither left nor centre checked the answer is right, so one of the three is returned in
    // any state of the buttons.
    return band_->fontButton(QStringLiteral("keyCenter"))->isChecked() ? u'2' : u'1';
}

void frmDesign::wlConvText(int toWhat) {
    if (!currentIsText()) return;
    const TextRun font = toolbarFont();
    const QChar alignment = toolbarAlignment();
    // Font and alignment are read before the edit and captured by reference, so the change must
    // run before this method returns.
    editCommand([&] {
        edit_.changeCurrent(
            [&](DesignObject& text) { text.Cont = convertedMarkup(text.Cont, toWhat, font, alignment); });
    });
}

void frmDesign::wlFormatSelection(int flags) {
    formatSelection(flags, toolbarFont(), toolbarAlignment());
}

void frmDesign::formatSelection(int flags, const TextRun& font, QChar alignment) {
    RtfInput* rtf = text_->rtfInput();
    if (!wlSelectionBracesOk(rtf->textCursor().selectedText())) return; // it would split a code
    // Converts the complete font at the view ratio first; the lines below copy just the flagged
    // properties out of it.
    const QTextCharFormat all = rtfCharFormat(font, state_.ViewScale);
    // Starts empty because a merge leaves unset properties alone. With flags 4 only the weight is
    // set, so a selection of mixed fonts and sizes keeps them while turning bold.
    QTextCharFormat format;
    if (flags & 1) format.setFontFamilies(all.fontFamilies().toStringList());
    if (flags & 2) format.setFontPointSize(all.fontPointSize());
    if (flags & 4) format.setFontWeight(all.fontWeight());
    if (flags & 8) format.setFontItalic(all.fontItalic());
    if (flags & 16) format.setFontUnderline(all.fontUnderline());
    if (flags & 32) format.setFontStrikeOut(all.fontStrikeOut());
    if (flags & 64) format.setForeground(all.foreground());
    // 128 concerns the paragraph, not the characters, so an alignment alone skips the merge.
    // Without a selection the merge sets the format for the text typed next.
    if (flags & ~128) rtf->mergeCurrentCharFormat(format);
    if (flags & 128)
        rtf->setAlignment(alignment == u'2'   ? Qt::AlignHCenter
                          : alignment == u'1' ? Qt::AlignRight
                                              : Qt::AlignLeft);
    // The toolbar's boxes may hold the focus after a choice; typing goes on in the text.
    rtf->setFocus();
}

void frmDesign::setVerticalAlignment(int position) {
    if (BandUpdating || !currentIsText()) return;
    editCommand([this, position] {
        // Vertical alignment belongs to the object and not to its markup, so this one path serves
        // both an open editor and a merely selected text.
        edit_.changeCurrent([position](DesignObject& text) { text.Tag3 = float(position); });
    });
}

void frmDesign::keyColor_Click() {
    // The palette drops down under the button starting from black, so closing it without a choice applies
    // black.
    const QWidget* button = band_->tbFont()->widgetForAction(band_->fontButton(QStringLiteral("keyColor")));
    // The palette takes the focus; with the flag left true, that loss would end the editing before
    // the colour reaches the selection.
    text_->EndOnFocusLoss = false;
    textColor_ = GetColor(0, button->mapToGlobal(QPoint(0, button->height())), this);
    text_->EndOnFocusLoss = true;
    applyTextFormat(64);
}

void frmDesign::cboFontSize_Choose() {
    if (BandUpdating) return;
    QComboBox* size = band_->cboFontSize();
    bool number = false;
    const double points = size->currentText().toDouble(&number);
    // Text that is not a number, zero and negative sizes are replaced by 10 after the message, and
    // the 10 is then applied like a typed size, because toolbarFont reads the box again.
    if (!number || points <= 0) {
        prompter_.message(QStringLiteral("올바른 숫자가 아닙니다.\r\n다시 입력하십시요"),
                          tamion::MsgIcon::Warning, QStringLiteral("글꼴 크기 오류"));
        size->setEditText(QStringLiteral("10"));
        size->setFocus();
    }
    applyTextFormat(2);
}

void frmDesign::keyRotate_Click() {
    if (!currentIsText()) return;
    const QString title = QStringLiteral("문자열 각도");
    text_->EndOnFocusLoss = false;
    bool ok = false;
    const QString answer = QInputDialog::getText(
        this, title,
        QStringLiteral("문자열을 돌릴 각도를 입력하십시요.\r\n단, 중간에 문자가 들어가면 0도로 조정합니다."),
        QLineEdit::Normal, QString(), &ok);
    text_->EndOnFocusLoss = true;
    if (!ok) return; // cancelled: the angle stays
    // Takes the number at the start of the answer and ignores what follows; an answer that does
    // not begin with one gives 0.
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([-+]?[0-9]+(\\.[0-9]*)?)"));
    const auto match = leadingNumber.match(answer);
    // Rounds to whole degrees, so "45.6" gives 46 and "abc" gives 0.
    const int angle = match.hasMatch() ? int(std::lround(match.captured(1).toDouble())) : 0;
    if (angle < 0 || angle > 360) {
        prompter_.message(QStringLiteral("각도를 0에서 360사이의 정수로 입력하십시요."),
                          tamion::MsgIcon::Warning, title);
        return;
    }
    editCommand([this, angle] {
        // 360 is accepted as input but stored as 0, which keeps the angle from this command within
        // 0 to 359.
        edit_.changeCurrent([angle](DesignObject& text) { text.Tag = qint16(angle % 360); });
    });
    if (text_->active()) text_->rtfInput()->setFocus();
}

void frmDesign::wlShowSelectionFormat() {
    if (!currentIsText() && !text_->active()) return;
    // The earlier value is kept and put back at the end, so a call made while the band is already
    // updating does not clear the flag too soon.
    const bool updating = std::exchange(BandUpdating, true);
    QList<TextRun> runs;
    QChar alignment = u'0';
    if (text_->active()) {
        const QTextCursor caret = text_->rtfInput()->textCursor();
        const QTextDocument& document = *caret.document();
        const auto attributes = [&](const QTextCharFormat& format) {
            return rtfAttributes(format, document, state_.ViewScale);
        };
        if (caret.hasSelection()) {
            // Walks the blocks the selection touches and collects the format of each fragment
            // overlapping it.
            for (QTextBlock block = document.findBlock(caret.selectionStart());
                 block.isValid() && block.position() < caret.selectionEnd(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    // Both comparisons are strict, so a fragment that merely touches the selection
                    // is left out: for a selection from 5 to 8, a fragment from 3 to 7 counts, one
                    // from 3 to 5 does not.
                    if (fragment.position() + fragment.length() > caret.selectionStart() &&
                        fragment.position() < caret.selectionEnd())
                        runs << attributes(fragment.charFormat());
                }
        }
        // Covers a bare caret and a selection without fragments, such as empty paragraphs; the
        // code below needs a first run.
        if (runs.isEmpty()) runs << attributes(caret.charFormat());
        alignment = alignmentDigit(caret.blockFormat().alignment());
    } else {
        const DesignObject& text = state_.doc.Objects[editor_.wlCurObj()];
        // No editor is open here, and the check at the top has then made sure that the current
        // object is a text.
        runs = wlParseMarkup(text.Cont, true, {});
        if (runs.isEmpty()) runs << text_->defaultFont();
        // The first character of the markup is the alignment digit; empty content keeps the left
        // alignment set above.
        if (!text.Cont.isEmpty()) alignment = text.Cont.at(0);
    }
    // Name and size come from the first run even when the runs differ; only the four styles can be
    // shown as mixed. The size is rounded, so 11.6 is shown as 12.
    band_->showFont(runs.first().fontName, float(std::round(runs.first().size)));
    band_->showStyleState(QStringLiteral("keyBold"), styleState(runs, &TextRun::bold));
    band_->showStyleState(QStringLiteral("keyItalic"), styleState(runs, &TextRun::italic));
    band_->showStyleState(QStringLiteral("keyUnderLine"), styleState(runs, &TextRun::underline));
    band_->showStyleState(QStringLiteral("keyStrikeThru"), styleState(runs, &TextRun::strikeOut));
    const char* horizontal = alignment == u'2' ? "keyCenter" : alignment == u'1' ? "keyRight" : "keyLeft";
    band_->fontButton(key(horizontal))->setChecked(true);
    const int current = editor_.wlCurObj();
    if (current >= 0 && current < state_.doc.Objects.size()) {
        // Keeps the index inside the four-entry table whatever Tag3 holds: 7 selects the last
        // button, -1 the first.
        const int vertical = std::clamp(int(state_.doc.Objects[current].Tag3), 0, 3);
        band_->fontButton(key(VerticalButtons[vertical]))->setChecked(true);
    }
    BandUpdating = updating;
}

// The caller must have checked that the current object is a text, as the index is used unchecked.
// During editing, font and alignment come from the caret, since the object's markup is not updated
// until editing ends; angle, wrap and vertical alignment always come from the object.
TextProperties frmDesign::currentTextProperties() const {
    const DesignObject& text = state_.doc.Objects[editor_.wlCurObj()];
    TextProperties properties;
    if (editingText()) {
        const QTextCursor caret = text_->rtfInput()->textCursor();
        properties.font = rtfAttributes(caret.charFormat(), *caret.document(), state_.ViewScale);
        properties.alignment = alignmentDigit(caret.blockFormat().alignment());
    } else {
        const QList<TextRun> runs = wlParseMarkup(text.Cont, true, {});
        properties.font = runs.isEmpty() ? text_->defaultFont() : runs.first();
        if (!text.Cont.isEmpty()) properties.alignment = text.Cont.at(0);
    }
    properties.angle = text.Tag;
    properties.wrap = text.Tag2 != 0;
    properties.verticalAlignment = int(text.Tag3);
    return properties;
}

void frmDesign::openTextProperties(int tab) {
    if (!currentIsText()) return;
    TextProperties properties = currentTextProperties();
    QStringList fontNames, sizes;
    for (int i = 0; i < band_->cboFontName()->count(); ++i)
        if (!band_->cboFontName()->itemText(i).isEmpty()) fontNames << band_->cboFontName()->itemText(i);
    for (int i = 0; i < band_->cboFontSize()->count(); ++i)
        sizes << band_->cboFontSize()->itemText(i);
    // Keeps the editor open while the dialog has the focus, so that its result can still be
    // applied to the selection.
    text_->EndOnFocusLoss = false;
    const QString taken = wlFontStyleMod(tab, properties, fontNames, sizes, prompter_, this);
    text_->EndOnFocusLoss = true;
    // The answer holds one digit per group of settings, and "000" means nothing was taken. The
    // first digit stands for alignment and wrap, the third for the font.
    if (taken == u"000") return;
    const bool alignment = taken[0] == u'1', font = taken[2] == u'1';
    const bool editing = editingText();
    if (editing) {
        // 127 is the sum of the flags 1 to 64, all character properties at once; with 128 added
        // the paragraph alignment changes too.
        formatSelection((alignment ? 128 : 0) | (font ? 127 : 0), properties.font, properties.alignment);
        text_->rtfInput()->setLineWrapMode(properties.wrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    }
    // The toolbar has no widget from which toolbarFont could read the colour, so it is remembered
    // here for the next format command.
    if (font) textColor_ = properties.font.color;
    editCommand([&] {
        edit_.changeCurrent([&](DesignObject& text) {
            // Angle and vertical alignment are written whichever digits were set; they started
            // from the object's own values.
            text.Tag = properties.angle;
            text.Tag3 = float(properties.verticalAlignment);
            // Any nonzero value is read as wrapping; -1 is the one written here.
            if (alignment) text.Tag2 = properties.wrap ? -1 : 0;
            // While editing, the box holds the newer text and EndRtfInput will replace Cont with
            // it, so converting the old markup would be lost work.
            if (!editing)
                text.Cont = convertedMarkup(text.Cont, (alignment ? 128 : 0) | (font ? 127 : 0),
                                            properties.font, properties.alignment);
        });
    });
}

void frmDesign::mnuDefaultFont_Click() {
    const TextRun defaults = text_->defaultFont();
    QFont initial(defaults.fontName);
    initial.setPointSize(int(defaults.size));
    initial.setBold(defaults.bold);
    initial.setItalic(defaults.italic);
    initial.setUnderline(defaults.underline);
    initial.setStrikeOut(defaults.strikeOut);
    // The dialog lists real faces only: a Korean Windows name is shown as the face drawn in its place.
    initial.setFamily(QFontInfo(initial).family());
    bool ok = false;
    text_->EndOnFocusLoss = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, this, QStringLiteral("기본 글꼴 지정"),
                                              QFontDialog::ScalableFonts);
    text_->EndOnFocusLoss = true;
    if (!ok) return;
    // A Korean Windows name stays when its face was kept.
    if (chosen.family() != initial.family()) state_.wlDefaultFontName = chosen.family();
    state_.wlDefaultFontSize = qint16(std::lround(chosen.pointSizeF()));
    // The same bits that TextInput::defaultFont tests: bold with underline is 2 + 8 = 10. The
    // default colour is not part of this dialog and stays.
    state_.wlDefaultFontStyle = 2 * int(chosen.bold()) + 4 * int(chosen.italic()) +
                                8 * int(chosen.underline()) + 16 * int(chosen.strikeOut());
    wlSaveTextDefaults(state_);
    // Saving does not touch the box; its document gets the new base font here.
    text_->applyBaseFont();
}

} // namespace drenvik
