#pragma once

// Kestal, the embeddable label control. A host places uciKestal on its window like any widget and calls the
// public methods below; link with -lkestal (and Qt 6 Widgets). Nothing else of the control is public.

#include <QString>
#include <QWidget>

#if defined(KESTAL_BUILDING)
#define KESTAL_EXPORT Q_DECL_EXPORT
#else
#define KESTAL_EXPORT Q_DECL_IMPORT
#endif

namespace kestal {
class KestalControl;
}

class KESTAL_EXPORT uciKestal : public QWidget {
    Q_OBJECT

public:
    explicit uciKestal(QWidget* parent = nullptr);
    ~uciKestal() override;

    // The open dialog for a file to import; the chosen path (empty when cancelled), and in `vDBType` the
    // position of the chosen file kind (0 the control's list file … 7 the designer's list file).
    QString wlOpenDataDlg(int& vDBType);
    // The value of `vKey` in the address `vURL` (to the next "&"), without "=" and outer spaces.
    QString GetOptionValue(const QString& vURL, const QString& vKey);
    // `vURL` with its first query parameter containing `vKey` set to `vValue`.
    QString PutOptionValue(const QString& vURL, const QString& vKey, const QString& vValue);
    // `vStr` without tags, "&nbsp;", spaces, line feeds and tabs.
    QString OffTag(const QString& vStr);
    // The properties dialog of the chosen printer.
    void wlPrinterSetup();
    // Value `vFieldIndex` (1 = 상호(이름) … 6 = 우편번호) of data entry `vListIndex` (from 0); for 200 and
    // up, the text of that text item of the label. Empty when there is none.
    QString lblGetField(int vFieldIndex, int vListIndex);
    // Kept for hosts that call it; it does nothing.
    void SetlblPrint();
    // Asks for the path of a new list file (.kdb); empty when cancelled.
    QString wlNewDataDlg();

    // Appends the entries of a list file (.kdb) to the data list, ticked as the file says. Returns how many
    // were added; on failure 0, after telling the user why.
    int loadDataFile(const QString& path);

private:
    kestal::KestalControl* control_;
};
