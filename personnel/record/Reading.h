#pragma once
// Reading capture: while a name is typed, its reading goes into the reading box
// beside it in the kana form the user chose. Characters typed directly are
// added as typed; for text the input method commits, the kana of its pre-edit
// (what was typed before conversion) is taken, or the committed text itself
// when it narrows to single-byte characters (katakana, letters, digits).

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QString>

namespace personnel {

// Kana forms of a captured reading (the values of the three mode buttons).
enum ReadingModeValue {
    ReadingHalfKatakana = 8, // "半角ｶﾀｶﾅ"
    ReadingFullKatakana = 4, // "全角カタカナ"
    ReadingHiragana = 36     // "全角ひらがな"
};

// Sets the form of readings captured from now on; shared by every name box.
// 0 counts as 8.
void setReadingMode(int mode);
// The form captures use now: the one set, with 0 (never chosen) as 8.
int readingModeInForce();

// Converts a reading to the form of `mode` (8, 4 or 36; 0 counts as 8).
QString convertReading(const QString& reading, int mode);

// Watches `nameBox` and fills `readingBox` for as long as both live; called
// once when the form is built (a second call changes nothing).
void captureReading(QLineEdit* nameBox, QLineEdit* readingBox);

// The watcher captureReading installs on the name box.
class ReadingCapture : public QObject {
    Q_OBJECT
public:
    ReadingCapture(QLineEdit* nameBox, QLineEdit* readingBox);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(const QString& text);
    void inputMethod(const QString& preedit, const QString& commit);
    void committed(const QString& commit);
    void takeBackRest(const QString& restKana);
    void placeReading(const QString& reading);

    QLineEdit* m_name;
    QPointer<QLineEdit> m_reading;
    QString m_kana; // kana of the latest pre-edit not yet committed
    // Kana placed by the latest commit while the rest of its composition may
    // still be pending; part of them may be the rest's.
    QString m_unsure;
    bool m_unsureAtFront = false;
};

} // namespace personnel
