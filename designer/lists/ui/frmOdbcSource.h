#pragma once

// The choice of an ODBC data source (frmOdbcSource): the data sources unixODBC knows, user and system, or a
// connection string typed in; and the password question of a server that wants one.

#include "odbc/DataSources.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace drenvik {

class frmOdbcSource : public QDialog {
    Q_OBJECT
public:
    explicit frmOdbcSource(const QList<tamion::odbc::DataSource>& sources, QWidget* parent = nullptr);
    // The attributes of the connection string in the box ("DSN=..." after picking a data source).
    QString connection() const;

    QTreeWidget* sourceList() const { return list_; }
    QLineEdit* connectionBox() const { return box_; }
    QPushButton* okButton() const { return ok_; }

private:
    QTreeWidget* list_;
    QLineEdit* box_;
    QPushButton* ok_;
};

// Shows frmOdbcSource over the data sources unixODBC knows; the chosen connection attributes, empty when
// cancelled.
QString GetOdbcSource(QWidget* parent);

// Asks for the password of `source`; nullopt when cancelled. The text is hidden while typed.
std::optional<QString> GetServerPassword(const QString& source, QWidget* parent);

} // namespace drenvik
