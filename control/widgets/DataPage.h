#pragma once

// The data page: the address box, the fetch button, the data list with its tick boxes, the list commands and
// the status line. DataCommands carries out what its buttons ask.

#include "core/DataLine.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace kestal {

class DataPage : public QWidget {
    Q_OBJECT

public:
    explicit DataPage(QWidget* parent = nullptr);

    QList<DataLine> entries() const;
    void appendEntries(const QList<DataLine>& lines);
    // The list becomes `lines`; the current row stays where it was, within the list.
    void setEntries(const QList<DataLine>& lines);
    // The ticks of `lines`, entry by entry (the same entries as now).
    void setTicks(const QList<DataLine>& lines);
    qsizetype entryCount() const;
    void setStatus(const QString& text);

    QComboBox* cboURL;
    QPushButton* cmdGetData;
    QListWidget* lstData;
    QList<QPushButton*> cmdFilter;
    QPushButton* cmdInet;
    QLabel* lblDataCount;

signals:
    // An entry was added, removed, ticked or unticked.
    void selectionChanged();
};

} // namespace kestal
