/*
 * Lets the user choose a picture from a file, a linked field or a scanner, with its fit and a
 * design-only mark. OpenPic runs the dialog modally and copies the result back only after
 * acceptance. Browsing and scanning both end in showFile, the one place that sets previewFile_ and
 * preview_; previewFile_ holds a path only if that file could be decoded. The check on OK, the
 * returned choice and the starting folder all depend on that rule. Code that switches the source
 * option itself must call enableSources afterwards.
 */
#include "editor/frmImageTool.h"

#include "document/session/ProgramSettings.h"
#include "editor/DialogButtons.h"
#include "editor/ScanProgress.h"
#include "editor/ShapeStyles.h"
#include "lists/ui/frmSelList.h"
#include "prompt/Prompter.h"
#include "render/PictureDraw.h"
#include "render/PictureImage.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace drenvik {

namespace {

// Shared by the two places that can find no device: listing the scanners and starting a scan.
const QString NoScanner = QStringLiteral("스캐너/디지털카메라를 찾을 수 없습니다.");
// The outer size of the preview label, frame included; showFile measures the smaller room inside
// it.
const QSize PreviewSize(240, 180);

// The first "Scaned" + three digits + ".bmp" not yet in the folder.
QString freeScanName(const QString& folder) {
    // Numbers are tried from 000 upwards, so gaps are filled: with 000, 001 and 003 present the
    // result is Scaned002.bmp.
    for (int number = 0; number < 1000; ++number) {
        const QString path =
            QDir(folder).filePath(QStringLiteral("Scaned%1.bmp").arg(number, 3, 10, QLatin1Char('0')));
        if (!QFileInfo::exists(path)) return path;
    }
    // Empty when all names from 000 to 999 are taken.
    return {};
}

} // namespace

QString pictureFileFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    // The list above holds what Qt's own readers support, while showFile decodes through
    // pictureImage, so wmf is added by hand. If a Qt plugin already reports it, removeDuplicates
    // drops the second entry.
    patterns << QStringLiteral("*.wmf");
    patterns.removeDuplicates();
    const QString joined = patterns.join(u';');
    // Caption and pattern alternate, split by "|". arg() fills both places of %1, so with bmp and
    // png the patterns "*.bmp;*.png;*.wmf" appear in the caption and in the filter.
    return QStringLiteral("그림 파일 (%1)|%1|모든 파일 (*.*)|*.*").arg(joined);
}

