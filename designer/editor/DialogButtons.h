#pragma once

// The 확인 / 취소 row of the editor's dialogs.

#include <functional>

class QDialog;
class QDialogButtonBox;
class QString;

namespace drenvik {

// cmdOk, the default button, runs `confirm` (which decides whether the dialog closes), or accepts when none
// is given; cmdCancel rejects, as Esc does. The row belongs to `dialog`; its place in a layout is the
// caller's.
QDialogButtonBox* okCancelButtons(QDialog* dialog, const QString& okCaption, const QString& cancelCaption,
                                  const std::function<void()>& confirm = {});

} // namespace drenvik
