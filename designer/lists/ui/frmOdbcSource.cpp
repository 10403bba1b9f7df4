/*
 * Asks for an ODBC connection string, either by picking a listed data source or by typing one, and
 * separately for a server password. The text box holds the result: picking a source only writes
 * into it, and OK is enabled while its trimmed text is not empty.
 */
#include "lists/ui/frmOdbcSource.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace drenvik {

frmOdbcSource::frmOdbcSource(const QList<tamion::odbc::DataSource>& sources, QWidget* parent)
    : QDialog(parent), list_(new QTreeWidget(this)), box_(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("데이터 원본 선택"));
    list_->setColumnCount(3);
    list_->setHeaderLabels(
        {QStringLiteral("데이터 원본 이름"), QStringLiteral("드라이버"), QStringLiteral("종류")});
    list_->setRootIsDecorated(false);
    list_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Constructing the item with the tree as parent adds it there and gives the tree ownership.
    for (const tamion::odbc::DataSource& source : sources)
        new QTreeWidgetItem(list_, {source.name, source.description,
                                    source.system ? QStringLiteral("시스템") : QStringLiteral("사용자")});

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("확인"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("취소"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("데이터 원본(&D):"), this));
    layout->addWidget(list_);
    auto* boxLabel = new QLabel(QStringLiteral("연결 문자열(&S):"), this);
    boxLabel->setBuddy(box_);
    layout->addWidget(boxLabel);
    layout->addWidget(box_);
    layout->addWidget(buttons);

    const auto updateOk = [this] { ok_->setEnabled(!connection().isEmpty()); };
    // Picking a source named Sales replaces the whole box with "DSN=Sales", including anything
    // typed before. The item is null when the list has no current row, and the box is then left
    // alone.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) box_->setText(QStringLiteral("DSN=") + item->text(0));
    });
    // A double click accepts what the box holds, so text edited after the row was picked is kept.
    // The check repeats the rule of the OK button, which this path bypasses.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (!connection().isEmpty()) accept();
    });
    connect(box_, &QLineEdit::textChanged, this, updateOk);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updateOk();
}

QString frmOdbcSource::connection() const {
    return box_->text().trimmed();
}

// Neither OK nor a double click accepts an empty box, so an empty result means the user cancelled.
QString GetOdbcSource(QWidget* parent) {
    frmOdbcSource window(tamion::odbc::dataSources(), parent);
    return window.exec() == QDialog::Accepted ? window.connection() : QString();
}

// An empty password is a valid answer and comes back as an empty string; only cancelling gives
// nullopt.
std::optional<QString> GetServerPassword(const QString& source, QWidget* parent) {
    bool ok = false;
    const QString password =
        QInputDialog::getText(parent, QStringLiteral("암호 입력"),
                              QStringLiteral("'") + source + QStringLiteral("' 서버의 암호를 입력하십시오."),
                              QLineEdit::Password, {}, &ok);
    if (!ok) return std::nullopt;
    return password;
}

} // namespace drenvik
