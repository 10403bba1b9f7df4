/*
 * Connects the data page's buttons to the harvester and to functions that work on lists of lines.
 * The list commands follow one path: copy the entries out of the page, change the copy, write it
 * back, then emit listChanged. Harvested records go straight from the harvester to the page
 * through signals. Which buttons can be pressed is worked out in one place from the harvester's
 * state, the entry count, the current row and the ticks, and it is worked out again whenever one
 * of these changes.
 */
#include "widgets/DataCommands.h"

#include "core/ControlFolder.h"
#include "core/DataFile.h"
#include "core/Harvester.h"
#include "core/ListCommands.h"
#include "core/PortalAddress.h"
#include "db/DbError.h"
#include "prompt/Prompter.h"
#include "widgets/DataPage.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace kestal {

namespace {

// These values are positions in the page's cmdFilter list, so their order must match the order in
// which DataPage creates the buttons. The tick commands must also stay together, because loops and
// comparisons run from TickAll to UntickAfter.
enum Filter {
    Duplicates,
    TickAll,
    UntickAll,
    TickBefore,
    UntickBefore,
    TickAfter,
    UntickAfter,
    RemoveTicked,
    Stop
};

} // namespace

DataCommands::DataCommands(DataPage& page, tamion::Prompter& prompter, std::function<QString()> askNewFile,
                           QObject* parent)
    : QObject(parent), page_(page), prompter_(prompter), askNewFile_(std::move(askNewFile)),
      harvester_(new Harvester(this)), menu_(new QMenu(&page)) {
    menu_->setObjectName(QStringLiteral("MnuPopData"));
    sonadan_ = menu_->addAction(QStringLiteral("소나단 웹 데이타"));
    sonadan_->setObjectName(QStringLiteral("mnSonadan"));
    local_ = menu_->addAction(QStringLiteral("파일 가져오기..."));
    local_->setObjectName(QStringLiteral("mnLocal"));

    // The menu opens when the mouse button comes up on the button, under it.
    connect(page_.cmdGetData, &QPushButton::clicked, this,
            [this] { menu_->popup(page_.cmdGetData->mapToGlobal(QPoint(0, page_.cmdGetData->height()))); });
    connect(sonadan_, &QAction::triggered, this, &DataCommands::startHarvest);
    connect(local_, &QAction::triggered, this, &DataCommands::importRequested);

    connect(page_.cmdFilter.at(Duplicates), &QPushButton::clicked, this, &DataCommands::removeDuplicates);
    for (int index = TickAll; index <= UntickAfter; ++index)
        connect(page_.cmdFilter.at(index), &QPushButton::clicked, this,
                [this, index] { tickCommand(index); });
    connect(page_.cmdFilter.at(RemoveTicked), &QPushButton::clicked, this, &DataCommands::removeTicked);
    connect(page_.cmdFilter.at(Stop), &QPushButton::clicked, this, &DataCommands::stopHarvest);
    connect(page_.cmdInet, &QPushButton::clicked, this, &DataCommands::saveList);

    connect(harvester_, &Harvester::recordsRead, &page_, &DataPage::appendEntries);
    connect(harvester_, &Harvester::statusChanged, &page_, &DataPage::setStatus);
    // The buttons are refreshed before listChanged goes out, so its receivers find them already in
    // their idle state.
    connect(harvester_, &Harvester::finished, this, [this] {
        updateCommands();
        emit listChanged();
    });
    connect(&page_, &DataPage::selectionChanged, this, &DataCommands::updateCommands);
    connect(page_.lstData, &QListWidget::currentRowChanged, this, &DataCommands::updateCommands);
    updateCommands();
}

// While a harvest runs, only the stop button among these commands is enabled. That keeps the list
// commands from replacing the list while records are still being appended to it.
void DataCommands::updateCommands() {
    const bool running = harvester_->running();
    const bool hasEntries = page_.entryCount() > 0;
    const bool hasCurrent = page_.lstData->currentRow() >= 0;
    page_.cmdGetData->setEnabled(!running);
    sonadan_->setEnabled(!running);
    local_->setEnabled(!running);
    for (int index = Duplicates; index < RemoveTicked; ++index) {
        // The arrow commands need a current row as their boundary. With three entries and no
        // current row, select all and clear all are enabled and the four arrows are not.
        const bool arrow = index >= TickBefore && index <= UntickAfter;
        page_.cmdFilter.at(index)->setEnabled(!running && hasEntries && (!arrow || hasCurrent));
    }
    page_.cmdFilter.at(RemoveTicked)->setEnabled(!running && tickedCount(page_.entries()) > 0);
    page_.cmdFilter.at(Stop)->setEnabled(running);
    page_.cmdInet->setEnabled(!running && hasEntries);
}

