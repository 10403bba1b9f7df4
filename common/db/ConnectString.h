#pragma once

// Connect strings as links, the engine, the readers and the server connections take them. Jet's form names a
// driver before the first ";" and then "key=value" attributes ("Excel 5.0;HDR =True;", ";PWD=secret",
// "Text;Format = Delimited(;);ColNameHeader =False", "ODBC;DSN=주소;UID=kim"); an ODBC connection takes bare
// attributes ("DSN=주소;UID=kim"). Attributes split at ";" outside {braces} (and, for the text driver,
// outside the delimiter of "Delimited(x)"); keys compare case-insensitively; blanks around keys and values
// are no part of them, as the stored strings write "HDR =NO" and "ColNameHeader = False".

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tamion::db {

class ConnectString {
public:
    struct Attribute {
        QString key;
        QString value; // braces removed
        QString text;  // the attribute as written, blanks around it dropped
    };

    // Jet's form, or bare attributes when the first part is one.
    static ConnectString parse(const QString& text);
    // Bare ODBC attributes only: no driver, every part an attribute.
    static ConnectString parseAttributes(const QString& text);

    // The driver named before the first ";" ("Excel 5.0", "dBASE IV", "Text", "ODBC"); empty for the
    // engine's own files (";", ";PWD=...") and for bare attributes.
    const QString& driver() const { return driver_; }
    bool isOdbc() const;
    const QList<Attribute>& attributes() const { return attributes_; }

    bool contains(const QString& key) const;
    QString value(const QString& key) const; // empty when absent
    // A yes/no attribute (HDR, ColNameHeader): "Yes", "True", "1" or "No", "False", "0"; `absent` when the
    // key is missing or its value is neither.
    bool flag(const QString& key, bool absent) const;

    // The attributes as written, joined with ";", leaving out those whose key is one of `dropped`.
    QString attributesText(const QStringList& dropped = {}) const;

private:
    const Attribute* find(const QString& key) const;
    QString driver_;
    QList<Attribute> attributes_;
};

} // namespace tamion::db
