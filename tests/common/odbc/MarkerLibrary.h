#pragma once

// The marker library (marker_library.c): a real shared library that leaves a file behind when anything loads
// it, in this process or in a child that inherits the environment.

#include <QFile>
#include <QString>
#include <QTemporaryDir>

class MarkerLibrary {
public:
    MarkerLibrary() { qputenv("TAMION_LOADED_MARKER", marker().toLocal8Bit()); }
    ~MarkerLibrary() { qunsetenv("TAMION_LOADED_MARKER"); }

    static QString path() { return QStringLiteral(TAMION_MARKER_LIBRARY); }
    QString folder() const { return dir_.path(); }
    QString marker() const { return dir_.filePath(QStringLiteral("loaded")); }

    bool loaded() const {
        QFile maps(QStringLiteral("/proc/self/maps"));
        const bool mapped =
            maps.open(QIODevice::ReadOnly) && maps.readAll().contains("tamion_marker_library");
        return mapped || QFile::exists(marker());
    }

private:
    QTemporaryDir dir_;
};
