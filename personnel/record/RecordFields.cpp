/*
 * Converts between stored values and the text of the forms, and builds their captions and coloured
 * labels.
 */
#include "personnel/record/RecordFields.h"

#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"

#include <QLabel>

namespace personnel {

QString shownDate(const QVariant& stored)
{
    return db::dates::longJp(stored);
}

QVariant storedDate(const QString& typed)
{
    const QString iso = db::dates::toIso(typed);
    // A null variant, not an empty string, stands for text that gives no date.
    return iso.isEmpty() ? QVariant() : QVariant(iso);
}

QVariant storedText(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QStringList spokenFreeItemNames(const QStringList& names)
{
    QStringList spoken;
    // Counting in the unchanged input marks every holder of a shared name, the first included: A,
    // B, B gives A, 自由2 B, 自由3 B.
    for (qsizetype n = 0; n < names.size(); ++n)
        spoken << (names.count(names[n]) > 1 ? QStringLiteral("自由%1 %2").arg(n + 1).arg(names[n]) : names[n]);
    return spoken;
}

QLabel* fieldCaption(QWidget* parent, const QString& caption, QWidget* field, double left, double top, double width,
                     double height)
{
    auto* label = new QLabel(caption, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setGeometryTwips(label, left, top, width, height);
    // Without a field the caption is only placed, tied to nothing.
    if (field) {
        ui::labelFor(label, field);
        QString name = field->accessibleName();
        // Drops one closing colon, half or full width, from the spoken name only; the label keeps
        // it on screen.
        if (name.endsWith(u':') || name.endsWith(u'：'))
            name.chop(1);
        field->setAccessibleName(name);
    }
    return label;
}

QLabel* colouredLabel(QWidget* parent, const QString& text, const QColor& colour, double left, double top, double width,
                      double height)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    ui::setGeometryTwips(label, left, top, width, height);
    return label;
}

} // namespace personnel
