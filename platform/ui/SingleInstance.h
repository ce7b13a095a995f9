#pragma once
// Refusal of a second running instance: a lock file per user and program
// folder, held while the program runs. The lock of a program that ended
// without releasing it (a crash) is taken over.

#include <QString>

#include <memory>

class QLockFile;

namespace ui {

class SingleInstance {
public:
    // key: what makes two starts "the same program"; the program folder.
    explicit SingleInstance(const QString& key = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this is the only instance (the lock is now held); false when
    // another running instance holds it.
    bool acquire();
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace ui
