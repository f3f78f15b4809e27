#pragma once
// A fresh local database in a temporary program folder, made from the built-in
// schema (and base data unless asked otherwise), wired into the global state as
// the start-up would: paths, CnnLocal and the database password.
#include <QString>
#include <QTemporaryDir>

namespace vx::test {

class TempLocalDb {
public:
    explicit TempLocalDb(bool withBaseData = true);
    ~TempLocalDb();

    bool ok() const { return m_ok; }
    // Wires the global state to this file (a test with two program folders switches
    // between them; nothing else of the state changes).
    void use() const;
    QString programDir() const; // ends in '/'
    QString path() const;       // the database file
    // Runs statements directly on the file (set-up and checks of a test).
    bool exec(const QString& sql, const QVariantList& values = {}) const;
    QVariant scalar(const QString& sql, const QVariantList& values = {}) const;
    // Every table's rows (in rowid order, every value) in one hash; empty on failure.
    QString digest() const;

private:
    QTemporaryDir m_dir;
    bool m_ok = false;
};

} // namespace vx::test
