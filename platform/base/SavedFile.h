#pragma once
// A file the user saves (a report's PDF), whole or not at all: its bytes go
// into a temporary file in the target's folder, owner-only before the first
// byte, which replaces the target only once every write and the sync to the
// disk succeeded. A failure leaves an earlier file under the name as it was
// and no new one, and is described by the system's cause in Japanese
// ("ディスクがいっぱいです。" and the folder for a full disk), not by what was
// being written.

#include <QByteArray>
#include <QIODevice>
#include <QSaveFile>
#include <QString>

namespace savedfile {

// The cause of a failed file operation in the user's words, by the system's
// error number (errno).
QString causeOf(int errorNumber);

// The cause of a failed making of a file or folder in `folder` (or of a
// renaming to a name there), as causeOf(errorNumber) tells it, but for a
// folder that is there: the system's "no such file or folder" then means
// that the name could not be made there (a name the file system cannot
// hold, as some mounted through FUSE answer, or a link of the name into a
// missing folder), not that the folder the user can see is missing.
QString causeOf(int errorNumber, const QString& folder);

// A folder the user may not write into, named, with what to check.
QString folderNotWritable(const QString& folder);

// Writes every byte to the open file `fd`, resuming after interruptions. 0, or
// the error number of the write that failed.
int writeAll(int fd, const char* data, qsizetype size);

// Forces a file, or a folder's entries, to the disk: 0, or the error number
// of the step that failed.
int syncToDisk(const QString& path);

// Forces a folder's entries (the files made, renamed or removed in it) to the
// disk: 0, also where the file system takes no sync of a folder (its files
// are synced one by one all the same), or the error number of a disk that
// failed or is full, which leaves in doubt that the entries would outlast a
// power cut.
int syncFolder(const QString& path);

// Syncs the written temporary file `written` to the disk and renames it over
// `target`, for a file another library wrote by name: 0, or the error number
// of the step that failed.
int replaceWith(const QString& written, const QString& target);

// A write-only device over the temporary file. Writes are gathered and handed
// to the system in large blocks; the first that fails is remembered with its
// error number, and every write after it fails at once.
class Writer : public QIODevice {
public:
    explicit Writer(const QString& path);
    ~Writer() override; // what was not committed is removed

    // Creates the owner-only temporary file beside the target. False, with
    // the cause, when the folder cannot take it.
    bool open();
    // Writes what is gathered, syncs it to the disk and renames the file over
    // the target. False, with the cause, when anything failed since open():
    // the temporary file is then removed and the target left as it was.
    bool commit();
    // Removes the temporary file and leaves the target as it was.
    void close() override;

    bool isSequential() const override { return true; }
    bool failed() const { return m_errorNumber != 0; }
    int errorNumber() const { return m_errorNumber; }
    // The cause of the first failure and the folder it happened in, on two
    // lines; an earlier file that may not be written is named instead of
    // its folder.
    QString errorText() const;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool fail(int errorNumber);
    bool writeGathered();
    void discard();

    QSaveFile m_file;
    QByteArray m_gathered;
    int m_errorNumber = 0;
    bool m_targetRefused = false; // the earlier file may not be written
};

} // namespace savedfile
