#pragma once

// The import window (frm_Import, "가져오기"): the file's fields on the left, the six data fields on the
// right; the user assigns a field to each data field by dragging it onto the row (or with "추가 ▷"), and
// "확인" reads the records.

#include "core/ImportFile.h"

#include <QDialog>
#include <QLabel>

class QListWidget;
class QPushButton;

namespace tamion {
class Prompter;
}

namespace kestal {

class FieldList;
class MappingBox;

class FrmImport : public QDialog {
    Q_OBJECT

public:
    FrmImport(tamion::Prompter& prompter, QWidget* parent = nullptr);

    // Opens the file, lets the user choose a table and map the fields, and reads the records: their number
    // (0 when nothing was read: cancelled, or after the message of a failure). The control's own list files
    // are read at once, without showing the window.
    int MapField(const QString& vFilePath, int vFileType);
    const QList<DataLine>& records() const { return records_; }

    // The assignment shown in the six rows.
    FieldMapping mapping() const { return mapping_; }
    int currentRow() const { return currentRow_; }
    void assign(int row, const QString& field);
    void setCurrentRow(int row);

    QListWidget* lstDstField;
    QList<QPushButton*> cmdMap;
    QList<MappingBox*> lblSrcName;
    QList<MappingBox*> lblSrcCont;
    QPushButton* Command3;
    QPushButton* Command1;
    QLabel* lblAlarm;

private:
    // Opens the file and picks the table; false after telling the user why not.
    bool GetTableName();
    // Reads every record with the current mapping; false after telling the user why not.
    bool GetData();
    void fail(const tamion::db::DbError& error);
    void refreshMapButtons();

    tamion::Prompter& prompter_;
    QString path_;
    ImportKind kind_ = ImportKind::ControlFile;
    std::unique_ptr<ImportFile> file_;
    QString table_;
    FieldMapping mapping_;
    int currentRow_ = -1;
    QList<DataLine> records_;
};

// A row box of the import window: shows a field name, takes a field dropped on it; the white boxes can be
// dragged back onto the field list to clear their row.
class MappingBox : public QLabel {
    Q_OBJECT

public:
    MappingBox(int row, bool draggable, QWidget* parent);

signals:
    void fieldDropped(int row, const QString& field);
    void pressed(int row);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    int row_;
    bool draggable_;
    QPoint pressedAt_;
};

// The MIME types of the drags: a field of the file, or an assigned row.
inline const QString FieldMimeType = QStringLiteral("application/x-kestal-field");
inline const QString RowMimeType = QStringLiteral("application/x-kestal-row");

} // namespace kestal
