#pragma once

#include <QString>

namespace drenvik {

// What the postal windows ask of a postal code directory's search: find entries for what a user typed, read
// them, clear them. An entry is a code, a TAB, then the address.
class PostalService {
public:
    virtual ~PostalService() = default;

    virtual QString dbPath() const = 0;
    // Stores the path and opens the directory; an engine failure is thrown (DbError).
    virtual void setDBPath(const QString& vZipDBPath) = 0;
    // Appends the entries found for `vAddr1`; `vAddr2` is not used. Call cls() between searches.
    virtual void find(const QString& vAddr1, const QString& vAddr2 = {}) = 0;
    virtual int listCount() const = 0;
    // Entry `index`, its code and its address. An index outside the list throws std::out_of_range.
    virtual QString list(int index) const = 0;
    virtual QString listZip(int index) const = 0;
    virtual QString listAdd(int index) const = 0;
    virtual int wordCount() const = 0;
    virtual void cls() = 0;
    // The code of an entry as a window lists it.
    virtual QString codeOf(const QString& entry) const = 0;
};

} // namespace drenvik
