/*
 * Builds the about dialog from a picture, a text and an OK button, and closes it on a click on any
 * of the three. The button is connected to accept directly, while the two labels go through the
 * event filter. The dialog owns the widgets as their parent and deletes them with itself.
 */
#include "document/ui/frmAbout.h"

#include "document/session/ProgramSettings.h"
#include "document/ui/WindowPicture.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace drenvik {

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("타미온 정보"));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picIcon"));
    picture->setPixmap(windowPicture(QStringLiteral("about"), devicePixelRatio()));

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("lblDescription"));
    text->setWordWrap(true);
    text->setStyleSheet(QStringLiteral("color: #6e6e6e;"));
    text->setText(QStringLiteral("타미온은 주소 목록의 자료로 라벨을 디자인하고 인쇄하는 프로그램입니다. "
                                 "우편번호 찾기와 우편 바코드로 우편물 발송 준비를 돕습니다.\n\n") +
                  contactLine());

    auto* ok = new QPushButton(QStringLiteral("확인(&O)"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Makes Enter press the button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // A QLabel has no clicked signal, so the dialog watches the mouse events of both labels
    // itself.
    picture->installEventFilter(this);
    text->installEventFilter(this);

    auto* body = new QHBoxLayout;
    body->addWidget(picture, 0, Qt::AlignTop);
    body->addWidget(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The text wraps, so without a minimum the layout could squeeze it into a narrow column.
    text->setMinimumWidth(320);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event) {
    // The mouse button is not looked at, so a right click closes the dialog too.
    if (event->type() == QEvent::MouseButtonRelease) {
        accept();
        // Returning true keeps the release from the label; other events go on to the base class,
        // so the labels paint as usual.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace drenvik
