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

    // False only when another running instance holds the lock; true when
    // this one now holds it, or when no lock file can be written there.
    bool acquire();
    QString lockFilePath() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

} // namespace ui