void DataCommands::startHarvest() {
    const QString address = page_.cboURL->currentText();
    const QString portal = portalPageAddress();
    // Starting comes before clearing, so an address refused as NotPortal leaves the present list
    // untouched.
    if (harvester_->start(address, portal) == Harvester::Refusal::NotPortal) {
        prompter_.message(QStringLiteral("먼저 URL을 입력하세요"), tamion::MsgIcon::None);
        return;
    }
    // A new harvest starts a new list; its first records arrive only from the event loop.
    page_.setEntries({});
    // An address enters the drop-down once; the comparison is exact and case-sensitive, so a
    // different spelling gets an entry of its own.
    if (page_.cboURL->findText(address, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0) {
        page_.cboURL->addItem(address);
        page_.cboURL->setEditText(address);
    }
    updateCommands();
}

void DataCommands::stopHarvest() {
    harvester_->stop();
    updateCommands();
    emit listChanged();
}

// Only Ok counts as consent; any other way of closing the question leaves the list alone.
bool DataCommands::confirmRemoval(const QString& question) {
    return prompter_.message(question, tamion::MsgIcon::None, QStringLiteral("데이타 삭제 확인"),
                             tamion::MsgButtons::OkCancel) == tamion::MsgResult::Ok;
}

void DataCommands::removeDuplicates() {
    if (!confirmRemoval(QStringLiteral("중복된 데이타를 목록에서 제거합니다."))) return;
    QList<DataLine> lines = page_.entries();
    // The kestal:: prefix is needed because the member function of the same name hides the free
    // one. The status changes at counts 1, 101, 201 and so on. Events are processed so that it is
    // painted, but user input is held back, so no click can change the list while this copy is
    // being worked on.
    const qsizetype removed = kestal::removeDuplicates(lines, [this](qsizetype count) {
        if (count % 100 != 1) return;
        page_.setStatus(QStringLiteral("%1개 데이타 걸러냄").arg(count));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    page_.setEntries(lines);
    page_.setStatus(removalStatus(removed, lines.size()));
    emit listChanged();
}

void DataCommands::removeTicked() {
    if (!confirmRemoval(QStringLiteral("선택된 데이타를 목록에서 제거합니다."))) return;
    QList<DataLine> lines = page_.entries();
    const qsizetype removed = kestal::removeTicked(lines);
    page_.setEntries(lines);
    page_.setStatus(removalStatus(removed, lines.size()));
    emit listChanged();
}

// The current row is the end of the "before" range and the start of the "after" range: with five
// entries and row 2 current, the bounds are 0 and 2 or 2 and 4. Without a current row the arrow
// commands change nothing.
void DataCommands::tickCommand(int index) {
    QList<DataLine> lines = page_.entries();
    const int current = page_.lstData->currentRow();
    const qsizetype last = lines.size() - 1;
    switch (index) {
    case TickAll:
    case UntickAll:
        setTicks(lines, 0, last, index == TickAll);
        break;
    default:
        if (current < 0) return;
        if (index == TickBefore || index == UntickBefore)
            setTicks(lines, 0, current, index == TickBefore);
        else
            setTicks(lines, current, last, index == TickAfter);
        break;
    }
    page_.setTicks(lines);
    // After select all or clear all the current row moves to the top, but a list without a current
    // row is not given one.
    if ((index == TickAll || index == UntickAll) && current >= 0) page_.lstData->setCurrentRow(0);
    emit listChanged();
}

void DataCommands::saveList() {
    const QString path = askNewFile_();
    if (path.isEmpty()) return;
    const auto error = writeDataFile(path, page_.entries(), controlDataPassword());
    if (error) {
        // An InvalidField error gets a message about the table name; other errors show their own
        // description.
        prompter_.message(error->number == tamion::db::jet::InvalidField
                              ? QStringLiteral("테이블 이름이 지정되어 있지 않거나 잘못되었습니다.")
                              : error->description,
                          tamion::MsgIcon::Error);
        return;
    }
    prompter_.message(QDir::toNativeSeparators(path) + QStringLiteral(" 에 저장했습니다."),
                      tamion::MsgIcon::None);
}

} // namespace kestal
