#pragma once

// The start procedure's checks before any window: one instance, the program folder and its system files.

#include "document/session/AppState.h"
#include "document/session/SingleInstance.h"
#include "prompt/Prompter.h"

#include <functional>

namespace drenvik {

enum class StartResult {
    Ready,
    AlreadyRunning,
    HandedOver, // another instance runs and took over the file this start names
    FolderProblem
};

inline const QString AlreadyRunningMessage =
    QStringLiteral("이미 ") + ProgramName + QStringLiteral("이 실행되고 있습니다.");

// Refuses a second instance, settles AppFolder, installs the shipped files it lacks (System, Template ...),
// and runs the folder check. Each refusal is told through `prompter` (after `hideSplash`); the caller then
// ends the program. A second start that names a file (`commandLinePath`) hands it to the running instance,
// which opens it, and ends without a message. On Ready the state is untitled and its settings are read.
StartResult wlStartProgram(AppState& state, tamion::Prompter& prompter, SingleInstance& instance,
                           const std::function<void()>& hideSplash = {}, const QString& commandLinePath = {});

// Opens a web address in the user's browser; failures are ignored.
void wlOpenUrl(const QString& address);

} // namespace drenvik
