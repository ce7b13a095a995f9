#pragma once
// The fixed message texts and titles that several forms and stores share.

#include <QString>

namespace messages {
inline const QString kInputErrorTitle = QStringLiteral("入力エラー");
inline const QString kTextErrorTitle = QStringLiteral("入力のエラー");
inline const QString kRequired = QStringLiteral("未入力は許されません。");
inline const QString kDateInvalid = QStringLiteral("日付の入力が正しくありません。");
inline const QString kDone = QStringLiteral("処理が終了しました。");
inline const QString kDoneTitle = QStringLiteral("処理終了確認");
inline const QString kChangeCancelled = QStringLiteral("処理中にエラーが発生しました。処理を取り消します。");
inline const QString kChangeCancelledTitle = QStringLiteral("取消");

// The cancellation with its cause on the line below, so that the user can act on it.
inline QString changeCancelled(const QString& cause)
{
    return cause.isEmpty() ? kChangeCancelled : kChangeCancelled + u'\n' + cause;
}
} // namespace messages
