/*
 * Runs the print dialog and the preview modally on the caller's session and job, and passes from
 * one to the other.
 */
#include "print/ui/PrintCommands.h"

#include "print/ui/frmPreView.h"
#include "print/ui/frmPrint.h"

namespace drenvik {

void showPrintDialog(AppState& state, ListLink* list, tamion::Prompter& prompter, PrintJob& job,
                     QWidget* parent) {
    frmPrint dialog(state, list, prompter, job, parent);
    dialog.exec();
}

void showQuickPreview(AppState& state, ListLink* list, tamion::Prompter& prompter, PrintJob& job,
                      QWidget* parent) {
    bool print = false;
    {
        frmPreView preview(state, list, prompter, job, PreviewOpening::FromDesignWindow, parent);
        preview.exec();
        // The answer is copied out because the block's end destroys the preview before the print
        // dialog opens.
        print = preview.printRequested();
    }
    if (print) showPrintDialog(state, list, prompter, job, parent);
}

} // namespace drenvik
