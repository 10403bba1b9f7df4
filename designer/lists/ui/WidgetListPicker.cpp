/*
 * Opens a modal window for each question and hands back its answer, looking up the parent afresh
 * at every call. The two list pickers report a cancel as an empty string, while the other
 * questions return nullopt, so that an empty answer stays distinct from no answer.
 */
#include "lists/ui/WidgetListPicker.h"

#include "lists/ui/frmCreateData.h"
#include "lists/ui/frmFilter.h"
#include "lists/ui/frmMSelList.h"
#include "lists/ui/frmSelList.h"

#include <QApplication>
#include <QFontDialog>
#include <QInputDialog>

namespace drenvik {

namespace {

// A dialog belongs over the window the user is working in, which may not be the stored parent.
// activeWindow is null when no window of the application has the focus, hence the fallback.
QWidget* activeParent(QWidget* fallback) {
    QWidget* active = QApplication::activeWindow();
    return active ? active : fallback;
}

} // namespace

QString WidgetListPicker::selectOne(const QStringList& entries, const QString& caption) {
    return SelectList(entries, true, caption, false, activeParent(parent_));
}

QString WidgetListPicker::selectSeveral(const QStringList& entries, const QString& caption) {
    return MSelList(entries, caption, activeParent(parent_));
}

std::optional<QString> WidgetListPicker::inputText(const QString& prompt, const QString& title,
                                                   const QString& preset) {
    bool ok = false;
    const QString text =
        QInputDialog::getText(activeParent(parent_), title, prompt, QLineEdit::Normal, preset, &ok);
    // Accepting an empty box returns an empty string, not nullopt.
    if (!ok) return std::nullopt;
    return text;
}

std::optional<QFont> WidgetListPicker::chooseFont(const QFont& current) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, activeParent(parent_));
    // getFont returns a font even on cancel, so only ok tells the two apart.
    if (!ok) return std::nullopt;
    return font;
}

std::optional<QStringList> WidgetListPicker::askNewFields(const QString& path) {
    frmCreateData window(path, prompter_, activeParent(parent_));
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    // The window accepts without checking its list, so the result can be an empty list.
    return window.fieldNames();
}

std::optional<QString> WidgetListPicker::chooseFilter(const QString& filter,
                                                      const QList<FilterField>& fields) {
    frmFilter window(filter, fields, prompter_, activeParent(parent_));
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.filter();
}

} // namespace drenvik
