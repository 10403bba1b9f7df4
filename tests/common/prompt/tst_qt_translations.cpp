/*
 * Installs the Korean translations of Qt's own texts and then reads them back from real widgets.
 * Every test relies on initTestCase, which QtTest runs first; if it fails, the others are not run.
 */
#include "prompt/QtTranslations.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

// Qt's own dialogs, as a user of the program meets them, speak Korean.
class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(tamion::installQtKoreanTranslations(*qApp), "qt6-translations-l10n is not installed");
    }

    void standardButtonsAreKorean() {
        QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("취소"));
        QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QStringLiteral("확인"));
    }

    void fileDialogIsKorean() {
        QFileDialog dialog;
        // A native dialog would have no Qt labels to look at.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        // These object names are Qt's own, from inside its file dialog.
        const auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
        const auto* fileName = dialog.findChild<QLabel*>(QStringLiteral("fileNameLabel"));
        QVERIFY(lookIn && fileName);
        for (const QLabel* label : {lookIn, fileName}) {
            const QString text = label->text();
            // One Hangul letter in the label is enough, so Qt may reword its translation without
            // breaking this.
            QVERIFY2(std::any_of(text.cbegin(), text.cend(),
                                 [](QChar c) { return c.script() == QChar::Script_Hangul; }),
                     qPrintable(text));
        }
    }
};

// Widgets need a full QApplication, so the guiless main will not do.
QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
