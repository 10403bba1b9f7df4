#pragma once

// The fonts a run's text objects are measured and drawn with, each made once for the whole run: a font made
// anew looks its face up again in the font database when it is first measured, a cost every label would pay.

#include <QFont>
#include <QHash>
#include <functional>

namespace drenvik {

class TextFonts {
public:
    // The font kept under (family, points, flags), made by `make` the first time it is asked for.
    const QFont& font(const QString& family, double points, int flags, const std::function<QFont()>& make);

private:
    struct Key {
        QString family;
        double points = 0;
        int flags = 0;
        friend bool operator==(const Key&, const Key&) = default;
        friend size_t qHash(const Key& key, size_t seed = 0) {
            return qHashMulti(seed, key.family, key.points, key.flags);
        }
    };
    QHash<Key, QFont> fonts_;
};

} // namespace drenvik
