#pragma once

// "날짜/시간 입력": the present date and time in nine formats; the text is fixed when confirmed.

#include <QDateTime>
#include <QDialog>
#include <functional>

class QListWidget;

namespace drenvik {

// The present instant; tests fix it.
using Clock = std::function<QDateTime()>;

class frmDateTime : public QDialog {
    Q_OBJECT
public:
    explicit frmDateTime(Clock clock = {}, QWidget* parent = nullptr);

    // The chosen format applied to the present instant; empty when nothing is chosen.
    QString chosenText() const;

    QListWidget* lstDateTime() const { return lstDateTime_; }

private:
    Clock clock_;
    QListWidget* lstDateTime_;
};

// wlGetDateTime: the chosen date/time text, or empty when cancelled.
QString wlGetDateTime(QWidget* parent = nullptr, Clock clock = {});

} // namespace drenvik
