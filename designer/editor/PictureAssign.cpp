/*
 * Lets the user choose a picture for an object, from a file or from a field of the linked list,
 * and loads what the canvas is to show. OpenPic fills in the choice, the matching branch checks
 * and reads it, and the object is written only at the end. A cancelled or refused choice therefore
 * returns false with the object unchanged.
 */
#include "editor/PictureAssign.h"

#include "db/AbstractRecordset.h"
#include "document/Geometry.h"
#include "prompt/Prompter.h"
#include "render/PictureImage.h"

#include <QFile>
#include <QFileInfo>

namespace drenvik {

namespace {

// These values are stored in the object's Tag2, and the code that opens the dialog treats any
// value but 0 as a field.
enum PictureSource : int { psStored = 0, psFieldBytes = 1, psFieldPath = 2 };

// The picture file's bytes, or why they cannot be a picture.
std::optional<Picture> readPictureFile(const QString& path, QString& why) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
        return std::nullopt;
    }
    Picture picture{file.readAll()};
    if (!pictureReadable(picture)) {
        why = QStringLiteral("그림 파일이 아니거나 읽을 수 없는 형식입니다.");
        return std::nullopt;
    }
    return picture;
}

} // namespace

bool wlAssignPicture(DesignObject& object, bool editMode, const PictureToolContext& context,
                     const tamion::db::AbstractRecordset* records) {
    // The dialog starts from the object's present settings: Tag as fit mode, Cont as source, and
    // whether that source is a field.
    PictureChoice choice{object.Tag, object.Cont, roundHalfEven(object.Tag2) != psStored};
    const PicturePick pick = OpenPic(choice, editMode, context);
    if (pick == PicturePick::Cancelled) return false;
    // Returns false so that each failed check can report and leave in one statement.
    const auto refuse = [&context](const QString& subject, const QString& why) {
        context.prompter.message(subject + QStringLiteral("\r\n") + why, tamion::MsgIcon::Error);
        return false;
    };

    QString why;
    Picture picture;
    int source = psStored;
    if (pick == PicturePick::File) {
        const auto read = readPictureFile(choice.source, why);
        if (!read) return refuse(choice.source, why);
        picture = *read;
    } else {
        if (!records) return refuse(choice.source, QStringLiteral("연결된 목록이 없습니다."));
        const int field = records->fieldIndex(choice.source);
        if (field < 0) return refuse(choice.source, QStringLiteral("목록에 없는 필드입니다."));
        // An empty list or a position outside the records has no value to read, so this comes
        // before value().
        if (records->eof() || records->bof())
            return refuse(choice.source, QStringLiteral("현재 레코드가 없습니다."));
        const QVariant value = records->value(field);
        // The field's type decides how it is read: a binary field holds the picture itself, any
        // other holds the path of a picture file.
        if (records->fields()[field].type == tamion::db::FieldType::LongBinary) {
            source = psFieldBytes;
            picture = Picture{value.toByteArray()};
        } else {
            source = psFieldPath;
            // The record's file is what the canvas shows now; a record without one binds all the same.
            const QString path = value.toString();
            if (!path.isEmpty()) {
                const auto read = readPictureFile(path, why);
                if (!read) return refuse(path, why);
                picture = *read;
            }
        }
    }
    // Cont receives the file path or the field name, and Tag2 tells which. Binding a text field
    // "photo" stores "photo" and 2, with Pic holding the current record's file, or no bytes if its
    // path is empty.
    object.Tag = choice.fitMode;
    object.Cont = choice.source;
    object.Tag2 = float(source);
    object.Pic = picture;
    return true;
}

} // namespace drenvik
