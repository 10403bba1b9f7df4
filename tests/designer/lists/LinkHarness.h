#pragma once

// One link as a window holds it: the design's DataLink, the live link, and scripted answers.

#include "ScriptedListChooser.h"
#include "lists/ListLink.h"
#include "lists/ListRecordSource.h"
#include "prompt/ScriptedPrompter.h"

struct LinkHarness {
    drenvik::DataLink link;
    tamion::ScriptedPrompter prompter;
    ScriptedListChooser chooser;
    drenvik::ListLink list{link, prompter, chooser};
};

// The current record's value of `field` as text, "<none>" when it cannot be read.
inline QString currentText(const drenvik::ListLink& list, const QString& field) {
    const auto value = drenvik::ListRecordSource(list).fieldValue(field);
    return value ? value->toString() : QStringLiteral("<none>");
}
