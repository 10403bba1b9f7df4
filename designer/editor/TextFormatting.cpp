// The text toolbar tbFont: font name and size, the four styles, colour, alignments and the angle. While a
// text is edited they change the editor's selection; otherwise they rewrite the whole markup of the current
// text object, taking the undo snapshot.

#include "editor/CodeKeeping.h"
#include "editor/MarkupFormat.h"
#include "editor/PropertyBand.h"
#include "editor/RtfInput.h"
#include "editor/TextInput.h"
#include "editor/frmDesign.h"
#include "render/Markup.h"
#include "render/RgbColor.h"
#include "render/RichTextMarkup.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <cmath>

namespace drenvik {

namespace {

// The style buttons with their flags and their markup parts.
struct StyleButton {
    const char* key;
    int flag;
    FontPart part;
};
const StyleButton StyleButtons[] = {
    {"keyBold", 4, FontPart::Bold},
    {"keyItalic", 8, FontPart::Italic},
    {"keyUnderLine", 16, FontPart::Underline},
    {"keyStrikeThru", 32, FontPart::StrikeOut},
};
const char* const VerticalButtons[] = {"keyVertTop", "keyVertCenter", "keyVertBottom", "keyVertBoth"};

QString key(const char* name) {
    return QString::fromLatin1(name);
}

// Pressed when every run has the style, released when none has it, mixed otherwise.
Qt::CheckState styleState(const QList<TextRun>& runs, bool TextRun::*style) {
    const auto on =
        std::count_if(runs.cbegin(), runs.cend(), [style](const TextRun& run) { return run.*style; });
    if (on == 0) return Qt::Unchecked;
    return on == runs.size() ? Qt::Checked : Qt::PartiallyChecked;
}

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
    connect(band_->cboFontName(), &QComboBox::activated, this, [this] { applyTextFormat(1); });
    connect(band_->cboFontSize(), &QComboBox::activated, this, &frmDesign::cboFontSize_Choose);
    connect(band_->cboFontSize()->lineEdit(), &QLineEdit::returnPressed, this,
            &frmDesign::cboFontSize_Choose);
}

bool frmDesign::currentIsText() const {
    const int current = editor_.wlCurObj();
    return !editor_.MultiSelect() && current >= 0 && current < state_.doc.Objects.size() &&
           state_.doc.Objects[current].Type == otText;
}

void frmDesign::applyTextFormat(int flags) {
    if (BandUpdating) return;
    if (text_->active())
        wlFormatSelection(flags);
    else
        wlConvText(flags);
}

void frmDesign::wlConvText(int toWhat) {
    if (!currentIsText()) return;
    editCommand([this, toWhat] {
        edit_.changeCurrent([this, toWhat](DesignObject& text) {
            if (text.Cont.isEmpty()) return;
            if (toWhat & 128) {
                const QChar digit = band_->fontButton(QStringLiteral("keyLeft"))->isChecked()     ? u'0'
                                    : band_->fontButton(QStringLiteral("keyCenter"))->isChecked() ? u'2'
                                                                                                  : u'1';
                text.Cont = setAlignmentDigits(text.Cont, digit);
            }
            if (toWhat & 1)
                text.Cont = wlSetMarkupFormat(text.Cont, FontPart::Name, band_->cboFontName()->currentText());
            if (toWhat & 2)
                text.Cont = wlSetMarkupFormat(text.Cont, FontPart::Size, band_->cboFontSize()->currentText());
            for (const StyleButton& button : StyleButtons)
                if (toWhat & button.flag)
                    text.Cont = wlSetMarkupFormat(
                        text.Cont, button.part, band_->fontButton(key(button.key))->isChecked() ? "1" : "0");
            if (toWhat & 64)
                text.Cont = wlSetMarkupFormat(text.Cont, FontPart::Color, QString::number(textColor_));
        });
    });
}

void frmDesign::wlFormatSelection(int flags) {
    RtfInput* rtf = text_->rtfInput();
    if (!wlSelectionBracesOk(rtf->textCursor().selectedText())) return; // it would split a code
    QTextCharFormat format;
    if (flags & 1) format.setFontFamilies({band_->cboFontName()->currentText()});
    if (flags & 2) format.setFontPointSize(band_->cboFontSize()->currentText().toDouble() * state_.ViewScale);
    if (flags & 4)
        format.setFontWeight(band_->fontButton(QStringLiteral("keyBold"))->isChecked() ? QFont::Bold
                                                                                       : QFont::Normal);
    if (flags & 8) format.setFontItalic(band_->fontButton(QStringLiteral("keyItalic"))->isChecked());
    if (flags & 16) format.setFontUnderline(band_->fontButton(QStringLiteral("keyUnderLine"))->isChecked());
    if (flags & 32) format.setFontStrikeOut(band_->fontButton(QStringLiteral("keyStrikeThru"))->isChecked());
    if (flags & 64) format.setForeground(colorFromRgb(textColor_));
    if (flags & ~128) rtf->mergeCurrentCharFormat(format);
    if (flags & 128) {
        const Qt::Alignment alignment =
            band_->fontButton(QStringLiteral("keyLeft"))->isChecked()     ? Qt::AlignLeft
            : band_->fontButton(QStringLiteral("keyCenter"))->isChecked() ? Qt::AlignHCenter
                                                                          : Qt::AlignRight;
        rtf->setAlignment(alignment);
    }
    rtf->setFocus();
}

void frmDesign::setVerticalAlignment(int position) {
    if (BandUpdating || !currentIsText()) return;
    editCommand([this, position] {
        edit_.changeCurrent([position](DesignObject& text) { text.Tag3 = float(position); });
    });
}

void frmDesign::keyColor_Click() {
    const QColor chosen = QColorDialog::getColor(colorFromRgb(textColor_), this, QStringLiteral("글꼴색"));
    if (!chosen.isValid()) return; // closed without a choice: nothing changes
    textColor_ = rgbFromColor(chosen);
    applyTextFormat(64);
}

void frmDesign::cboFontSize_Choose() {
    if (BandUpdating) return;
    QComboBox* size = band_->cboFontSize();
    bool number = false;
    const double points = size->currentText().toDouble(&number);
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
    static const QRegularExpression leadingNumber(QStringLiteral("^\\s*([-+]?[0-9]+(\\.[0-9]*)?)"));
    const auto match = leadingNumber.match(answer);
    const int angle = match.hasMatch() ? int(std::lround(match.captured(1).toDouble())) : 0;
    if (angle < 0 || angle > 360) {
        prompter_.message(QStringLiteral("각도를 0에서 360사이의 정수로 입력하십시요."),
                          tamion::MsgIcon::Warning, title);
        return;
    }
    editCommand([this, angle] {
        edit_.changeCurrent([angle](DesignObject& text) { text.Tag = qint16(angle % 360); });
    });
    if (text_->active()) text_->rtfInput()->setFocus();
}

void frmDesign::wlShowSelectionFormat() {
    if (!currentIsText() && !text_->active()) return;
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
            for (QTextBlock block = document.findBlock(caret.selectionStart());
                 block.isValid() && block.position() < caret.selectionEnd(); block = block.next())
                for (auto it = block.begin(); !it.atEnd(); ++it) {
                    const QTextFragment fragment = it.fragment();
                    if (fragment.position() + fragment.length() > caret.selectionStart() &&
                        fragment.position() < caret.selectionEnd())
                        runs << attributes(fragment.charFormat());
                }
        }
        if (runs.isEmpty()) runs << attributes(caret.charFormat());
        alignment = alignmentDigit(caret.blockFormat().alignment());
    } else {
        const DesignObject& text = state_.doc.Objects[editor_.wlCurObj()];
        runs = wlParseMarkup(text.Cont, true, {});
        if (runs.isEmpty()) runs << text_->defaultFont();
        if (!text.Cont.isEmpty()) alignment = text.Cont.at(0);
    }
    band_->showFont(runs.first().fontName, float(std::round(runs.first().size)));
    band_->showStyleState(QStringLiteral("keyBold"), styleState(runs, &TextRun::bold));
    band_->showStyleState(QStringLiteral("keyItalic"), styleState(runs, &TextRun::italic));
    band_->showStyleState(QStringLiteral("keyUnderLine"), styleState(runs, &TextRun::underline));
    band_->showStyleState(QStringLiteral("keyStrikeThru"), styleState(runs, &TextRun::strikeOut));
    const char* horizontal = alignment == u'2' ? "keyCenter" : alignment == u'1' ? "keyRight" : "keyLeft";
    band_->fontButton(key(horizontal))->setChecked(true);
    const int current = editor_.wlCurObj();
    if (current >= 0 && current < state_.doc.Objects.size()) {
        const int vertical = std::clamp(int(state_.doc.Objects[current].Tag3), 0, 3);
        band_->fontButton(key(VerticalButtons[vertical]))->setChecked(true);
    }
    BandUpdating = updating;
}

} // namespace drenvik
