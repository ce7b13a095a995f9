#include "evaluation/workflow/MenuButtons.h"

#include "common/Widgets.h"
#include "platform/ui/Accessible.h"
#include "platform/ui/Geometry.h"

#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace evaluation {

namespace {

// The caption as rich text: the access key's letter underlined, "&&" a
// literal '&', blanks kept.
QString captionHtml(const QString& caption)
{
    QString html;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar c = caption.at(i);
        if (c == u'&' && i + 1 < caption.size()) {
            const QChar next = caption.at(++i);
            html += next == u'&' ? QStringLiteral("&amp;")
                                 : QStringLiteral("<u>") + QString(next).toHtmlEscaped() + QStringLiteral("</u>");
        } else if (c == u' ') {
            html += QStringLiteral("&nbsp;");
        } else {
            html += QString(c).toHtmlEscaped();
        }
    }
    return html;
}

QPushButton* faceOnly(QWidget* parent, const QString& caption, const QColor& face, double left, double top,
                      double width, double height)
{
    auto* button = new QPushButton(parent);
    button->setAccessibleName(ui::accessibleCaption(caption));
    button->setShortcut(QKeySequence::mnemonic(caption));
    button->setAutoDefault(false);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px outset %1; }"
                                         "QPushButton:pressed { border-style: inset; }"
                                         "QPushButton:focus { border-color: #404040; }")
                              .arg(face.name()));
    ui::setGeometryTwips(button, left, top, width, height);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    return button;
}

QLabel* captionLabel(QPushButton* button, const QString& caption, const QColor& face)
{
    auto* label = new QLabel(captionHtml(caption), button);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    const bool darkFace = face.lightness() < 140;
    label->setStyleSheet(QStringLiteral("QLabel { color: %1; } QLabel:disabled { color: #808080; }")
                             .arg(darkFace ? QStringLiteral("white") : QStringLiteral("black")));
    button->layout()->addWidget(label);
    return label;
}

} // namespace

QPushButton* faceButton(QWidget* parent, const QString& caption, const QColor& face, double left, double top,
                        double width, double height)
{
    QPushButton* button = faceOnly(parent, caption, face, left, top, width, height);
    captionLabel(button, caption, face);
    return button;
}

QPushButton* backButton(QWidget* parent, const QString& caption, double left, double top, double width,
                        double height)
{
    QPushButton* button = faceOnly(parent, caption, kRedFace, left, top, width, height);
    auto* picture = new QLabel(button);
    picture->setPixmap(button->style()->standardIcon(QStyle::SP_ArrowBack).pixmap(16, 16));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    button->layout()->addWidget(picture);
    captionLabel(button, caption, kRedFace);
    return button;
}

QPushButton* menuHelpButton(QWidget* parent, double left, double top)
{
    QPushButton* button = helpPictureButton(parent);
    ui::setGeometryTwips(button, left, top, 675, 675);
    return button;
}

void whiteBackground(QWidget* form)
{
    form->setAutoFillBackground(true);
    QPalette palette = form->palette();
    palette.setColor(QPalette::Window, Qt::white);
    form->setPalette(palette);
}

void arrowLabel(QWidget* parent, double left, double top)
{
    auto* arrow = new QLabel(QStringLiteral("→"), parent);
    QFont font = arrow->font();
    font.setPointSize(16);
    font.setBold(true);
    arrow->setFont(font);
    arrow->setAccessibleName(QStringLiteral("→"));
    ui::setGeometryTwips(arrow, left, top, 360, 360);
}

} // namespace evaluation
