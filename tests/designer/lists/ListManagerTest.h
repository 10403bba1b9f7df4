#pragma once

// The base of the list manager's window tests: a private settings folder, and for each test function fresh
// scripted answers, the design's link and the live link; the window a test opened is discarded after it.

#include "ScriptedListChooser.h"
#include "ScriptedListPicker.h"
#include "lists/ListLink.h"
#include "lists/ui/frmDataInput.h"
#include "prompt/ScriptedPrompter.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class ListManagerTest : public QObject {
    Q_OBJECT

protected:
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<tamion::ScriptedPrompter> prompter_;
    std::unique_ptr<ScriptedListChooser> chooser_;
    std::unique_ptr<ScriptedListPicker> picker_;
    std::unique_ptr<drenvik::DataLink> link_;
    std::unique_ptr<drenvik::ListLink> list_;
    QPointer<drenvik::frmDataInput> window_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
    }
    void init() {
        prompter_ = std::make_unique<tamion::ScriptedPrompter>();
        chooser_ = std::make_unique<ScriptedListChooser>();
        picker_ = std::make_unique<ScriptedListPicker>();
        link_ = std::make_unique<drenvik::DataLink>();
        list_ = std::make_unique<drenvik::ListLink>(*link_, *prompter_, *chooser_);
    }
    void cleanup() {
        if (window_) window_->discard();
        delete window_.data();
        list_.reset();
    }
};
