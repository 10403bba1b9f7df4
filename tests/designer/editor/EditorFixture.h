#pragma once

// Fixtures for the design window's tests: a private settings store and program folder, a sample design
// written as a real design file, and a design window loaded from it.

#include "document/DesignFile.h"
#include "document/session/AppState.h"
#include "editor/frmDesign.h"
#include "lists/ListChooser.h"
#include "lists/ListLink.h"
#include "print/ui/frmPreView.h"
#include "prompt/ScriptedPrompter.h"
#include "render/Markup.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

namespace drenvik::test {

inline DesignObject makeObject(ObjectKind kind, float left, float top, float width, float height,
                               qint16 tag = 0) {
    DesignObject o;
    o.Type = kind;
    o.Left = left;
    o.Top = top;
    o.Width = width;
    o.Height = height;
    o.Tag = tag;
    return o;
}

// A 90 x 50 mm address label: a frame, a two-line text, a turned text, a filled oval, a line and a postal
// barcode.
inline DesignDocument sampleDesign(float widthMm = 90, float heightMm = 50) {
    DesignDocument design;
    design.stock.Name = QStringLiteral("주소 라벨 90x50");
    design.stock.Width = widthMm;
    design.stock.Height = heightMm;
    design.stock.PageWidth = 210;
    design.stock.PageHeight = 297;
    design.stock.Cols = 2;
    design.stock.Rows = 5;

    DesignObject frame = makeObject(otRectangle, 100, 100, 4900, 2600);
    DesignObject text = makeObject(otText, 300, 250, 3400, 900);
    text.Cont =
        QStringLiteral("0") +
        fontCodeText(TextRun{QString(), QStringLiteral("굴림"), 14, true, false, false, false, 0x800000}) +
        QStringLiteral("홍길동 귀하\n0") +
        fontCodeText(TextRun{QString(), QStringLiteral("바탕"), 10, false, false, false, false, 0}) +
        QStringLiteral("서울특별시 종로구 세종대로 1");
    DesignObject turned = makeObject(otText, 3700, 1300, 1200, 400, 30);
    turned.Cont = QStringLiteral("0") +
                  fontCodeText(TextRun{QString(), QStringLiteral("돋움"), 9, false, false, false, false, 0}) +
                  QStringLiteral("빠른우편");
    DesignObject stamp = makeObject(otOval, 4100, 250, 700, 700, 3);
    stamp.ColorB = 0x4040FF;
    DesignObject rule = makeObject(otLine, 300, 1250, 3300, 0, 2);
    DesignObject postal = makeObject(otPostalBarcode, 300, 2100, 2200, 350);
    postal.Cont = QStringLiteral("110-770");
    design.Objects = {frame, text, turned, stamp, rule, postal};
    return design;
}

// A private program folder and settings store for one test program.
class EditorHome {
public:
    EditorHome() {
        qputenv("XDG_CONFIG_HOME", dir_.filePath(QStringLiteral("config")).toUtf8());
        qputenv("TAMION_HOME", dir_.filePath(QStringLiteral("app")).toUtf8());
        QDir().mkpath(dir_.filePath(QStringLiteral("app/Data")));
    }
    QString path(const QString& name) const { return dir_.filePath(name); }

    // Writes `design` as a real design file and returns its path.
    QString writeDesign(const QString& name, const DesignDocument& design) const {
        const QString file = path(name);
        QFile::remove(file);
        writeDesignFile(file, design);
        return file;
    }

private:
    QTemporaryDir dir_;
};

// A design window on its own state, loaded with `commandLine`, shown at `size` (not maximised).
struct DesignWindowFixture {
    AppState state;
    tamion::ScriptedPrompter prompter;
    std::unique_ptr<frmDesign> window;

    // `chosenStock`, when given, is what the stock window returns (new design, change of stock).
    explicit DesignWindowFixture(const QString& commandLine, QSize size = {1000, 700},
                                 std::optional<LabelStock> chosenStock = std::nullopt) {
        state.AppFolder = qEnvironmentVariable("TAMION_HOME");
        state.DesignPath = state.untitledDesignPath();
        state.DesignTitle = UntitledDesignTitle;
        window = std::make_unique<frmDesign>(state, prompter);
        if (chosenStock)
            window->setStockChoice([this, stock = *chosenStock](int) {
                state.doc.stock = stock;
                return true;
            });
        window->resize(size);
        DesignWindowStart start;
        start.commandLine = commandLine;
        start.maximized = false;
        window->load(start);
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QApplication::processEvents();
    }
};

// The labels on the first page of the design window's quick preview (미리보기), closed again; -1 when no
// preview showed.
inline int previewedLabels(frmDesign& window) {
    int labels = -1;
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<frmPreView*>(QApplication::activeModalWidget())) {
            labels = preview->labelsOnPage();
            preview->reject();
        }
    });
    window.command(QStringLiteral("keyPreView"))->trigger();
    return labels;
}

// Declines every question a list link could ask; the tests open list files, which ask none.
struct NoListChoices : ListChooser {
    QString chooseTable(const QStringList&) override { return {}; }
    std::optional<TextFormat> chooseTextFormat() override { return std::nullopt; }
    QString chooseDataSource() override { return {}; }
    std::optional<QString> askPassword(const QString&) override { return std::nullopt; }
};

// A design window that follows a list link of its own, as the program's window does.
struct LinkedDesignWindowFixture : DesignWindowFixture {
    NoListChoices chooser;
    ListLink list{state.doc.link, prompter, chooser};

    explicit LinkedDesignWindowFixture(const QString& commandLine) : DesignWindowFixture(commandLine) {
        window->followLink(list);
    }
};

} // namespace drenvik::test
