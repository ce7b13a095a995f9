// The confirmation list's grid over its rows: the shown texts and their
// alignment, the provisional column only under a restricted distribution,
// the starting words, and the final rating as the one cell that takes input.
#include "evaluation/adjustment/ConfirmationListModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace adjustment;

namespace {

// The rows cover each source of a starting word: the first has only a provisional A, the second
// only a stored final B, and the third a provisional Z that the tests' scale does not hold. The
// ids 7, 9, 4 are deliberately unsorted, and the third row also brings empty texts and a zero
// score.
std::vector<ConfirmationRow> sampleRows()
{
    return {{7, QStringLiteral("000102"), QStringLiteral("山崎　学"), QStringLiteral("経理部"), QStringLiteral("一般"),
             1234.5, QStringLiteral("A"), QString()},
            {9, QStringLiteral("000103"), QStringLiteral("原田　智史"), QStringLiteral("営業部"),
             QStringLiteral("主任"), 72, QString(), QStringLiteral("B")},
            {4, QStringLiteral("000104"), QStringLiteral("森　沙織"), QString(), QString(), 0, QStringLiteral("Z"),
             QString()}};
}

// Reads the display role, so scores are compared as formatted text, and follows columnCount(), so
// it works with or without the provisional column.
QStringList rowTexts(const QAbstractItemModel& model, int row)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.index(row, c).data().toString();
    return texts;
}

QStringList headings(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.headerData(c, Qt::Horizontal).toString();
    return texts;
}

} // namespace

TEST(ConfirmationListModel, ShowsEachRowWithItsStartingWord)
{
    const QStringList words = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    // The stored final rating, else the provisional one, when it is a word of the scale.
    EXPECT_EQ(startingWords(sampleRows(), words), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QString()}));

    ConfirmationListModel restricted(true, nullptr);
    // The starting words go in as a list parallel to the rows. The final column shows that list
    // rather than the row's stored rating: row 0 has no stored final, yet shows A in column 6.
    restricted.setRows(sampleRows(), startingWords(sampleRows(), words));
    EXPECT_EQ(headings(restricted),
              (QStringList{"氏　　名", "社員Code", "所属大", "役職", "評価点", "仮評価", "最終評価"}));
    EXPECT_EQ(rowTexts(restricted, 0), (QStringList{"山崎　学", "000102", "経理部", "一般", "1,234.50", "A", "A"}));
    EXPECT_EQ(rowTexts(restricted, 1), (QStringList{"原田　智史", "000103", "営業部", "主任", "72.00", "", "B"}));
    EXPECT_EQ(restricted.finalColumn(), 6);
    // The ids keep the row order, because saveFinals() pairs them with the words by position;
    // sorting them would store ratings on the wrong rows.
    EXPECT_EQ(restricted.ids(), (std::vector<qint64>{7, 9, 4}));
    const auto alignment = [&](int column) {
        return Qt::Alignment(restricted.index(0, column).data(Qt::TextAlignmentRole).toInt());
    };
    EXPECT_EQ(alignment(0), Qt::AlignLeft | Qt::AlignVCenter);
    EXPECT_EQ(alignment(4), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(alignment(5), Qt::AlignCenter);
    EXPECT_EQ(alignment(6), Qt::AlignCenter);

    // Without the restricted distribution the provisional column is not there at all.
    ConfirmationListModel plain(false, nullptr);
    plain.setRows(sampleRows(), startingWords(sampleRows(), words));
    EXPECT_EQ(headings(plain), (QStringList{"氏　　名", "社員Code", "所属大", "役職", "評価点", "最終評価"}));
    // The third row's Z appears nowhere here: its column is absent and it never became a starting
    // word.
    EXPECT_EQ(rowTexts(plain, 2), (QStringList{"森　沙織", "000104", "", "", "0.00", ""}));
}

TEST(ConfirmationListModel, OnlyTheFinalRatingTakesAWord)
{
    ConfirmationListModel model(true, nullptr);
    model.setRows(sampleRows(), {QStringLiteral("A"), QStringLiteral("B"), QString()});
    for (int c = 0; c < model.columnCount(); ++c)
        EXPECT_EQ(bool(model.flags(model.index(0, c)) & Qt::ItemIsEditable), c == model.finalColumn()) << c;
    // The spy has to exist before the edits, since it records only signals emitted after its
    // construction.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // Column 5 is the provisional rating, which refuses input even when setData() is called
    // directly, past the flags.
    EXPECT_FALSE(model.setData(model.index(2, 5), QStringLiteral("C")));
    EXPECT_TRUE(model.setData(model.index(2, model.finalColumn()), QStringLiteral("C")));
    EXPECT_TRUE(model.setData(model.index(2, model.finalColumn()), QStringLiteral("C"))); // the same word: no change
    // Of the three calls only the second changes a word, so one signal is expected.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.finals(), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(model.index(2, 5).data().toString(), QStringLiteral("Z"));
}