// The position of a button in optFit_ is the fit mode it stands for; the constructor and choice()
// both count on that.
frmImageTool::frmImageTool(const PictureChoice& choice, bool editMode, const PictureToolContext& context)
    : QDialog(context.parent), prompter_(context.prompter),
      startFolder_(context.startFolder), optFit_{new QRadioButton(pictureFitNames()[0], this),
                                                 new QRadioButton(pictureFitNames()[1], this),
                                                 new QRadioButton(pictureFitNames()[2], this)},
      optFile_(new QRadioButton(QStringLiteral("선택된 파일을 사용합니다"), this)),
      optField_(new QRadioButton(QStringLiteral("데이타 필드와 연결합니다"), this)),
      txtFile_(new QLineEdit(this)), cboTextField_(new QComboBox(this)),
      chkDesignOnly_(new QCheckBox(QStringLiteral("인쇄되지 않고 디자인에서만 보이게 합니다."), this)),
      picPreview_(new QLabel(this)), cmdBrowse_(new QPushButton(QStringLiteral("찾아보기(&B)..."), this)),
      cmdSelectSource_(new QPushButton(QStringLiteral("선택..."), this)),
      cmdScan_(new QPushButton(QStringLiteral("스캐너 / 디지탈 카메라 에서..."), this)) {
    setObjectName(QStringLiteral("frmImageTool"));
    setWindowTitle(QStringLiteral("그림 가져오기"));
    for (int i = 0; i < 3; ++i)
        optFit_[i]->setObjectName(QStringLiteral("optFit%1").arg(i));
    optFile_->setObjectName(QStringLiteral("optFile"));
    optField_->setObjectName(QStringLiteral("optField"));
    txtFile_->setObjectName(QStringLiteral("txtFile"));
    txtFile_->setReadOnly(true);
    cboTextField_->setObjectName(QStringLiteral("cboTextField"));
    chkDesignOnly_->setObjectName(QStringLiteral("chkDesignOnly"));
    picPreview_->setObjectName(QStringLiteral("picPreview"));
    picPreview_->setFixedSize(PreviewSize);
    picPreview_->setAlignment(Qt::AlignCenter);
    picPreview_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmdBrowse_->setObjectName(QStringLiteral("cmdBrowse"));
    cmdSelectSource_->setObjectName(QStringLiteral("cmdSelectSource"));
    cmdScan_->setObjectName(QStringLiteral("cmdScan"));

    // Two groups keep source and fit independent. At this point the radio buttons are all children
    // of the dialog, and without groups checking optFile_ further down would clear the fit option
    // checked just before it.
    auto* sources = new QButtonGroup(this);
    sources->addButton(optFile_);
    sources->addButton(optField_);
    // buttonClicked comes from user clicks, not from setChecked, which is why enableSources is
    // also called by hand.
    connect(sources, &QButtonGroup::buttonClicked, this, &frmImageTool::enableSources);
    auto* fits = new QButtonGroup(this);
    for (QRadioButton* option : optFit_)
        fits->addButton(option);

    // One number carries both settings: DesignOnlyTag + 2 means fit 2 with the design-only box
    // checked, and a plain 2 means fit 2 without it. The clamp keeps an odd stored value inside
    // the three options. A new picture starts at fit 0, whatever the choice says.
    const bool designOnly = choice.fitMode >= DesignOnlyTag;
    const int fit =
        editMode ? std::clamp(designOnly ? choice.fitMode - DesignOnlyTag : choice.fitMode, 0, 2) : 0;
    optFit_[fit]->setChecked(true);
    chkDesignOnly_->setChecked(designOnly);
    cboTextField_->addItems(context.fieldNames);
    // Without field names the field option cannot be picked, and a choice that names a field then
    // opens on the file option with no file shown.
    optField_->setEnabled(!context.fieldNames.isEmpty());
    optFile_->setChecked(true);
    if (choice.fromField && optField_->isEnabled()) {
        optField_->setChecked(true);
        // findText gives -1 for a field that is no longer in the list; the first field is shown in
        // that case.
        cboTextField_->setCurrentIndex(std::max(0, cboTextField_->findText(choice.source)));
    } else if (editMode && !choice.fromField) {
        showFile(choice.source);
    }
    // The options were set by code above, so the combo box has to be brought in line once here.
    enableSources();

    connect(cmdBrowse_, &QPushButton::clicked, this, &frmImageTool::cmdBrowse_Click);
    connect(cmdSelectSource_, &QPushButton::clicked, this, &frmImageTool::cmdSelectSource_Click);
    connect(cmdScan_, &QPushButton::clicked, this, &frmImageTool::cmdScan_Click);

    auto* source = new QGroupBox(QStringLiteral("그림"), this);
    auto* sourceGrid = new QGridLayout(source);
    sourceGrid->addWidget(optFile_, 0, 0, 1, 2);
    sourceGrid->addWidget(txtFile_, 1, 0);
    sourceGrid->addWidget(cmdBrowse_, 1, 1);
    sourceGrid->addWidget(optField_, 2, 0, 1, 2);
    sourceGrid->addWidget(cboTextField_, 3, 0);
    auto* shape = new QGroupBox(QStringLiteral("모양"), this);
    auto* shapeColumn = new QVBoxLayout(shape);
    for (QRadioButton* option : optFit_)
        shapeColumn->addWidget(option);
    auto* scanner = new QGroupBox(QStringLiteral("스캐너"), this);
    auto* scannerRow = new QHBoxLayout(scanner);
    scannerRow->addWidget(cmdSelectSource_);
    scannerRow->addWidget(cmdScan_);
    scannerRow->addStretch(1);

    // OK goes through cmdOk_Click, which calls accept() only when a usable source is chosen.
    QDialogButtonBox* buttons =
        okCancelButtons(this, QStringLiteral("확인"), QStringLiteral("취소"), [this] { cmdOk_Click(); });

    auto* left = new QVBoxLayout;
    left->addWidget(source);
    left->addWidget(shape);
    left->addWidget(chkDesignOnly_);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(picPreview_, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addWidget(scanner);
    column->addWidget(buttons);
}

// Only the combo box follows the option. The browse button stays usable while a field is selected,
// and a successful pick there switches the source back to the file.
void frmImageTool::enableSources() {
    cboTextField_->setEnabled(optField_->isChecked());
}

// The old preview is cleared before the new file is read, so a failure cannot leave the former
// picture behind. After a failure txtFile_ shows the path that was tried, while previewFile_ is
// empty; callers test previewFile_ to learn the outcome.
void frmImageTool::showFile(const QString& path) {
    txtFile_->setText(QDir::toNativeSeparators(path));
    previewFile_.clear();
    preview_ = {};
    picPreview_->clear();
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) preview_ = pictureImage(Picture{file.readAll()});
    if (preview_.isNull()) return; // the empty frame stays
    // Set only after decoding has worked, which makes a path here proof of a readable picture.
    previewFile_ = path;
    // A smaller picture at its own size, a larger one scaled down to the area.
    const QSize room = picPreview_->contentsRect().size();
    // preview_ keeps the full size; only this copy is scaled. In a room of 236 by 176 a picture of
    // 800 by 400 becomes 236 by 118, its proportions kept.
    QImage shown = preview_;
    if (shown.width() > room.width() || shown.height() > room.height())
        shown = shown.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    picPreview_->setPixmap(QPixmap::fromImage(shown));
}

