#include "tests/support/Xlsx.h"

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace testsupport {

QString xlsxPart(const QString& xlsx, const QString& member)
{
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, member});
    EXPECT_TRUE(unzip.waitForFinished(10000)) << "unzip did not finish on " << xlsx.toStdString();
    return QString::fromUtf8(unzip.readAllStandardOutput());
}

QMap<QString, QString> xlsxCells(const QString& xlsx)
{
    // A shared string is the text of all the runs of its <si>.
    QStringList strings;
    QXmlStreamReader shared(xlsxPart(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd()) {
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == u"si")
            strings << shared.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    QMap<QString, QString> cells;
    QXmlStreamReader sheet(xlsxPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString ref;
    bool isString = false;
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (sheet.name() == u"c") {
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            isString = sheet.attributes().value(QStringLiteral("t")) == u"s";
        } else if (sheet.name() == u"v") {
            const QString value = sheet.readElementText();
            cells.insert(ref, isString ? strings.value(value.toInt()) : value);
        }
    }
    return cells;
}

QString excelSerial(const QDate& date)
{
    return QString::number(QDate(1899, 12, 30).daysTo(date));
}

} // namespace testsupport
