#include "platform/ui/Accessible.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace ui {

QString accessibleCaption(const QString& caption)
{
    QString name;
    name.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) != u'&') {
            name += caption.at(i);
        } else if (i + 1 < caption.size() && caption.at(i + 1) == u'&') {
            name += u'&';
            ++i;
        }
    }
    return name;
}

QPushButton* button(QWidget* parent, const QString& caption)
{
    return captioned<QPushButton>(parent, caption);
}

QPushButton* pictureButton(QWidget* parent, const QIcon& icon, const QString& action)
{
    auto* b = new QPushButton(icon, QString(), parent);
    b->setAccessibleName(action);
    b->setToolTip(action);
    return b;
}

void labelFor(QLabel* label, QWidget* field)
{
    label->setBuddy(field);
    field->setAccessibleName(fieldName(label->text()));
}

void describeData(QLabel* label, const QString& role)
{
    label->setAccessibleDescription(role);
    showData(label, label->text());
}

void showData(QLabel* label, const QString& text)
{
    label->setText(text);
    label->setAccessibleName(text);
}

QString fieldName(const QString& labelText)
{
    QString name = accessibleCaption(labelText).remove(u'\n').trimmed();
    while (name.endsWith(u':') || name.endsWith(u'：'))
        name.chop(1);
    return name.trimmed();
}

} // namespace ui