// Folder for browsing and for new scans, the first that exists: that of the picture shown,
// startFolder_ itself, the folder holding startFolder_, then the home directory.
QString frmImageTool::folder() const {
    const QFileInfo current(previewFile_);
    if (!previewFile_.isEmpty() && current.dir().exists()) return current.absolutePath();
    const QFileInfo start(startFolder_);
    if (start.isDir()) return start.absoluteFilePath();
    // Covers a start value that is a file or a folder since removed: "C:/pics/a.bmp" leads to
    // "C:/pics".
    if (start.dir().exists()) return start.absolutePath();
    return QDir::homePath();
}

void frmImageTool::cmdBrowse_Click() {
    tamion::FileRequest request;
    request.title = windowTitle();
    request.folder = folder();
    request.filter = pictureFileFilter();
    const auto answer = prompter_.openFile(request);
    // Cancelling the file dialog leaves source, path and preview as they were.
    if (!answer) return;
    optFile_->setChecked(true);
    enableSources();
    showFile(answer->path);
    // The file option stays selected after an unreadable file, but with previewFile_ empty OK
    // refuses until a picture can be read.
    if (previewFile_.isEmpty())
        prompter_.message(QStringLiteral("그림 파일을 읽을 수 없습니다.\r\n") + answer->path,
                          tamion::MsgIcon::Error);
}

void frmImageTool::cmdSelectSource_Click() {
    // Querying the devices may take a while, so the wait cursor covers that call alone and is gone
    // before a message or list appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QList<ScannerDevice> devices = scannerDevices();
    QApplication::restoreOverrideCursor();
    if (devices.isEmpty()) {
        prompter_.message(NoScanner, tamion::MsgIcon::Error);
        return;
    }
    QStringList names;
    for (const ScannerDevice& device : devices)
        names << QStringLiteral("%1 (%2)").arg(device.description, device.name);
    const QString chosen = SelectList(names, true, QStringLiteral("스캐너 선택"), false, this);
    // The names were built in the order of the devices, so the position of the chosen text is also
    // the device's index. A result that is not among them, as after a cancel, leaves the earlier
    // device_ in place.
    if (const qsizetype index = names.indexOf(chosen); index >= 0) device_ = devices[index].name;
}

void frmImageTool::cmdScan_Click() {
    // A free name is picked for each scan, so earlier scans in the folder are not overwritten.
    const QString path = freeScanName(folder());
    QString error;
    switch (scanWithProgress(device_, path, this, &error)) {
    // The scan is in the file by now and is loaded the same way as a browsed one.
    case AcquireResult::Done:
        optFile_->setChecked(true);
        enableSources();
        showFile(path);
        break;
    case AcquireResult::NoDevice:
        prompter_.message(NoScanner, tamion::MsgIcon::Error);
        break;
    case AcquireResult::Cancelled: // the user's own choice: the chooser stays as it was
        break;
    case AcquireResult::Failed:
        prompter_.message(QStringLiteral("스캐너에서 그림을 가져오지 못했습니다.\r\n") + error,
                          tamion::MsgIcon::Error);
        break;
    }
}

// The inverse of the constructor's set-up: option 1 with the design-only box checked gives
// DesignOnlyTag + 1.
PictureChoice frmImageTool::choice() const {
    PictureChoice chosen;
    for (int i = 0; i < 3; ++i)
        if (optFit_[i]->isChecked()) chosen.fitMode = qint16(i);
    if (chkDesignOnly_->isChecked()) chosen.fitMode += DesignOnlyTag;
    chosen.fromField = optField_->isChecked();
    // previewFile_ is used rather than the text box, whose path has native separators and may name
    // a file that could not be read.
    chosen.source = chosen.fromField ? cboTextField_->currentText() : previewFile_;
    return chosen;
}

PicturePick frmImageTool::pick() const {
    // result() becomes Accepted through accept(), so this has meaning once exec() has returned.
    if (result() != QDialog::Accepted) return PicturePick::Cancelled;
    return optField_->isChecked() ? PicturePick::Database : PicturePick::File;
}

void frmImageTool::cmdOk_Click() {
    if (optFile_->isChecked()) {
        if (previewFile_.isEmpty()) {
            prompter_.message(QStringLiteral("선택된 그림이 없습니다."), tamion::MsgIcon::Error);
            return;
        }
        // Saved only when OK succeeds; a file merely looked at and then cancelled does not change
        // the setting. The full file path is stored, not its folder.
        setProgramSetting(settings::PicturePath, QStringLiteral("Path"), previewFile_);
    } else if (cboTextField_->currentText().isEmpty()) {
        prompter_.message(QStringLiteral("연결할 필드를 고르십시오."), tamion::MsgIcon::Information);
        return;
    }
    accept();
}

PicturePick OpenPic(PictureChoice& choice, bool editMode, const PictureToolContext& context) {
    frmImageTool dialog(choice, editMode, context);
    dialog.exec();
    const PicturePick pick = dialog.pick();
    // The dialog was built from the same variable, which is overwritten only here, so a cancel
    // leaves the caller's choice untouched.
    if (pick != PicturePick::Cancelled) choice = dialog.choice();
    return pick;
}

} // namespace drenvik
