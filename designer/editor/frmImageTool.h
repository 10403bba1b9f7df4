#pragma once

// "그림 가져오기": where a picture object's picture comes from (a file, a list field holding the picture, a
// list field holding a file path), how it fits its box and whether it is printed; a scanner fills a new file.

#include <QDialog>
#include <QImage>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tamion {
class Prompter;
}

namespace drenvik {

// What the chooser edits: the fit mode (with DesignOnlyTag for a picture shown in the design only), the file
// path or field name, and whether it names a field.
struct PictureChoice {
    qint16 fitMode = 0;
    QString source;
    bool fromField = false;
};

enum class PicturePick { Cancelled, File, Database };

struct PictureToolContext {
    tamion::Prompter& prompter;
    QStringList fieldNames; // the linked list's fields of every type; none while unlinked
    QString startFolder;    // where a new picture is looked for
    QWidget* parent = nullptr;
};

class frmImageTool : public QDialog {
    Q_OBJECT
public:
    frmImageTool(const PictureChoice& choice, bool editMode, const PictureToolContext& context);

    PictureChoice choice() const;
    PicturePick pick() const;
    // The file the preview shows; empty when none or not a picture.
    QString previewFile() const { return previewFile_; }
    const QImage& previewImage() const { return preview_; }

    QRadioButton* optFit(int mode) const { return optFit_[mode]; }
    QRadioButton* optFile() const { return optFile_; }
    QRadioButton* optField() const { return optField_; }
    QLineEdit* txtFile() const { return txtFile_; }
    QComboBox* cboTextField() const { return cboTextField_; }
    QCheckBox* chkDesignOnly() const { return chkDesignOnly_; }
    QLabel* picPreview() const { return picPreview_; }
    QPushButton* cmdBrowse() const { return cmdBrowse_; }
    QPushButton* cmdSelectSource() const { return cmdSelectSource_; }
    QPushButton* cmdScan() const { return cmdScan_; }
    void cmdOk_Click();

private:
    void showFile(const QString& path);
    void cmdBrowse_Click();
    void cmdSelectSource_Click();
    void cmdScan_Click();
    QString folder() const;
    void enableSources();

    tamion::Prompter& prompter_;
    QString startFolder_;
    QString device_; // the scanner chosen with "선택..."; empty: the first one
    QString previewFile_;
    QImage preview_;
    QRadioButton* optFit_[3];
    QRadioButton* optFile_;
    QRadioButton* optField_;
    QLineEdit* txtFile_;
    QComboBox* cboTextField_;
    QCheckBox* chkDesignOnly_;
    QLabel* picPreview_;
    QPushButton* cmdBrowse_;
    QPushButton* cmdSelectSource_;
    QPushButton* cmdScan_;
};

// OpenPic: shows the chooser on `choice` (editMode: an existing picture); File or Database with `choice`
// updated, or Cancelled with it unchanged.
PicturePick OpenPic(PictureChoice& choice, bool editMode, const PictureToolContext& context);

// The image formats the chooser offers, as an open-dialog filter.
QString pictureFileFilter();

} // namespace drenvik
