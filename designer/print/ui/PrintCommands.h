#pragma once

// The design window's print commands: the print dialog and the quick preview, both modal.

#include "print/PrintJob.h"
#include "prompt/Prompter.h"

class QWidget;

namespace drenvik {

class AppState;
class ListLink;

// "인쇄(&P)...": the print dialog.
void showPrintDialog(AppState& state, ListLink* list, tamion::Prompter& prompter, PrintJob& job,
                     QWidget* parent);

// "미리보기(&V)...": the preview with the quick defaults; its print button goes on to the print dialog.
void showQuickPreview(AppState& state, ListLink* list, tamion::Prompter& prompter, PrintJob& job,
                      QWidget* parent);

} // namespace drenvik
